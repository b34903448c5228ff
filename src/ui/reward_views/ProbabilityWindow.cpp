/*
 * Hands a list of draw outcomes to the rows of the window, by index. Awake collects the rows from
 * the template paths and logs those it cannot find; Setup then fills as many as there are outcomes
 * and hides the rest.
 */
#include "ui/reward_views/ProbabilityWindow.h"

#include "ui/reward_views/ProbabilityRewardView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

ProbabilityWindow::ProbabilityWindow(platform::scene::ComponentSettings& settings) : WindowWithCloseButton(settings) {
    if (const nlohmann::json* paths = settings.GetRaw("views"); paths && paths->is_array())
        for (const nlohmann::json& path : *paths)
            if (path.is_string()) _viewPaths.push_back(path.get<std::string>());
}

void ProbabilityWindow::Awake() {
    WindowWithCloseButton::Awake();
    for (const std::string& path : _viewPaths) {
        platform::scene::Node* row = node().Find(path);
        auto* view = row ? row->GetComponent<ProbabilityRewardView>() : nullptr;
        if (!view) platform::Log::Error("ProbabilityWindow: no ProbabilityRewardView at '{}'", path);
        else _views.emplace_back(view);
    }
}

void ProbabilityWindow::Setup(const ProbabilityWindowData& data) {
    WindowWithCloseButton::Setup(data);
    for (size_t i = 0; i < _views.size(); ++i) {
        ProbabilityRewardView* row = _views[i].get();
        if (!row) continue;
        if (i >= data.probabilities.size()) {
            row->Hide();
            continue;
        }
        // The weight goes in first, because the row computes its chance text inside Setup; the
        // other way round it would use the weight left from before.
        row->SetTotalWeight(data.totalWeight);
        row->Setup(data.probabilities[i]);
    }
}

} // namespace Orchardy::Scripts::Core
