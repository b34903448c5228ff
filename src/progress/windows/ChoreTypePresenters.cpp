/*
 * Reads pairs of chore type and node path from the settings, finds the nodes in Awake and shows
 * those that match a requested type. The paths wait in _paths because the node tree is searched
 * only in Awake; until then a toggle finds no pairs from the settings.
 */
#include "progress/windows/ChoreTypePresenters.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Progress {

void ChoreTypePresenter::ToggleTaskTypePresenters(const std::vector<ChoreTypePresenter>& taskTypePresenters,
                                                  EChoreType taskTypeToTurnOn) {
    // Pairs without a node are skipped. Two pairs of one type are shown together, and a type
    // without a pair hides them all.
    for (const ChoreTypePresenter& presenter : taskTypePresenters)
        if (platform::scene::Node* title = presenter.taskTitle.get()) title->SetActive(presenter.taskType == taskTypeToTurnOn);
}

ChoreTypePresenters::ChoreTypePresenters(platform::scene::ComponentSettings& settings) {
    const nlohmann::json* raw = settings.GetRaw("presenterPairs");
    // A missing setting is accepted and gives no pairs; one of the wrong kind is reported.
    if (!raw) return;
    if (!raw->is_array()) {
        settings.AddProblem("presenterPairs", "expected an array of {\"taskType\", \"taskTitle\"}");
        return;
    }
    for (const nlohmann::json& pair : *raw) {
        // The null default makes a missing key fail the type test like a wrong value. Such a pair
        // is reported and dropped, and the rest are kept.
        if (!pair.is_object() || !pair.value("taskType", nlohmann::json()).is_number_integer() ||
            !pair.value("taskTitle", nlohmann::json()).is_string()) {
            settings.AddProblem("presenterPairs", "every pair needs a number \"taskType\" and a node path \"taskTitle\"");
            continue;
        }
        _paths.emplace_back(static_cast<EChoreType>(pair["taskType"].get<int>()), pair["taskTitle"].get<std::string>());
    }
}

void ChoreTypePresenters::Awake() {
    for (const auto& [type, path] : _paths) presenterPairs.push_back({type, node().Find(path)});
}

void ChoreTypePresenters::ToggleChoreTypePresenters(EChoreType taskTypeToTurnOn) const {
    ChoreTypePresenter::ToggleTaskTypePresenters(presenterPairs, taskTypeToTurnOn);
}

} // namespace Orchardy::Scripts::Progress
