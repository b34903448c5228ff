#pragma once
#include "ui/views/InnerView.h"

#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace Orchardy::Scripts::MergeScreen {
class MergeFieldRewardView;
}

namespace Orchardy::Scripts::Orders {

class ChoresCardView;

// The panel slot of the chores card beside the pending-reward box: shown
// only while either of them has something to show.
//
// Template settings: "choresCardView", "mergeFieldRewardView" (paths below this node).
class RewardsAndChoresHolder final : public Core::InnerView<>, public platform::ui::IRectDimensionsListener {
public:
    explicit RewardsAndChoresHolder(platform::scene::ComponentSettings& settings);

    using InnerView::Setup;
    void Setup() override;
    void OnRectTransformDimensionsChange() override;

    ChoresCardView* choresCardView() const { return _choresCardView; }
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() const { return _mergeFieldRewardView; }

protected:
    void Awake() override;

private:
    void Refresh();
    task::Task<void> RebuildNextFrame(task::Lifetime life);

    std::string _choresCardPath, _rewardViewPath;
    ChoresCardView* _choresCardView = nullptr;
    MergeScreen::MergeFieldRewardView* _mergeFieldRewardView = nullptr;
    bool _shown = false;
    bool _setUp = false;
};

} // namespace Orchardy::Scripts::Orders
