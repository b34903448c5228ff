/*
 * Opens a container reward into child promises and completes the container's own promise once no
 * child is outstanding. Children arrive by one of two routes: bound beforehand through
 * BindInnerRewards, or made by registering each content record when the grant is applied. Both
 * routes fill the same vector, which the watchers and the completion check then walk.
 */
#include "rewards/service/ContainerRewardController.h"

#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<ContainerRewardController> ContainerRewardController::Create(di::Resolver&, IRewardService& service,
                                                                             std::shared_ptr<RewardPromise> promise) {
    return MakeController<ContainerRewardController>(service, std::move(promise));
}

void ContainerRewardController::BindInnerRewards(std::vector<std::shared_ptr<RewardPromise>> innerPromises) {
    _innerPromises = std::move(innerPromises);
    for (const auto& child : _innerPromises)
        if (child) child->SetParent(_promise);
    _hasInnerPromises = true;
    _isInnerPromisesBound = true;
}

void ContainerRewardController::OnBeforeGrantApply() {
    // Bound children skip unwrapping. When unwrapping fails, the promise has already been skipped,
    // so nothing may be watched.
    if (!_isInnerPromisesBound && !UnwrapInnerPromises()) return;
    if (!_hasInnerPromises) return;
    WatchInnerPromises();
}

bool ContainerRewardController::UnwrapInnerPromises() {
    std::vector<RewardData> rewards;
    if (_contents) rewards = *_contents;
    else if (!_rewardService->TryUnwrapContainer(_promise->data(), rewards)) {
        _promise->Skip("Reward couldn't be granted. Failed to unwrap reward container.");
        return false;
    }
    // Slots keep the order of the rewards: if the second of three fails to register, the result is
    // child, null, child.
    _innerPromises.assign(rewards.size(), nullptr);
    for (size_t i = 0; i < rewards.size(); ++i) {
        auto child = _rewardService->Register(rewards[i]);
        if (!child || child->isFailed()) {
            Core::DebugExtension::ReportErrorAsException(fmt::format(
                "Failed to register inner reward from container. type={}, id={}", rewards[i].type(), rewards[i].id()));
            continue;
        }
        child->SetParent(_promise);
        _innerPromises[i] = std::move(child);
    }
    _hasInnerPromises = true;
    return true;
}

void ContainerRewardController::WatchInnerPromises() {
    for (const auto& child : _innerPromises) {
        if (!child || child->isFailed()) continue;
        child->stateRx()
            .AsObservable()
            .Where([](EPromiseState state) { return state == EPromiseState::Completed; })
            .Subscribe([this](EPromiseState) { TryCompleteContainer(); })
            .AddTo(_disposables);
        child->onSkipped().Subscribe([this](const std::string&) { TryCompleteContainer(); }).AddTo(_disposables);
    }
}

// Runs after each child settles and once more after the container's own grant. That second call
// matters for an empty container, or one whose children all failed, because no watcher would fire.
// With one null, one Completed and one Granted child, the loop stops at the third and waits.
void ContainerRewardController::TryCompleteContainer() {
    if (!_hasInnerPromises) return;
    for (const auto& child : _innerPromises) {
        const bool settled = !child || child->isFailed() || child->currentState() == EPromiseState::Completed;
        if (!settled) return;
    }
    _promise->Complete();
}

} // namespace Orchardy::Scripts::Rewards
