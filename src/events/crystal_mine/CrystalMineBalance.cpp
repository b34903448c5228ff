/*
 * Reads the crystal mine's balance from JSON, finds a variant by its config id and lists what is
 * wrong with the data. The readers nest from balance to variant, mission and reward, and each
 * resets its target first, so nothing survives from an earlier read. Lists and rows may be null,
 * which is why both the lookups and the checks test for it.
 */
#include "events/crystal_mine/CrystalMineBalance.h"

#include "events/calendar_run/CalendarEventBalanceRead.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::CrystalMine {

using namespace BalanceJson;

void from_json(const nlohmann::json& json, CrystalMineRewardJson& data) {
    data = {};
    ReadText(json, "id", data.id);
    ReadText(json, "type", data.type);
    Read(json, "amount", data.amount);
}

void from_json(const nlohmann::json& json, CrystalMineMissionBalanceData& data) {
    data = {};
    Read(json, "target", data.target);
    // An absent reward keeps the default record with blank texts, while an explicit null clears
    // it. Problems tests for both forms.
    if (const auto it = json.find("reward"); it != json.end()) {
        if (it->is_null()) data.reward.reset();
        else data.reward = it->get<CrystalMineRewardJson>();
    }
}

void from_json(const nlohmann::json& json, CrystalMineConfigBalanceData& data) {
    data = {};
    ReadText(json, "configId", data.configId);
    Read(json, "mergeLevelOffset", data.mergeLevelOffset);
    Read(json, "ordersFactor", data.ordersFactor);
    Read(json, "bubbleFactor", data.bubbleFactor);
    ReadRows(json, "missions", data.missions);
}

void from_json(const nlohmann::json& json, CrystalMineBalanceData& data) {
    data = {};
    ReadRows(json, "configs", data.configs);
}

// Callers get a record in every case: a missing reward becomes one with blank texts and amount 1,
// and a null id or type becomes blank text.
Rewards::RewardData CrystalMineMissionBalanceData::GetReward() const {
    if (!reward) return Rewards::RewardData(std::string(), 1, std::string());
    return Rewards::RewardData(reward->id.value_or(""), reward->amount, reward->type.value_or(""));
}

const CrystalMineMissionBalanceData* CrystalMineConfigBalanceData::MissionAt(int32_t index) const {
    // The range is tested before the cast to size_t, which would turn −1 into a huge index.
    if (!missions || index < 0 || index >= static_cast<int32_t>(missions->size())) return nullptr;
    const auto& row = (*missions)[static_cast<size_t>(index)];
    return row ? &*row : nullptr;
}

CrystalMineBalance::CrystalMineBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig)
    : CalendarEventBalance(std::move(remoteConfig)) {}

const CrystalMineConfigBalanceData* CrystalMineBalance::Find(const std::string& configId) { return Find(data(), configId); }

const CrystalMineConfigBalanceData* CrystalMineBalance::Find(const CrystalMineBalanceData* data, const std::string& configId) {
    return FindVariant(data, configId);
}

// Collects the problems of a variant instead of stopping at the first, so one report can name them
// all.
std::vector<std::string> CrystalMineBalance::Problems(const CrystalMineBalanceData* data) {
    return VariantProblems(data, [](const std::string& p, const CrystalMineConfigBalanceData& config, std::vector<std::string>& problems) {
        if (config.mergeLevelOffset < 0) problems.push_back(p + ": mergeLevelOffset cannot be negative");
        if (config.ordersFactor <= 0) problems.push_back(p + ": ordersFactor must be above 0");
        if (config.bubbleFactor < 0) problems.push_back(p + ": bubbleFactor cannot be negative");
        // Lets a null list pass through the same checks as an empty one; both end as "no
        // missions".
        static const std::vector<std::optional<CrystalMineMissionBalanceData>> kNoMissions;
        const auto& missions = config.missions ? *config.missions : kNoMissions;
        if (missions.empty()) problems.push_back(p + ": no missions");
        for (size_t j = 0; j < missions.size(); ++j) {
            // Missions are numbered from 1 in the text, so j = 0 reads "mission 1".
            const std::string m = fmt::format("{}, mission {}", p, j + 1);
            const auto& mission = missions[j];
            if (!mission) {
                problems.push_back(m + ": empty row");
                continue;
            }
            if (mission->target < 1) problems.push_back(m + ": target must be above 0");
            const auto& reward = mission->reward;
            // The amount is judged only when a reward exists, so the else branch can dereference
            // it.
            if (!reward || IsBlank(reward->id) || IsBlank(reward->type)) problems.push_back(m + ": no reward");
            else if (reward->amount <= 0) problems.push_back(m + ": reward amount must be above 0");
        }
    });
}

} // namespace Orchardy::Scripts::Events::CrystalMine

namespace Orchardy::Scripts::Events {
// Explicit instantiation: the base template's data() is compiled here for these two types, and
// other sources can link against it.
template const CrystalMine::CrystalMineBalanceData* CalendarEventBalance<CrystalMine::CrystalMineBalance, CrystalMine::CrystalMineBalanceData>::data();
} // namespace Orchardy::Scripts::Events
