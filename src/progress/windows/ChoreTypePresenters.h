#pragma once
#include "progress/tables/DayProgressData.h"

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Progress {

// One chore type and the picture that stands for it.
struct ChoreTypePresenter {
    EChoreType taskType = EChoreType::CollectCoins;
    platform::scene::Ref<platform::scene::Node> taskTitle;

    // Shows the picture of every pair of that type, hides the others.
    static void ToggleTaskTypePresenters(const std::vector<ChoreTypePresenter>& taskTypePresenters,
                                         EChoreType taskTypeToTurnOn);
};

// A picture per chore type, one of them shown.
//
// Template settings: "presenterPairs" ([{"taskType": 0 or 1, "taskTitle": node path}]).
class ChoreTypePresenters : public platform::scene::Component {
public:
    ChoreTypePresenters() = default;
    explicit ChoreTypePresenters(platform::scene::ComponentSettings& settings);

    void ToggleChoreTypePresenters(EChoreType taskTypeToTurnOn) const;

    std::vector<ChoreTypePresenter> presenterPairs;

protected:
    void Awake() override;

private:
    std::vector<std::pair<EChoreType, std::string>> _paths;
};

} // namespace Orchardy::Scripts::Progress
