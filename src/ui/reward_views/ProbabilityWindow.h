#pragma once
#include "ui/reward_views/ProbabilityWindowData.h"
#include "ui/windows/WindowWithCloseButton.h"

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

class ProbabilityRewardView;

// The chances of a draw, one row per outcome. Template settings:
// "closeButton", "views" (paths of the rows, each with a ProbabilityRewardView);
// outcomes beyond the rows are not shown.
class ProbabilityWindow : public WindowWithCloseButton<ProbabilityWindowData> {
public:
    explicit ProbabilityWindow(platform::scene::ComponentSettings& settings);
    void Setup(const ProbabilityWindowData& data) override;
    const std::vector<platform::scene::Ref<ProbabilityRewardView>>& views() const { return _views; }

protected:
    void Awake() override;

private:
    std::vector<std::string> _viewPaths;
    std::vector<platform::scene::Ref<ProbabilityRewardView>> _views;
};

} // namespace Orchardy::Scripts::Core
