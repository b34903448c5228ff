/*
 * Turns announced rewards into flights or windows. The reward service announces one promise or a
 * list, and the handlers start the presentation at once or hand it to the orchestrator as a
 * request, depending on isToEnqueue. A single promise goes through PresentReward, which picks a
 * flight or a window; a list goes through PlayCollectAnimations, which first sorts it into
 * priority groups and containers. Both paths read start positions keyed by promise uid, so a
 * position must be registered before the grant is announced. A "none" reward has no flight: its
 * grant is applied and its completion awaited.
 */
#include "rewards/presentation/RewardsPresenterService.h"

#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/task/WhenAny.h"
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/presentation/IRewardCollector.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/presentation/IRewardWindowOpener.h"
#include "rewards/presentation/RewardsPresentationConfig.h"
#include "rewards/presentation/RewardsPriorityResolver.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "ui/windows/IWindowService.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Rewards {

namespace {

using Flow::Events::EGameEventType;

bool IsNoneType(const IRewardPresenter& presenter) {
    return presenter.collectAnimationSettings().type == CollectAnimationType::NONE;
}

// Ends when the promise completes or fails, or when the token is cancelled:
// a "none" reward has no flight that could time it out, so the presentation
// must never outlive its owner waiting on a completion nobody brings.
task::Task<void> WaitUntilCompleteOrCancelled(std::shared_ptr<IRewardPromise> promise, task::CancellationToken token) {
    // An owner that is already gone needs no wait, so nothing is registered on the token.
    if (token.IsCancellationRequested()) co_return;
    task::CompletionSource<void> cancelled;
    // The callback holds its own copy of the source, which stands for the same task that WhenAny
    // waits on below.
    auto registration = token.Register([cancelled]() mutable { cancelled.TrySetResult(); });
    co_await task::WhenAny(promise->WaitUntilComplete(), cancelled.task());
    // The token lives as long as the service, so without this each finished wait would leave its
    // callback behind on it.
    registration.Dispose();
}

} // namespace

RewardsPresenterService::RewardsPresenterService(Collaborators c)
    : _config(std::move(c.config)),
      _rewardService(std::move(c.rewardService)),
      _rewardPresenterResolver(std::move(c.rewardPresenterResolver)),
      _animationControllerFactory(std::move(c.animationControllerFactory)),
      _orchestrator(std::move(c.orchestrator)),
      _windowService(std::move(c.windowService)),
      _loop(c.loop) {
    // The members are tested, not c, whose pointers have been moved out by now. The throw comes
    // before the subscriptions, so a failed construction leaves no handler behind. The loop may be
    // null and is not tested.
    if (!_rewardService || !_rewardPresenterResolver || !_animationControllerFactory || !_orchestrator ||
        !_windowService || !_config)
        throw std::invalid_argument("RewardsPresenterService needs every collaborator");
    _config->ReportNoneEntriesThatWait();
    _subscriptions.Add(_rewardService->onRewardToGrant().Subscribe(
        [this](const std::shared_ptr<IRewardPromise>& promise) { HandlePromiseGranting(promise); }));
    _subscriptions.Add(_rewardService->onInnerRewardsToGrant().Subscribe(
        [this](const PromiseList& promises) { HandleInnerPromisesGranting(promises); }));
}

RewardsPresenterService::~RewardsPresenterService() {
    // Subscriptions go first, so no new announcement can start a presentation while the
    // cancellation below ends the running waits.
    _subscriptions.Dispose();
    _cts.Cancel();
}

void RewardsPresenterService::SetPresentationConfig(std::shared_ptr<RewardsPresentationConfig> config) {
    // The constructor guarantees a non-null _config and PresentInWindow dereferences it without a
    // test, so a null replacement is logged and the current one stays.
    if (!config) {
        platform::Log::Error("[RewardsPresenterService] A missing presentation configuration was ignored");
        return;
    }
    _config = std::move(config);
    _config->ReportNoneEntriesThatWait();
}

// ---- entry points -------------------------------------------------------

void RewardsPresenterService::PresentAndGrant(const std::vector<std::shared_ptr<IRewardPromise>>& promises,
                                              const StartPositions& from, bool isParallel, bool isEnqueue) {
    // Positions go in before any grant, since an announcement may arrive while Grant is still
    // running and PresentReward looks the uid up at that point. Registered later, the reward would
    // open a window instead of flying.
    RegisterAnimationSources(from);
    if (isParallel) {
        _rewardService->GrantInParallel(promises, isEnqueue);
        return;
    }
    // Null promises are passed over on this path; the parallel path hands the list to the reward
    // service unchanged.
    for (const auto& promise : promises)
        if (promise) promise->Grant(isEnqueue);
}

