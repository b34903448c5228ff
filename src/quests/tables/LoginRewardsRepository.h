#pragma once
#include "data/static_data/FileRepository.h"
#include "quests/tables/LoginRewardsConfig.h"
#include "quests/tables/RewardContainerDefinition.h"

namespace Orchardy::Scripts::Quests {

// "loginRewards": rows with a milestone part, a day part, both or neither;
// rows of one milestone or one day add their rewards to one entry in file
// order. Each milestone's rewards become the container
// "LoginRewardsMilestone_<milestone>" of type "LoginRewardsMilestone".
// A milestone or day cell that is not a whole number, or a negative reward
// amount, fails the table naming the row and column.
class LoginRewardsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    static constexpr const char* _MILESTONE_REWARD_TYPE = "LoginRewardsMilestone";

    const LoginRewardsConfig& loginRewardsConfig() const { return _loginRewardsConfig; }
    // The milestone containers, ascending, for the reward service's container table.
    const std::vector<RewardContainerDefinition>& rewardContainers() const { return _rewardContainers; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    LoginRewardsConfig _loginRewardsConfig;
    std::vector<RewardContainerDefinition> _rewardContainers;
};

} // namespace Orchardy::Scripts::Quests
