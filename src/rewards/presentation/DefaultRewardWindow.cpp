/*
 * Presents one promise, or the inner promises of a container, and then closes itself. Setup picks
 * the list and hands it to the summary view; OnShowed starts ShowSequence, which runs the steps in
 * RunShowSteps and turns their outcome into a close or a quiet end. Both coroutines can resume
 * after the window is gone, so each takes the lifetime token before its first await and checks it
 * before touching members again.
 */
#include "rewards/presentation/DefaultRewardWindow.h"

#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/SummaryView.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"

namespace Orchardy::Scripts::Rewards {

DefaultRewardWindow::DefaultRewardWindow(platform::scene::ComponentSettings& settings)
    : Window(settings), _summaryViewPath(settings.GetString("summaryView", "")) {}

void DefaultRewardWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    Construct(resolver.Resolve<IRewardService>(), resolver.Resolve<IRewardPresentationService>());
}

void DefaultRewardWindow::Construct(std::shared_ptr<IRewardService> rewardService,
                                    std::shared_ptr<IRewardPresentationService> presenterService) {
    _rewardService = std::move(rewardService);
    _presenterService = std::move(presenterService);
}

SummaryView* DefaultRewardWindow::summaryView() {
    // Looked up on each call and null when the path is empty or finds nothing; Setup and
    // RunShowSteps both turn that null into an exception.
    auto* n = _summaryViewPath.empty() ? nullptr : node().Find(_summaryViewPath);
    return n ? n->GetComponent<SummaryView>() : nullptr;
}

void DefaultRewardWindow::Setup(const DefaultRewardWindowData& data) {
    Window::Setup(data);
    std::vector<std::shared_ptr<RewardPromise>> inner;
    _presentedRewards.clear();
    // A container with just one inner promise still counts as not single, so it takes the grant
    // path in RunShowSteps.
    if (_rewardService && data.promise && _rewardService->TryGetInnerPromises(*data.promise, inner)) {
        _isSingleReward = false;
        _presentedRewards.assign(inner.begin(), inner.end());
    } else {
        _isSingleReward = true;
        _presentedRewards.push_back(data.promise);
    }
    auto* summary = summaryView();
    if (!summary) throw std::runtime_error("DefaultRewardWindow: no summary view at '" + _summaryViewPath + "'");
    summary->Setup(SummaryViewData{data.promise, data.presenter, _presentedRewards, _isSingleReward});
}

void DefaultRewardWindow::OnShowed() {
    Window::OnShowed();
    // Kept in a member so that showSequence() can expose the running task.
    _showSequence = ShowSequence();
}

task::Task<void> DefaultRewardWindow::ShowSequence() {
    const auto alive = lifetimeToken();
    bool failed = false;
    try {
        co_await RunShowSteps();
    } catch (const task::OperationCanceledException&) {
        // The window went away mid-sequence: nothing left to close.
        co_return;
    } catch (...) {
        Core::DebugExtension::ReportException(std::current_exception());
        failed = true;
    }
    if (failed) {
        // A window left open here would hold the presentation waiting for
        // its close, and every reward queued behind it.
        platform::Log::Warning("[DefaultRewardWindow] the show sequence failed; closing the window");
    }
    // A failed run gets here as well, so success and failure share one close. The close is started
    // but not awaited, which lets the sequence finish without waiting for it.
    if (alive.IsCancellationRequested()) co_return;
    Core::DebugExtension::ForgetWithReport(CloseWindow());
}

task::Task<void> DefaultRewardWindow::RunShowSteps() {
    auto* summary = summaryView();
    if (!summary) throw std::runtime_error("DefaultRewardWindow: no summary view to show");
    if (!_presenterService) throw std::runtime_error("DefaultRewardWindow: no presentation service");
    // The summary is the window's child: once the window is going, it may
    // already be gone when an await resumes, so it is read only while alive.
    const auto alive = lifetimeToken();
    co_await summary->PlayAppear();
    // Thrown as a cancellation so that ShowSequence ends without an error report or a second
    // close.
    if (alive.IsCancellationRequested()) throw task::OperationCanceledException(alive);
    // Only a forced skip on a living window swallows the cancellation. The token is tested first,
    // so the summary is not read once the window is going.
    try {
        co_await summary->RunSkipBar();
    } catch (const task::OperationCanceledException&) {
        // A skip tap kills the bar; the flights start at once.
        if (alive.IsCancellationRequested() || !summary->forceSkipped()) throw;
    }
    if (alive.IsCancellationRequested()) throw task::OperationCanceledException(alive);
    const auto positions = summary->GetRewardViewPositions();
    // Inner promises are granted together, each from its own cell, and nothing here waits for
    // their flights, so the window starts closing right after the call.
    if (!_isSingleReward) {
        _presenterService->PresentAndGrant(_presentedRewards, positions, true, true);
        co_return;
    }
    const auto& promise = _presentedRewards.front();
    // The single promise is only flown here, not granted. Its start has to be registered before
    // the play call, which skips a promise without one, and awaiting the flight keeps the window
    // open until it ends. A missing cell throws, which ShowSequence reports before closing.
    const auto position = positions.find(promise->uid());
    if (position == positions.end()) throw std::runtime_error("DefaultRewardWindow: the reward has no cell");
    _presenterService->RegisterAnimationSource(*promise, position->second);
    co_await _presenterService->PlaySingleCollectAnimation(promise);
}

} // namespace Orchardy::Scripts::Rewards
