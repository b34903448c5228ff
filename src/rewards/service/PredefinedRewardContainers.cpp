/*
 * Maps container ids to reward lists and answers lookups by id alone. Entries arrive through a
 * direct Define call or through a procedure message on the broker, which the constructor
 * subscribes to and forwards to Define. The static DefineRewardContainer lets a caller without a
 * table at hand publish that message and get the record back through its callback.
 */
#include "rewards/service/PredefinedRewardContainers.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/DefineRewardContainerProcedure.h"

namespace Orchardy::Scripts::Rewards {

PredefinedRewardContainers::PredefinedRewardContainers(rx::MessageBroker& broker) {
    // The handler captures this, so the subscription must not outlive the table.
    _subscription = broker.Receive<DefineRewardContainerProcedure>().Subscribe(
        [this](const DefineRewardContainerProcedure& procedure) {
            const RewardData record = Define(procedure.id, procedure.type, procedure.rewards);
            // The callback is optional; a publisher that needs no record may leave it empty.
            if (procedure.onDefined) procedure.onDefined(record);
        });
}

PredefinedRewardContainers::~PredefinedRewardContainers() = default;

std::optional<RewardData> PredefinedRewardContainers::DefineRewardContainer(const std::string& id,
                                                                            const std::string& type,
                                                                            const std::vector<RewardData>& rewards,
                                                                            rx::MessageBroker& broker) {
    std::optional<RewardData> defined;
    // The callback writes to a local by reference and the result is read right after, so this
    // relies on handlers running before Publish returns. If several tables listen, the last answer
    // stays.
    broker.Publish(DefineRewardContainerProcedure{id, type, rewards, [&defined](const RewardData& r) { defined = r; }});
    return defined;
}

RewardData PredefinedRewardContainers::Define(const std::string& id, const std::string& type,
                                              std::vector<RewardData> rewards) {
    // The type is not stored; it only goes into the returned record.
    _containers[id] = std::move(rewards);
    return RewardData(id, 1, type);
}

std::vector<RewardData> PredefinedRewardContainers::GetRewardsFromContainer(const RewardData& containerReward) const {
    std::vector<RewardData> rewards;
    // The caller gets the same empty list for an unknown id as for a container defined as empty;
    // only the log tells them apart.
    if (!TryGetRewardsFromContainer(containerReward, rewards))
        platform::Log::Error("Container with id={} not found", containerReward.id());
    return rewards;
}

bool PredefinedRewardContainers::TryGetRewardsFromContainer(const RewardData& containerReward,
                                                            std::vector<RewardData>& rewards) const {
    const auto found = _containers.find(containerReward.id());
    if (found == _containers.end()) return false;
    // Copies the list, so callers may change theirs freely; on a miss the output argument keeps
    // its old content.
    rewards = found->second;
    return true;
}

bool PredefinedRewardContainers::IsPredefinedContainer(const RewardData& rewardData) const {
    return _containers.find(rewardData.id()) != _containers.end();
}

} // namespace Orchardy::Scripts::Rewards
