/*
 * Fills a tooltip bubble with a cell for each reward and holds its appearance back until the
 * layout is known. Setup passes the data to the base, makes the bubble transparent, builds the
 * cells, brings the layout up to date and schedules ShowTooltip for the end of the frame. Cells
 * are created through the template registry, so Construct has to run before Setup for the list to
 * be filled.
 */
#include "rewards/presentation/info/ContainerTooltipView.h"

#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/presentation/info/RewardInfoViewHolder.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Rewards {

ContainerTooltipView::ContainerTooltipView(platform::scene::ComponentSettings& settings)
    : TooltipBaseView(settings), _rewardHolderPrefab(settings.GetString("rewardHolderPrefab", "")) {}

ContainerTooltipView::~ContainerTooltipView() = default;

void ContainerTooltipView::Construct(di::Resolver& resolver) {
    TooltipBaseView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void ContainerTooltipView::Construct(std::shared_ptr<platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void ContainerTooltipView::Setup(const ContainerTooltipViewData& data) {
    // SetupRewards reads the list through _data, not the argument, so the base has to take the
    // data in first.
    TooltipBaseView::Setup(data);
    // Unplaced and full size until the delayed show: keep it from being drawn so.
    if (platform::ui::CanvasGroup* group = canvasGroup()) group->alpha = 0;
    SetupRewards();
    if (platform::ui::RectTransform* bubble = content()) {
        // The new cells can change the bubble's size, so the layout is updated only after
        // SetupRewards.
        if (auto* ui = platform::ui::UiSystem::Of(bubble->node())) ui->UpdateLayout();
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*bubble);
    }
    DshowTooltipDelayed();
}

void ContainerTooltipView::SetupRewards() {
    // A second Setup replaces the old cells. They are destroyed and the list cleared ahead of the
    // early returns, so no pointer to a destroyed cell stays in it.
    for (RewardViewHolder* holder : _rewardHolders)
        if (holder) platform::scene::Object::Destroy(&holder->node());
    _rewardHolders.clear();
    platform::ui::RectTransform* bubble = content();
    if (!bubble) return;
    if (!_templates || _rewardHolderPrefab.empty()) {
        platform::Log::Error("[ContainerTooltipView] {}: no templates or no rewardHolderPrefab; the list stays empty",
                             node().path());
        return;
    }
    for (const RewardData& reward : _data->rewards) {
        platform::scene::Node* cell = _templates->Instantiate(_rewardHolderPrefab, bubble->node());
        auto* holder = cell ? cell->GetComponent<RewardViewHolder>() : nullptr;
        // A cell without the holder costs only this reward: the stray node is destroyed and the
        // loop goes on, so _rewardHolders can be shorter than the reward list.
        if (!holder) {
            Core::DebugExtension::ReportErrorAsException("[ContainerTooltipView] template " + _rewardHolderPrefab +
                                                         " has no RewardViewHolder on its root");
            if (cell) platform::scene::Object::Destroy(cell);
            continue;
        }
        holder->Setup(reward);
        if (RewardInfoViewHolder* info = holder->infoViewHolder()) info->SetInfoParent(this);
        _rewardHolders.push_back(holder);
    }
}

void ContainerTooltipView::DshowTooltipDelayed() {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    // Without a frame loop there is nothing to run the delayed show, and the bubble would stay
    // transparent, so it is shown right away.
    if (!loop) {
        ShowTooltip();
        return;
    }
    // Before the frame is drawn, so the bubble's first picture is its pop-in.
    _delayedShow = loop->Add(platform::FramePhase::EndOfFrame, [this] {
        _delayedShow.Reset();
        ShowTooltip();
    }, -1);
}

} // namespace Orchardy::Scripts::Rewards
