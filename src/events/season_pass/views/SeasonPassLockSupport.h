#pragma once
#include "ui/rewards/AnimatedLockView.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::Events::SeasonPass {

// The pass's padlocks open as every padlock of the game does: a pop, the
// shackle swinging open and a fall. A lock node without the animated view
// just goes.
inline void OpenLock(platform::scene::Node* lock) {
    if (!lock) return;
    if (auto* view = lock->GetComponent<UI::AnimatedLockView>()) view->PlayUnlock();
    else lock->SetActive(false);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
