/*
 * Fills a bubble with one line per reward and then lets the bubble place and show itself. Setup
 * starts SetupLines, which makes the lines, hides the bubble, forces a layout and waits a frame
 * before it sets the bubble up with the area and target. The bubble's own closing event is passed
 * on as this view's, which lets an opener know that the tooltip is gone.
 */
#include "ui/reward_views/MultiRewardsTooltipView.h"

#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/reward_views/RewardWithTooltipView.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Waits.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "core/reporting/DebugExtension.h"

namespace Orchardy::Scripts::Core {

MultiRewardsTooltipView::MultiRewardsTooltipView(platform::scene::ComponentSettings& settings)
    : _bubblePath(settings.GetString("bubble", "")),
      _linesPath(settings.GetString("lines", "")),
      _rewardWithTooltipPrefab(settings.GetString("rewardWithTooltipPrefab", "")) {}

void MultiRewardsTooltipView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MultiRewardsTooltipView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void MultiRewardsTooltipView::Awake() {
    InnerView::Awake();
    platform::scene::Node* bubble = _bubblePath.empty() ? &node() : node().Find(_bubblePath);
    _bubble = bubble ? bubble->GetComponent<RewardTooltipView>() : nullptr;
    platform::scene::Node* lines = _linesPath.empty() ? nullptr : node().Find(_linesPath);
    _linesRoot = lines ? lines->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!_bubble) platform::Log::Error("[MultiRewardsTooltipView] {}: no bubble at \"{}\"", node().path(), _bubblePath);
    if (!_linesRoot)
        platform::Log::Error("[MultiRewardsTooltipView] {}: no lines rect at \"{}\"", node().path(), _linesPath);
    if (RewardTooltipView* view = _bubble.get())
        _bubbleDestroyed = view->OnTooltipDestroyed().Subscribe([this](const rx::Unit&) {
            _onTooltipDestroyed.OnNext(rx::Unit{});
        });
}

void MultiRewardsTooltipView::Setup(const MultiRewardsTooltipData& data) {
    InnerView::Setup(data);
    auto setup = SetupLines();
    // The task is handed over, not awaited, so Setup returns before the bubble has been placed.
    DebugExtension::ForgetWithReport(std::move(setup));
}

task::Task<void> MultiRewardsTooltipView::SetupLines() {
    platform::ui::RectTransform* linesRoot = _linesRoot.get();
    if (!_templates || !linesRoot || !_bubble) {
        platform::Log::Error("[MultiRewardsTooltipView] {}: no templates, lines or bubble; nothing is shown", node().path());
        co_return;
    }
    // The copy lives in the coroutine frame, so the area and target used after the wait are those
    // this call started with, even if _data changes meanwhile.
    const MultiRewardsTooltipData data = *_data;
    for (const Rewards::PendingRewardData& reward : data.rewards) {
        platform::scene::Node* made = _templates->Instantiate(_rewardWithTooltipPrefab, linesRoot->node());
        auto* line = made ? made->GetComponent<RewardWithTooltipView>() : nullptr;
        // A line that cannot be made is logged and skipped, so the remaining rewards still get
        // theirs and lines() may be shorter than the reward list.
        if (!line) {
            platform::Log::Error("[MultiRewardsTooltipView] '{}' is no reward line", _rewardWithTooltipPrefab);
            if (made) platform::scene::Object::Destroy(made);
            continue;
        }
        line->SetTooltipParent(data.parentTransform);
        line->Setup(reward);
        _lines.push_back(line);
    }
    // Placement needs the bubble's final size; until then nothing shows.
    if (auto* group = _bubble->node().GetComponent<platform::ui::CanvasGroup>()) group->alpha = 0;
    if (platform::ui::UiSystem* ui = platform::ui::UiSystem::Of(_bubble->node())) ui->UpdateLayout();
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*linesRoot);
    auto laidOut = task::NextFrame(lifetimeToken());
    co_await laidOut;

    // Looked up again after the wait, because the bubble may have been destroyed during that
    // frame.
    RewardTooltipView* bubble = _bubble.get();
    if (!bubble) co_return;
    // No reward is filled in: the bubble's content is the lines, and only the area and target are
    // passed on.
    RewardTooltipData bubbleData;
    bubbleData.parentTransform = data.parentTransform;
    bubbleData.targetTransform = data.targetTransform;
    bubble->Setup(bubbleData);
}

} // namespace Orchardy::Scripts::Core
