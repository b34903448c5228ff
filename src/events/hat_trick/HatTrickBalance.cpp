#include "events/hat_trick/HatTrickBalance.h"

#include "core/loading/ILoading.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "shop/purchases/RewardJson.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

namespace Orchardy::Scripts::Events::HatTrick {

namespace {

bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

template <class T>
void Read(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
}

} // namespace

// A list whose null rows stay as empty rows, for the validation to name them; absent or null: none.
template <class T>
void ReadRows(const nlohmann::json& json, const char* key, std::optional<std::vector<std::optional<T>>>& field) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    field.emplace();
    for (const auto& row : *it) {
        if (row.is_null()) field->push_back(std::nullopt);
        else field->push_back(row.get<T>());
    }
}

void from_json(const nlohmann::json& json, HatTrickStageBalanceData& data) {
    data = {};
    Read(json, "durationMinutes", data.durationMinutes);
    ReadRows(json, "items", data.items);
    Read(json, "energy", data.energy);
}

void from_json(const nlohmann::json& json, HatTrickConfigBalanceData& data) {
    data = {};
    if (const auto it = json.find("configId"); it != json.end()) {
        if (it->is_null()) data.configId.reset();
        else data.configId = it->get<std::string>();
    }
    Read(json, "coinFactor", data.coinFactor);
    if (const auto it = json.find("grandPrize"); it != json.end()) data.grandPrize = *it;
    ReadRows(json, "stages", data.stages);
}

void from_json(const nlohmann::json& json, HatTrickBalanceData& data) {
    data = {};
    ReadRows(json, "configs", data.configs);
}

std::vector<Rewards::RewardData> HatTrickBalanceRewards::ToRewards(const nlohmann::json& rewards) {
    std::vector<Rewards::RewardData> out;
    if (!rewards.is_array()) return out;
    for (const auto& row : rewards) {
        if (!row.is_object()) continue;
        const auto id = row.find("id");
        if (id == row.end() || !id->is_string() || IsBlank(id->get<std::string>())) continue;
        if (auto reward = Shop::RewardJson::ToReward(row)) out.push_back(std::move(*reward));
    }
    return out;
}

HatTrickBalance::HatTrickBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig) : _remoteConfig(std::move(remoteConfig)) {}

void HatTrickBalance::Read() {
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return;
    _isRead = true;
    auto data = _remoteConfig->GetJsonValue<HatTrickBalanceData>(REMOTE_KEY);
    const auto problems = Problems(data ? &*data : nullptr);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Hat Trick. {}", REMOTE_KEY, problems.front()));
        return;
    }
    _data = std::move(data);
}

const HatTrickBalanceData* HatTrickBalance::data() {
    Read();
    return _data ? &*_data : nullptr;
}

const HatTrickConfigBalanceData* HatTrickBalance::Find(const std::string& configId) { return Find(data(), configId); }

const HatTrickConfigBalanceData* HatTrickBalance::Find(const HatTrickBalanceData* data, const std::string& configId) {
    if (!data || !data->configs || configId.empty()) return nullptr;
    for (const auto& config : *data->configs)
        if (config && config->configId && *config->configId == configId) return &*config;
    return nullptr;
}

std::vector<std::string> HatTrickBalance::Problems(const HatTrickBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    static const std::vector<std::optional<HatTrickConfigBalanceData>> kNone;
    const auto& configs = data->configs ? *data->configs : kNone;
    if (configs.empty()) problems.push_back("No variants");
    std::set<std::string> ids;
    for (size_t i = 0; i < configs.size(); ++i) {
        const std::string name = fmt::format("variant {}", i + 1);
        const auto& config = configs[i];
        if (!config) {
            problems.push_back(name + ": empty");
            continue;
        }
        if (IsBlank(config->configId)) problems.push_back(name + ": no configId");
        else if (!ids.insert(*config->configId).second)
            problems.push_back(fmt::format("{}: configId '{}' is used twice", name, *config->configId));
        if (config->coinFactor <= 0) problems.push_back(name + ": coinFactor must be above 0");
        if (!config->grandPrize.is_array() || config->grandPrize.size() != 1 || HatTrickBalanceRewards::ToRewards(config->grandPrize).size() != 1)
            problems.push_back(name + ": exactly one grand prize, the window shows nothing else");
        CheckStages(name, config->stages, problems);
    }
    return problems;
}

void HatTrickBalance::CheckStages(const std::string& name, const std::optional<std::vector<std::optional<HatTrickStageBalanceData>>>& stages,
                                  std::vector<std::string>& problems) {
    static const std::vector<std::optional<HatTrickStageBalanceData>> kNone;
    const auto& list = stages ? *stages : kNone;
    if (static_cast<int>(list.size()) != STAGES_COUNT) problems.push_back(fmt::format("{}: {} stages, must be {}", name, list.size(), STAGES_COUNT));
    for (size_t m = 0; m < list.size(); ++m) {
        const std::string label = fmt::format("{}, stage {}", name, m + 1);
        const auto& stage = list[m];
        if (!stage) {
            problems.push_back(label + ": empty row");
            continue;
        }
        if (stage->durationMinutes < 1) problems.push_back(label + ": durationMinutes must be above 0");
        if (stage->energy < 0) problems.push_back(label + ": energy cannot be negative");
        const size_t count = stage->items ? stage->items->size() : 0;
        if (count < 1 || count > static_cast<size_t>(MAX_ITEMS_PER_STAGE))
            problems.push_back(fmt::format("{}: {} items, must be 1 to {}", label, count, MAX_ITEMS_PER_STAGE));
        if (stage->items && std::any_of(stage->items->begin(), stage->items->end(), [](const auto& id) { return IsBlank(id); }))
            problems.push_back(label + ": an item without an id");
    }
}

} // namespace Orchardy::Scripts::Events::HatTrick