// The promise must not be null here, as it is dereferenced to read its uid.
IRewardPromise& RewardsPresenterService::PresentAndGrant(const std::shared_ptr<IRewardPromise>& promise,
                                                         platform::Vector2 from, bool isToEnqueue) {
    RegisterAnimationSource(*promise, from);
    return promise->Grant(isToEnqueue);
}

task::Task<void> RewardsPresenterService::Collect(const std::shared_ptr<IRewardPromise>& promise,
                                                  platform::Vector2 from) {
    // Plays the collection directly, without calling Grant or going through the queue. The
    // position registered here is the one that PlaySingleCollectAnimation finds.
    RegisterAnimationSource(*promise, from);
    return PlaySingleCollectAnimation(promise);
}

void RewardsPresenterService::RegisterAnimationSource(const IRewardPromise& promise, platform::Vector2 source) {
    // Assignment rather than insertion, so the latest position for a uid wins.
    _rewardAnimationStartPositions[promise.uid()] = source;
}

void RewardsPresenterService::RegisterAnimationSources(const StartPositions& sources) {
    for (const auto& [uid, position] : sources) _rewardAnimationStartPositions[uid] = position;
}

task::Task<void> RewardsPresenterService::PlaySingleCollectAnimation(const std::shared_ptr<IRewardPromise>& promise) {
    const auto position = _rewardAnimationStartPositions.find(promise->uid());
    // Unlike PresentReward, this path has no window to fall back on: without a position the
    // promise is skipped and the returned task is already complete.
    if (position == _rewardAnimationStartPositions.end()) {
        promise->Skip(kNoSourceReason);
        return task::CompletedTask();
    }
    return PlaySingle(promise, _rewardPresenterResolver->Resolve(promise->data(), std::nullopt), position->second);
}

// ---- anchors ------------------------------------------------------------

void RewardsPresenterService::RegisterAnchor(IRewardCollector& collector) {
    // Registration order is kept, because GetAnchorForReward answers with the newest collector.
    // Registering the same collector twice stores it twice.
    _rewardCollectors[collector.rewardType()].push_back(&collector);
}

void RewardsPresenterService::UnregisterAnchor(IRewardCollector& collector) {
    // The collector must still report the type it was registered under; otherwise it is not found
    // here and its pointer stays in the other list.
    const auto list = _rewardCollectors.find(collector.rewardType());
    if (list == _rewardCollectors.end()) return;
    auto& views = list->second;
    // Removes every occurrence of this collector. The list itself stays in the map even when it
    // becomes empty, which is why GetAnchorForReward also tests for an empty list.
    views.erase(std::remove(views.begin(), views.end(), &collector), views.end());
}

IRewardCollector* RewardsPresenterService::GetAnchorForReward(const std::string& type) const {
    const auto list = _rewardCollectors.find(type);
    if (list == _rewardCollectors.end() || list->second.empty()) return nullptr;
    // With A and then B registered for one type, B answers; once B is unregistered, A answers
    // again.
    return list->second.back();
}

// ---- announcements ------------------------------------------------------

void RewardsPresenterService::Enqueue(std::function<task::Task<void>()> activator) {
    // The orchestrator call requires somewhere to put the nested request. Nothing here waits on
    // it, so it is dropped when this method returns.
    std::shared_ptr<Flow::Events::IAwaitableRequest> nested;
    _orchestrator->EnqueueNestedEvent(EGameEventType::GrantRewards, std::move(activator), nested);
}

void RewardsPresenterService::HandlePromiseGranting(const std::shared_ptr<IRewardPromise>& promise) {
    if (!promise) return;
    if (!promise->isToEnqueue()) {
        // Nobody awaits an announcement handler, so the task is let go; cancelling _cts is what
        // ends its waits.
        task::Forget(PresentReward(promise));
        return;
    }
    // The lambda shares ownership of the promise, which keeps it alive until the request runs.
    Enqueue([this, promise] { return PresentReward(promise); });
}

