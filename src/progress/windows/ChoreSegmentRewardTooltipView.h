#pragma once
#include "rewards/records/PendingRewardData.h"

#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::ui {
class CanvasGroup;
}
namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::Core {
class RewardView;
}

namespace Orchardy::Scripts::Progress {

// The small preview of a coming chore's reward over its segment; it stays
// transparent until the window has appeared and it is placed.
//
// Template settings: "canvasGroup", "rewardView" (node paths).
class ChoreSegmentRewardTooltipView : public Core::InnerView<Rewards::PendingRewardData> {
public:
    explicit ChoreSegmentRewardTooltipView(platform::scene::ComponentSettings& settings);

    void Setup(const Rewards::PendingRewardData& reward) override;
    void PlayAppear();

    const Rewards::PendingRewardData* reward() const { return _data ? &*_data : nullptr; }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    Core::RewardView* rewardView() const { return _rewardView.get(); }

protected:
    void Awake() override;

private:
    std::string _canvasGroupPath, _rewardViewPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    platform::scene::Ref<Core::RewardView> _rewardView;
};

} // namespace Orchardy::Scripts::Progress
