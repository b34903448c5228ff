/*
 * Implements the reward service for tests without granting anything: Register writes a reward down
 * as text in a public list, and the questions about containers and missed rewards are answered
 * with false. No method here emits on the streams, so a test that needs an event pushes it into
 * the public subjects itself.
 */
#pragma once
#include "rewards/records/RewardData.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace minimergetest {

namespace RewardsNs = Orchardy::Scripts::Rewards;

// Records what is registered; a type named "Broken" fails as a reward type without a controller would.
class RecordingRewards final : public RewardsNs::IRewardService {
public:
    // This stream and onRewardToGrant share one subject, so a value pushed into it reaches the
    // subscribers of both.
    rx::Observable<std::shared_ptr<RewardsNs::IRewardPromise>> onRewardRegistered() const override { return subject.AsObservable(); }
    rx::Observable<std::shared_ptr<RewardsNs::IRewardPromise>> onRewardToGrant() const override { return subject.AsObservable(); }
    rx::Observable<RewardsNs::PromiseList> onInnerRewardsToGrant() const override { return lists.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    // A reward with id gem, count 5 and type Item is kept as "gem x5 Item". The throw comes before
    // the push, so a failed reward leaves no entry. The caller gets a null promise and must not
    // use it.
    std::shared_ptr<RewardsNs::RewardPromise> Register(const RewardsNs::RewardData& reward, std::optional<std::string>) override {
        if (reward.type() == "Broken") throw std::invalid_argument("no controller for 'Broken'");
        registered.push_back(reward.id() + " x" + std::to_string(reward.count()) + " " + reward.type());
        return nullptr;
    }
    bool TryUnwrapContainer(const RewardsNs::RewardData&, std::vector<RewardsNs::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const RewardsNs::IRewardPromise&, std::vector<std::shared_ptr<RewardsNs::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const RewardsNs::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const RewardsNs::PromiseList&, bool) override {}

    rx::Subject<std::shared_ptr<RewardsNs::IRewardPromise>> subject;
    rx::Subject<RewardsNs::PromiseList> lists;
    std::vector<std::string> registered;
};

} // namespace minimergetest
