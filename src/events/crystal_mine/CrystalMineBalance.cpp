#include "events/crystal_mine/CrystalMineBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace Orchardy::Scripts::Events::CrystalMine {

namespace {

bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

// Explicit nulls stay none, so the validation can name them.
void ReadText(const nlohmann::json& json, const char* key, std::optional<std::string>& field) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) field.reset();
    else field = it->get<std::string>();
}

// A list whose null rows stay as empty rows; an explicit null list is none.
template <class T>
void ReadRows(const nlohmann::json& json, const char* key, std::optional<std::vector<std::optional<T>>>& field) {
    const auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_null()) {
        field.reset();
        return;
    }
    field.emplace();
    for (const auto& row : *it) {
        if (row.is_null()) field->push_back(std::nullopt);
        else field->push_back(row.get<T>());
    }
}

} // namespace

void from_json(const nlohmann::json& json, CrystalMineRewardJson& data) {
    data = {};
    ReadText(json, "id", data.id);
    ReadText(json, "type", data.type);
    Read(json, "amount", data.amount);
}

void from_json(const nlohmann::json& json, CrystalMineMissionBalanceData& data) {
    data = {};
    Read(json, "target", data.target);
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

Rewards::RewardData CrystalMineMissionBalanceData::GetReward() const {
    if (!reward) return Rewards::RewardData(std::string(), 1, std::string());
    return Rewards::RewardData(reward->id.value_or(""), reward->amount, reward->type.value_or(""));
}

const CrystalMineMissionBalanceData* CrystalMineConfigBalanceData::MissionAt(int32_t index) const {
    if (!missions || index < 0 || index >= static_cast<int32_t>(missions->size())) return nullptr;
    const auto& row = (*missions)[static_cast<size_t>(index)];
    return row ? &*row : nullptr;
}

CrystalMineBalance::CrystalMineBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

void CrystalMineBalance::Read() {
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _isRead = true;
    auto data = _remoteConfig->GetJsonValue<CrystalMineBalanceData>(REMOTE_KEY);
    const auto problems = Problems(data ? &*data : nullptr);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Crystal Mine. {}", REMOTE_KEY, problems.front()));
        return;
    }
    _data = std::move(data);
}

const CrystalMineBalanceData* CrystalMineBalance::data() {
    Read();
    return _data ? &*_data : nullptr;
}

const CrystalMineConfigBalanceData* CrystalMineBalance::Find(const std::string& configId) { return Find(data(), configId); }

const CrystalMineConfigBalanceData* CrystalMineBalance::Find(const CrystalMineBalanceData* data, const std::string& configId) {
    if (!data || !data->configs || configId.empty()) return nullptr;
    for (const auto& config : *data->configs)
        if (config && config->configId && *config->configId == configId) return &*config;
    return nullptr;
}

std::vector<std::string> CrystalMineBalance::Problems(const CrystalMineBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    static const std::vector<std::optional<CrystalMineConfigBalanceData>> kNoConfigs;
    const auto& configs = data->configs ? *data->configs : kNoConfigs;
    if (configs.empty()) problems.push_back("No variants");
    std::set<std::string> ids;
    for (size_t i = 0; i < configs.size(); ++i) {
        const std::string p = fmt::format("variant {}", i + 1);
        const auto& config = configs[i];
        if (!config) {
            problems.push_back(p + ": empty");
            continue;
        }
        if (IsBlank(config->configId)) problems.push_back(p + ": no configId");
        else if (!ids.insert(*config->configId).second)
            problems.push_back(fmt::format("{}: configId '{}' is used twice", p, *config->configId));
        if (config->mergeLevelOffset < 0) problems.push_back(p + ": mergeLevelOffset cannot be negative");
        if (config->ordersFactor <= 0) problems.push_back(p + ": ordersFactor must be above 0");
        if (config->bubbleFactor < 0) problems.push_back(p + ": bubbleFactor cannot be negative");
        static const std::vector<std::optional<CrystalMineMissionBalanceData>> kNoMissions;
        const auto& missions = config->missions ? *config->missions : kNoMissions;
        if (missions.empty()) problems.push_back(p + ": no missions");
        for (size_t j = 0; j < missions.size(); ++j) {
            const std::string m = fmt::format("{}, mission {}", p, j + 1);
            const auto& mission = missions[j];
            if (!mission) {
                problems.push_back(m + ": empty row");
                continue;
            }
            if (mission->target < 1) problems.push_back(m + ": target must be above 0");
            const auto& reward = mission->reward;
            if (!reward || IsBlank(reward->id) || IsBlank(reward->type)) problems.push_back(m + ": no reward");
            else if (reward->amount <= 0) problems.push_back(m + ": reward amount must be above 0");
        }
    }
    return problems;
}

} // namespace Orchardy::Scripts::Events::CrystalMine
