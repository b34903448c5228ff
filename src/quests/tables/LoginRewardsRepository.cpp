/*
 * Turns the table text into a LoginRewardsConfig and the reward containers its milestones point
 * to. Each row goes through ReadPart twice, once for its milestone columns and once for its day
 * columns, into two maps keyed by number; the maps merge rows of one key and give both lists their
 * ascending order. The results are built in locals and stored together at the end, so a row that
 * throws leaves the previously loaded data untouched.
 */
#include "quests/tables/LoginRewardsRepository.h"

#include "data/static_data/TableRow.h"

#include <map>

namespace Orchardy::Scripts::Quests {

namespace {

namespace TableRow = Data::TableRow;
using Rewards::RewardData;

struct Part {
    const char* key;
    const char* id;
    const char* type;
    const char* amount;
    const char* invalidKey;
};

constexpr Part kMilestone{"milestone", "milestoneReward", "milestoneRewardType", "milestoneRewardAmount",
                          "Invalid milestone value in LoginRewardsRepository: '"};
constexpr Part kDay{"day", "dayReward", "dayRewardType", "dayRewardAmount", "Invalid day value in LoginRewardsRepository: '"};

// Adds the row's part to its key's list; the key's entry exists even when the reward slot is empty.
void ReadPart(const nlohmann::json& row, const Part& part, std::map<int32_t, std::vector<RewardData>>& entries) {
    const std::string keyCell = TableRow::Text(row, part.key);
    if (TableRow::IsBlank(keyCell)) return;
    int32_t key = 0;
    try {
        key = TableRow::ParseInt(keyCell, part.key);
    } catch (const Data::TableError&) {
        // Caught and thrown again so that the message quotes the raw cell text.
        throw Data::TableError("column '" + std::string(part.key) + "': " + part.invalidKey + keyCell + "'");
    }
    std::string problem;
    const auto reward = RewardData::ParseReward(TableRow::Text(row, part.id), TableRow::Text(row, part.type),
                                                TableRow::Text(row, part.amount), &problem);
    if (!problem.empty()) throw Data::TableError("column '" + std::string(part.amount) + "': " + problem);
    auto& rewards = entries[key];
    if (reward) rewards.push_back(*reward);
}

} // namespace

void LoginRewardsRepository::OnLoaded(const std::string& fileData) {
    std::map<int32_t, std::vector<RewardData>> milestones;
    std::map<int32_t, std::vector<RewardData>> days;
    TableRow::ForEachRow(fileData, [&](const nlohmann::json& row) {
        ReadPart(row, kMilestone, milestones);
        ReadPart(row, kDay, days);
    });
    LoginRewardsConfig config;
    std::vector<RewardContainerDefinition> containers;
    for (auto& [milestone, rewards] : milestones) {
        // Milestone 7 gets the container "LoginRewardsMilestone_7", and its config reward is the
        // record (that id, 1, type). A milestone without rewards still gets a container, with an
        // empty list.
        containers.push_back({std::string(_MILESTONE_REWARD_TYPE) + "_" + std::to_string(milestone), _MILESTONE_REWARD_TYPE,
                              std::move(rewards)});
        config.milestones.push_back({milestone, containers.back().Record()});
    }
    for (auto& [day, rewards] : days) config.days.push_back({day, std::move(rewards)});
    _loginRewardsConfig = std::move(config);
    _rewardContainers = std::move(containers);
}

} // namespace Orchardy::Scripts::Quests
