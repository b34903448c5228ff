/*
 * Turns reward records into promises with matching controllers, announces the ones being granted
 * and saves the ones not yet completed. Register creates the pair and subscribes to the promise,
 * whose state changes then return through HandlePromiseStateChanged. LoadSave only parks
 * unfinished entries; GrantMissedRewards later registers them again and grants them inside one
 * container. Promises, controllers and contents are kept in maps keyed by uid, so a uid must never
 * be shared.
 */
#include "rewards/service/RewardService.h"

#include "core/save/PersistentRegistry.h"
#include "rewards/records/RewardType.h"
#include "rewards/service/ContainerRewardController.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Rewards {

RewardService::RewardService(std::shared_ptr<IRewardControllerFactory> controllersFactory,
                             std::shared_ptr<IPredefinedRewardContainers> predefinedContainers)
    : controllersFactory_(std::move(controllersFactory)), predefinedContainers_(std::move(predefinedContainers)) {}

RewardService::~RewardService() { Dispose(); }

void RewardService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<RewardService>("RewardService");
}

std::shared_ptr<RewardPromise> RewardService::Register(const RewardData& reward, std::optional<std::string> uid) {
    return Register(reward, std::move(uid), std::nullopt);
}

std::shared_ptr<RewardPromise> RewardService::Register(const RewardData& reward, std::optional<std::string> uid,
                                                       const std::optional<std::vector<RewardData>>& contents) {
    // Reusing a taken uid would overwrite the other promise's entries in the maps, so the reward
    // is kept and only its uid is replaced.
    if (uid && IsUidTaken(*uid)) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[RewardService] Uid {} belongs to another promise; the reward {} gets a new one", *uid,
                        reward.ToString()));
        uid.reset();
    }
    auto promise = RewardPromise::Create(reward, uid ? std::move(*uid) : FreshUid());
    RegisterPromise(promise, contents);
    return promise;
}

std::string RewardService::FreshUid() const {
    for (;;) {
        std::string uid = RewardPromise::NewUid();
        if (!IsUidTaken(uid)) return uid;
    }
}

bool RewardService::IsUidTaken(const std::string& uid) const {
    // Completion does not remove the controllers_ entry, so the uid of a finished promise stays
    // taken. Loaded entries waiting in missedRewards_ count as well.
    if (activePromises_.count(uid) || controllers_.count(uid)) return true;
    return std::any_of(missedRewards_.begin(), missedRewards_.end(), [&uid](const PromiseData& p) { return p.uid == uid; });
}

void RewardService::RegisterPromise(const std::shared_ptr<RewardPromise>& promise,
                                    const std::optional<std::vector<RewardData>>& contents) {
    // Given contents make the reward a container even when the list is empty, and they take
    // precedence over the predefined table. A saved container thus reopens with the contents it
    // was saved with, whatever the table holds now.
    const bool isContainer =
        contents || (predefinedContainers_ && predefinedContainers_->IsPredefinedContainer(promise->data()));
    if (contents) {
        contents_[promise->uid()] = *contents;
    } else if (isContainer) {
        std::vector<RewardData> inner;
        if (TryUnwrapContainer(promise->data(), inner)) contents_[promise->uid()] = std::move(inner);
    }
    // Being a container overrides the record's own type: a reward of type "Pot" whose id is
    // defined in the table gets the container controller.
    const std::string key = isContainer ? std::string(RewardType::CONTAINER) : promise->data().type();
    try {
        auto controller = controllersFactory_ ? controllersFactory_->Create(key, *this, promise) : nullptr;
        if (!controller) {
            promise->Skip("No controller found for rewardType");
        } else {
            const auto held = contents_.find(promise->uid());
            if (const auto container = std::dynamic_pointer_cast<ContainerRewardController>(controller);
                container && held != contents_.end())
                container->UseContents(held->second);
            // This map is what keeps the controller alive on the service's side, as the promise
            // refers to its interceptor only weakly.
            controllers_[promise->uid()] = std::move(controller);
        }
    } catch (const std::exception& e) {
        promise->Skip(e.what());
    }
    // A failed promise never becomes active, so it is neither saved nor announced. Register still
    // returns it, and the caller can tell by isFailed.
    if (promise->isFailed()) {
        contents_.erase(promise->uid());
        return;
    }

    activePromises_[promise->uid()] = promise;
    promise->onStateChanged()
        .Subscribe([this](const std::shared_ptr<RewardPromise>& p) { HandlePromiseStateChanged(p); })
        .AddTo(disposables_);
    // Goes out last, so a subscriber that grants the promise at once finds it active and its state
    // changes already observed.
    onRewardRegistered_.OnNext(promise);
}

void RewardService::HandlePromiseStateChanged(const std::shared_ptr<RewardPromise>& promise) {
    switch (promise->currentState()) {
    case EPromiseState::Granting: HandlePromiseGranting(promise); break;
    case EPromiseState::Completed:
        // From here on the promise is no longer written to the save.
        activePromises_.erase(promise->uid());
        contents_.erase(promise->uid());
        break;
    default: break;
    }
}

void RewardService::HandlePromiseGranting(const std::shared_ptr<RewardPromise>& promise) {
    // GrantInParallel announces these together once all have been granted.
    if (batchedPromiseUids_.count(promise->uid())) return;
    const auto parent = promise->parentPromise();
    if (!parent) {
        onRewardToGrant_.OnNext(promise);
        return;
    }
    std::vector<std::shared_ptr<RewardPromise>> siblings;
    if (!TryGetInnerPromises(*parent, siblings)) {
        promise->Skip("Failed to get inner promises for container");
        return;
    }
    PromiseList announced;
    for (const auto& sibling : siblings) {
        if (!sibling) continue;
        // With three siblings, the first two to reach Granting stop here because the third is
        // still Registered; the change of the third then announces all three in one list.
        if (sibling->currentState() == EPromiseState::Registered) return;   // the last sibling to leave announces all
        announced.push_back(sibling);
    }
    onInnerRewardsToGrant_.OnNext(announced);
}