void RewardsPresenterService::HandleInnerPromisesGranting(const std::vector<std::shared_ptr<IRewardPromise>>& promises) {
    auto positions = _rewardAnimationStartPositions;
    if (!promises.empty() && promises.front() && !promises.front()->isToEnqueue()) {
        task::Forget(PlayCollectAnimations(promises, std::move(positions)));
        return;
    }
    // The positions are read when the request runs, not when it is queued, so sources registered
    // in between still count. The immediate path above works on a copy taken at the announcement.
    Enqueue([this, promises] { return PlayCollectAnimations(promises, _rewardAnimationStartPositions); });
}

// ---- one promise --------------------------------------------------------

task::Task<void> RewardsPresenterService::PresentReward(std::shared_ptr<IRewardPromise> promise) {
    auto presenter = _rewardPresenterResolver->Resolve(promise->data(), std::nullopt);
    const auto position = _rewardAnimationStartPositions.find(promise->uid());
    // A recorded position takes precedence: a container that has one is played as a single flight
    // and does not open its window. Only promises without a position reach the two window
    // branches.
    if (position != _rewardAnimationStartPositions.end()) {
        co_await PlaySingle(promise, presenter, position->second);
    } else if (_rewardService->IsContainer(*promise)) {
        co_await PresentContainer(promise, presenter);
    } else {
        co_await PresentInWindow(promise, presenter, _cts.Token());
    }
}

task::Task<void> RewardsPresenterService::PlaySingle(std::shared_ptr<IRewardPromise> promise,
                                                     std::shared_ptr<IRewardPresenter> presenter,
                                                     platform::Vector2 startPos) {
    // Tested before the factory is asked, because a "none" reward needs no controller and would
    // otherwise be skipped as having none.
    if (IsNoneType(*presenter)) {
        co_await ApplyAndWait(promise);
        co_return;
    }
    auto controller = _animationControllerFactory->Create(presenter->collectAnimationSettings().type);
    if (!controller) {
        promise->Skip(kNoControllerReason);
        co_return;
    }
    // A single flight is a batch of one, so it runs through the same controller call as a priority
    // group.
    std::vector<CollectRewardAnimationData> single;
    single.push_back(CollectRewardAnimationData{promise, presenter, startPos});
    co_await PlayWithController(std::move(controller), std::move(single));
}

task::Task<void> RewardsPresenterService::ApplyAndWait(std::shared_ptr<IRewardPromise> promise) {
    // Applying comes first because the completion awaited below follows from it. This suits only
    // types that CompletesAfterGrantApply accepts; for others the wait lasts until the promise is
    // completed some other way or the service goes away.
    promise->ApplyGrant();
    co_await WaitUntilCompleteOrCancelled(promise, _cts.Token());
}

task::Task<void> RewardsPresenterService::PresentContainer(std::shared_ptr<IRewardPromise> promise,
                                                           std::shared_ptr<IRewardPresenter> presenter) {
    promise->ApplyGrant();
    // Still Granting: this request runs inside a dispatch of the same promise
    // further up the stack; let it finish before the window reads the children.
    if (promise->stateRx().Value() == EPromiseState::Granting) co_await task::NextFrame(_cts.Token(), _loop);
    co_await PresentInWindow(promise, presenter, _cts.Token());
}

task::Task<void> RewardsPresenterService::PresentInWindow(std::shared_ptr<IRewardPromise> promise,
                                                          std::shared_ptr<IRewardPresenter> presenter,
                                                          task::CancellationToken ct) {
    // A presenter with its own window takes precedence over the configured fallback opener.
    if (presenter->hasCustomWindow()) {
        const auto windowType = presenter->ShowWindow(promise, *_windowService);
        co_await _windowService->WaitUntilWindowClose(windowType, _cts.Token());
        co_return;
    }
    // This refers to the pointer inside _config and is last used before the await below, so a
    // configuration replaced while the window is open does not affect it.
    const auto& opener = _config->fallbackRewardWindow();
    if (!opener) {
        promise->Skip("No reward window configured for reward presentation");
        co_return;
    }
    const auto windowType = opener->windowType();
    // Wait first: a window that closes while it opens must still end the wait.
    auto closed = _windowService->WaitUntilWindowClose(windowType, ct);
    opener->Open(promise, presenter, *_windowService);
    co_await closed;
}

// ---- batches ------------------------------------------------------------

