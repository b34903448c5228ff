#include "progress/windows/LevelWindowComponents.h"

#include "progress/windows/ChoreSegmentRewardTooltipView.h"
#include "progress/windows/ChoreSegmentView.h"
#include "progress/windows/ChoreTypePresenters.h"
#include "progress/windows/ChoresWindow.h"
#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelProgressWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Progress {

bool RegisterLevelWindowComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<LevelProgressWindow>("LevelProgressWindow");
    ok = registry.Register<LevelCompleteWindow>("LevelCompleteWindow") && ok;
    ok = registry.Register<ChoresWindow>("ChoresWindow") && ok;
    ok = registry.Register<ChoreSegmentView>("ChoreSegmentView") && ok;
    ok = registry.Register<ChoreSegmentRewardTooltipView>("ChoreSegmentRewardTooltipView") && ok;
    ok = registry.Register<ChoreTypePresenters>("ChoreTypePresenters") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Progress