bool RewardService::TryUnwrapContainer(const RewardData& containerData, std::vector<RewardData>& innerRewards) {
    return predefinedContainers_ && predefinedContainers_->TryGetRewardsFromContainer(containerData, innerRewards);
}

std::shared_ptr<IRewardController> RewardService::ControllerOf(const IRewardPromise& promise) const {
    const auto found = controllers_.find(promise.uid());
    return found == controllers_.end() ? nullptr : found->second;
}

bool RewardService::TryGetInnerPromises(const IRewardPromise& containerPromise,
                                        std::vector<std::shared_ptr<RewardPromise>>& innerPromises) {
    // The cast of a null controller is null, so an unknown uid and a reward that is not a
    // container both give false.
    const auto container = std::dynamic_pointer_cast<IContainerRewardController>(ControllerOf(containerPromise));
    if (!container) return false;
    innerPromises = container->GetInnerPromises();
    return true;
}

bool RewardService::IsContainer(const IRewardPromise& innerPromise) {
    return std::dynamic_pointer_cast<IContainerRewardController>(ControllerOf(innerPromise)) != nullptr;
}

task::Task<> RewardService::GrantMissedRewards() {
    if (missedRewards_.empty()) return task::CompletedTask();
    std::vector<std::shared_ptr<RewardPromise>> children;
    // One at a time: the entries still waiting keep their uids reserved.
    while (!missedRewards_.empty()) {
        const PromiseData entry = std::move(missedRewards_.front());
        // The entry has to leave the list before Register runs; otherwise IsUidTaken would find
        // its own uid there and the reward would get a new one.
        missedRewards_.erase(missedRewards_.begin());
        children.push_back(Register(entry.data, entry.uid, entry.contents));
    }

    const std::string id(_MISSING_REWARDS_ID);
    // This wrapper is never put into activePromises_, so it is not saved. Its children are
    // registered and saved one by one, and a later run wraps whatever remains again.
    auto container = RewardPromise::Create(RewardData(id, 1, id), FreshUid());
    auto controller = controllersFactory_
                          ? std::dynamic_pointer_cast<ContainerRewardController>(
                                controllersFactory_->Create(RewardType::CONTAINER, *this, container))
                          : nullptr;
    if (!controller) {
        container->Skip("Failed to create controller for missed rewards container");
        return task::CompletedTask();
    }
    // Must happen before Grant, because the inner promises of the container are looked up through
    // this map.
    controllers_[container->uid()] = controller;
    controller->BindInnerRewards(std::move(children));
    // Subscribed before Grant so that the change to Granting is heard; having no parent, the
    // container is then announced through onRewardToGrant_.
    container->onStateChanged()
        .Subscribe([this](const std::shared_ptr<RewardPromise>& p) { HandlePromiseStateChanged(p); })
        .AddTo(disposables_);
    container->Grant(true);
    return container->WaitUntilComplete();
}

void RewardService::GrantInParallel(const PromiseList& promises, bool isEnqueue) {
    if (promises.empty()) return;
    // All uids are marked before the first Grant, since the handler runs inside that call. For two
    // promises, both single announcements are suppressed and one list with both follows.
    for (const auto& promise : promises)
        if (promise) batchedPromiseUids_.insert(promise->uid());
    for (const auto& promise : promises)
        if (promise) promise->Grant(isEnqueue);
    for (const auto& promise : promises)
        if (promise) batchedPromiseUids_.erase(promise->uid());
    onInnerRewardsToGrant_.OnNext(promises);
}

std::optional<RewardService::SaveData> RewardService::GetSave() {
    SaveData save;
    for (const auto& [uid, promise] : activePromises_) {
        const auto contents = contents_.find(uid);
        save.promisesData.push_back(PromiseData{uid, promise->data(), promise->currentState(),
                                                contents == contents_.end() ? std::nullopt : std::optional(contents->second)});
    }
    // Entries loaded but not yet granted again are written back, so a save made before
    // GrantMissedRewards does not lose them.
    save.promisesData.insert(save.promisesData.end(), missedRewards_.begin(), missedRewards_.end());
    return save;
}

void RewardService::LoadSave(const SaveData& save, int) {
    // Only the first load counts; a repeated one would add the same entries again.
    if (isLoaded_) return;
    isLoaded_ = true;
    // The saved state only decides whether an entry is kept. Register takes no state, so a reward
    // saved in Granting starts over from Registered.
    for (const PromiseData& entry : save.promisesData) {
        // Granted and later were applied already: repeating them would pay twice.
        if (entry.state == EPromiseState::Registered || entry.state == EPromiseState::Granting)
            missedRewards_.push_back(entry);
    }
}

void RewardService::LoadDefaults() { activePromises_.clear(); }

void RewardService::Dispose() {
    if (isDisposed_) return;
    isDisposed_ = true;
    // The subscriptions capture this and go first, so a state change caused while the controllers
    // are disposed no longer reaches the service.
    disposables_.Dispose();
    for (auto& [uid, controller] : controllers_) controller->Dispose();
    onRewardToGrant_.OnCompleted();
    onInnerRewardsToGrant_.OnCompleted();
}

} // namespace Orchardy::Scripts::Rewards
