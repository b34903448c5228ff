#pragma once
#include "ui/rewards/RedNotifier.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// An entry badge's red dot with the traveler's waiting items: shown only
// while there is at least one.
inline void ShowPendingCount(UI::RedNotifier* dot, int count) {
    if (!dot) return;
    dot->node().SetActive(count > 0);
    if (count > 0) dot->Setup(count);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