task::Task<void> RewardsPresenterService::PlayCollectAnimations(std::vector<std::shared_ptr<IRewardPromise>> promises,
                                                                StartPositions startPositions) {
    // The first promise decides for the whole batch. An empty list counts as enqueued and then
    // queues nothing.
    const bool isEnqueued = promises.empty() || (promises.front() && promises.front()->isToEnqueue());

    // An ordered map, so groups are visited by ascending priority number: rewards that resolve to
    // 3, 1 and 3 give group 1 with one reward, then group 3 with two.
    std::map<int, PriorityGroup> groups;
    std::vector<ContainerEntry> containers;
    for (const auto& promise : promises) {
        if (!promise) continue;
        auto presenter = _rewardPresenterResolver->Resolve(promise->data(), std::nullopt);
        // Tested before the position lookup, so in a batch a container needs no start position and
        // goes to its window even when it has one.
        if (_rewardService->IsContainer(*promise)) {
            containers.push_back({promise, std::move(presenter)});
            continue;
        }
        const auto position = startPositions.find(promise->uid());
        if (position == startPositions.end()) {
            // Callers record positions before granting a batch; one that did
            // not loses this flight only, not the batch.
            promise->Skip(kNoSourceReason);
            continue;
        }
        auto& group = groups[RewardsPriorityResolver::Resolve(promise->data().type())];
        const std::string type = presenter->collectAnimationSettings().type;
        // Rewards of one priority are split by animation type in order of first appearance: types
        // a, b, a give one subgroup a with two rewards and one subgroup b with one.
        auto sub = std::find_if(group.begin(), group.end(), [&](const SubGroup& g) { return g.animationType == type; });
        if (sub == group.end()) sub = group.insert(group.end(), SubGroup{type, {}});
        sub->rewards.push_back(CollectRewardAnimationData{promise, std::move(presenter), position->second});
    }

    if (isEnqueued) {
        // One request per priority group, lowest number first, with the containers after them.
        // This task ends once everything is queued, not when it has been shown.
        for (auto& [priority, group] : groups)
            Enqueue([this, group = std::move(group)] { return PlayPriorityGroup(group); });
        for (auto& entry : containers)
            Enqueue([this, entry] { return PresentContainer(entry.promise, entry.presenter); });
        co_return;
    }
    std::vector<task::Task<void>> started;
    // Without the queue, groups and containers are awaited together, so priority does not make one
    // group wait for another.
    for (auto& [priority, group] : groups) started.push_back(PlayPriorityGroup(std::move(group)));
    for (auto& entry : containers) started.push_back(PresentContainer(entry.promise, entry.presenter));
    if (started.empty()) co_return;
    co_await task::WhenAll(std::move(started));
}

task::Task<void> RewardsPresenterService::PlayPriorityGroup(PriorityGroup group) {
    std::vector<task::Task<void>> started;
    for (auto& sub : group) {
        if (sub.animationType == CollectAnimationType::NONE) {
            // The "none" rewards run one after another among themselves, but alongside the flights
            // of the other subgroups.
            started.push_back(PlayOneByOne(std::move(sub.rewards)));
            continue;
        }
        auto controller = _animationControllerFactory->Create(sub.animationType);
        if (!controller) {
            // Only this subgroup's promises are skipped; the other animation types in the group
            // still play.
            for (const auto& reward : sub.rewards) reward.promise->Skip(kNoControllerReason);
            continue;
        }
        started.push_back(PlayWithController(std::move(controller), std::move(sub.rewards)));
    }
    if (started.empty()) co_return;
    co_await task::WhenAll(std::move(started));
}

task::Task<void> RewardsPresenterService::PlayOneByOne(std::vector<CollectRewardAnimationData> rewards) {
    for (const auto& reward : rewards) {
        // After cancellation ApplyAndWait no longer waits, so without this test the loop would run
        // on and apply every remaining grant. If it is cancelled during the first of three
        // rewards, the other two are not applied.
        if (_cts.IsCancellationRequested()) co_return;
        co_await ApplyAndWait(reward.promise);
    }
}

task::Task<void> RewardsPresenterService::PlayWithController(
    std::shared_ptr<ICollectRewardAnimationController> controller, std::vector<CollectRewardAnimationData> rewards) {
    CollectRewardsGroupAnimationData data;
    // The whole subgroup goes to one Play call, with the same duration for one reward or many and
    // the window canvas as the layer to draw on.
    data.rewards = std::move(rewards);
    data.duration = CollectRewardsGroupAnimationData::_DURATION;
    data.animationLayer = _windowService->windowCanvas();
    co_await controller->Play(std::move(data));
}

} // namespace Orchardy::Scripts::Rewards
