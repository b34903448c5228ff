/*
 * Runs a reward chest from opening to closing. Setup unpacks the container's promise into its
 * inner rewards and gives them to the grid view, which stays hidden until OnShowed starts
 * ShowSequence. That coroutine shows the grid, waits for the view's finish signal, passes the
 * rewards and their positions on to be presented and granted, and closes the window. Construct and
 * Awake must have run before Setup, which uses the reward service and the view.
 */
#include "quests/weekly_goals/views/WeeklyGoalsRewardWindow.h"

#include "quests/weekly_goals/views/WeeklyGoalsGrantRewardsView.h"

#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::Quests {

WeeklyGoalsRewardWindow::WeeklyGoalsRewardWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _grantRewardsViewPath(settings.GetString("grantRewardsView", "")) {}

void WeeklyGoalsRewardWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    Construct(resolver.Resolve<Rewards::IRewardService>(), resolver.Resolve<Rewards::IRewardPresentationService>());
}

void WeeklyGoalsRewardWindow::Construct(std::shared_ptr<Rewards::IRewardService> rewardService,
                                        std::shared_ptr<Rewards::IRewardPresentationService> presenterService) {
    _rewardService = std::move(rewardService);
    _presenterService = std::move(presenterService);
}

void WeeklyGoalsRewardWindow::Awake() {
    Window::Awake();
    _grantRewardsView = platform::scene::FindComponentAt<WeeklyGoalsGrantRewardsView>(node(), _grantRewardsViewPath);
}

void WeeklyGoalsRewardWindow::Setup(const WeeklyGoalsRewardWindowData& data) {
    Window::Setup(data);
    _isFinalMilestoneChest = data.isFinalMilestoneChest;
    _presentedRewards.clear();
    std::vector<std::shared_ptr<Rewards::RewardPromise>> inner;
    // When the service or promise is null, or the promise has no inner ones to give, the list
    // stays empty. ShowSequence then grants nothing but still closes the window.
    if (_rewardService && data.promise && _rewardService->TryGetInnerPromises(*data.promise, inner))
        _presentedRewards.assign(inner.begin(), inner.end());
    WeeklyGoalsGrantRewardsView* view = _grantRewardsView.get();
    if (!view) throw std::runtime_error("WeeklyGoalsRewardWindow: no grant-rewards view at '" + _grantRewardsViewPath + "'");
    view->Setup(WeeklyGoalsGrantRewardsViewData{_presentedRewards, _isFinalMilestoneChest});
    // Hidden until ShowSequence shows it, so the rewards don't appear before the window itself has
    // finished showing.
    view->Hide();
}

void WeeklyGoalsRewardWindow::OnShowed() {
    Window::OnShowed();
    // The coroutine gets a Ref instead of a plain pointer because the window can be destroyed
    // while it is suspended.
    Core::DebugExtension::ForgetWithReport(ShowSequence(platform::scene::Ref<WeeklyGoalsRewardWindow>(this)));
}

task::Task<void> WeeklyGoalsRewardWindow::ShowSequence(platform::scene::Ref<WeeklyGoalsRewardWindow> self) {
    try {
        WeeklyGoalsGrantRewardsView* view = self ? self->_grantRewardsView.get() : nullptr;
        if (!view) throw std::runtime_error("WeeklyGoalsRewardWindow: no grant-rewards view to show");
        // The window's lifetime ends the wait when it goes before the tap.
        auto finished = std::make_shared<bool>(false);
        // Declared inside the try block, so the subscription ends however the block is left. The
        // flag is shared because both the subscriber and the wait condition hold it. Subscribing
        // comes before Show and PlayRewards, so an early finish signal isn't missed.
        rx::CompositeDisposable subscription;
        view->onFinish().Subscribe([finished](const rx::Unit&) { *finished = true; }).AddTo(subscription);
        view->Show();
        view->PlayRewards();
        auto tapped = [finished] { return *finished; };
        co_await task::WaitUntil(tapped, self->lifetimeToken());
        // Both the window and the view may have gone during the wait, so the Ref is tested and the
        // view pointer fetched again before use.
        if (!self || !self->_grantRewardsView) co_return;
        view = self->_grantRewardsView.get();
        // Read before Hide, so the rewards start from where the player saw them on the grid.
        const Rewards::StartPositions positions = view->GetRewardViewPositions();
        view->Hide();
        // With no presenter or no rewards, this step is skipped and the sequence goes straight to
        // closing.
        if (self->_presenterService && !self->_presentedRewards.empty())
            self->_presenterService->PresentAndGrant(self->_presentedRewards, positions, true, true);
    } catch (const task::OperationCanceledException&) {
        // The window went away mid-sequence: nothing left to close.
        co_return;
    } catch (...) {
        // Unlike cancellation, other failures, a missing view among them, are reported and then
        // fall through to the close below.
        Core::DebugExtension::ReportException(std::current_exception());
    }
    // A window left open would hold the presentation, and every reward queued
    // behind it, waiting for its close.
    if (self) Core::DebugExtension::ForgetWithReport(self->CloseWindow());
}

} // namespace Orchardy::Scripts::Quests
