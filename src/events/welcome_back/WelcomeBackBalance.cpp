/*
 * Parses the tiered bonus balance from remote JSON, checks it as a whole and tells which tier an
 * absence earns. Parsing is lenient: missing numbers get fallbacks and null rows survive as empty
 * optionals, so that Problems can name them afterwards. data() joins the two steps and hands out a
 * balance only when Problems finds nothing. The static lookups accept a null balance and use tier
 * numbers counted from 1, with 0 for none.
 */
#include "events/welcome_back/WelcomeBackBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "data/remote_config/RemoteConfigJson.h"
#include "shop/purchases/JsonFields.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/core.h>

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

namespace JsonFields = Shop::JsonFields;

void from_json(const nlohmann::json& j, WelcomeBackRewardJson& d) {
    d = {};
    d.id = JsonFields::TextAt(j, "id");
    d.type = JsonFields::TextAt(j, "type");
    d.amount = JsonFields::IntAt(j, "amount", 1);
}

void from_json(const nlohmann::json& j, WelcomeBackTierBalanceData& d) {
    d = {};
    d.minDays = JsonFields::IntAt(j, "minDays", 0);
    if (JsonFields::Field(j, "rewards")) d.rewards = JsonFields::ListAt<WelcomeBackRewardJson>(j, "rewards");
}

void from_json(const nlohmann::json& j, WelcomeBackExtraOrdersBalanceData& d) {
    d = {};
    d.maxPanelOrders = JsonFields::IntAt(j, "maxPanelOrders", d.maxPanelOrders);
    d.cheapOrderPrice = JsonFields::IntAt(j, "cheapOrderPrice", d.cheapOrderPrice);
    d.count = JsonFields::IntAt(j, "count", d.count);
}

void from_json(const nlohmann::json& j, WelcomeBackBalanceData& d) {
    d = {};
    d.minLevel = JsonFields::IntAt(j, "minLevel", d.minLevel);
    if (JsonFields::Field(j, "tiers")) d.tiers = JsonFields::ListAt<WelcomeBackTierBalanceData>(j, "tiers");
    // A missing key keeps the defaults set by the reset above (6, 100, 2), while an explicit null
    // clears them, which Problems then reports as "No extraOrders".
    if (const auto it = j.find("extraOrders"); it != j.end())
        d.extraOrders = it->is_null() ? std::nullopt : std::optional(it->get<WelcomeBackExtraOrdersBalanceData>());
}

// Problems compares the size of this result with the raw list to find dropped entries, so another
// filter added here would also make balances fail there.
std::vector<Rewards::RewardData> WelcomeBackTierBalanceData::GetRewards() const {
    std::vector<Rewards::RewardData> out;
    if (!rewards) return out;
    for (const auto& reward : *rewards)
        if (reward && !JsonFields::IsBlank(reward->id)) out.emplace_back(reward->id, reward->amount, reward->type);
    return out;
}

WelcomeBackBalance::WelcomeBackBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {}

const WelcomeBackBalanceData* WelcomeBackBalance::data() {
    // Until loading finishes this returns null without setting _isRead, so a later call tries
    // again.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded)
        return _data ? &*_data : nullptr;
    // Set before the checks, so a rejected balance is reported once and later calls return null
    // without reading it again.
    _isRead = true;
    auto record = _remoteConfig->GetJsonValue<WelcomeBackBalanceData>(REMOTE_KEY);
    const auto problems = Problems(record ? &*record : nullptr);
    if (!problems.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Welcome Back Bonus. {}", REMOTE_KEY, problems.front()));
        return nullptr;
    }
    _data = std::move(record);
    return &*_data;
}

int WelcomeBackBalance::TierFor(const WelcomeBackBalanceData* data, int daysAway, int level) {
    if (!data || !data->tiers || level < data->minLevel) return 0;
    int result = 0;
    // The last match wins, which gives the highest tier only because Problems demands rising
    // minDays. With minDays 3, 7 and 14 and 10 days away, the rows at index 0 and 1 match and the
    // result is 2.
    for (size_t i = 0; i < data->tiers->size(); ++i) {
        const auto& tier = (*data->tiers)[i];
        if (tier && tier->minDays <= daysAway) result = static_cast<int>(i) + 1;
    }
    return result;
}

const WelcomeBackTierBalanceData* WelcomeBackBalance::Find(const WelcomeBackBalanceData* data, int tier) {
    // The sign is tested before the cast, since a negative tier would turn into a huge size_t.
    // Tier 1 is index 0.
    if (!data || tier <= 0 || !data->tiers || static_cast<size_t>(tier) > data->tiers->size()) return nullptr;
    const auto& entry = (*data->tiers)[static_cast<size_t>(tier) - 1];
    return entry ? &*entry : nullptr;
}

std::vector<std::string> WelcomeBackBalance::Problems(const WelcomeBackBalanceData* data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (data->minLevel < 1) problems.emplace_back("minLevel must be 1 or above");
    const auto& tiers = data->tiers ? *data->tiers : std::vector<std::optional<WelcomeBackTierBalanceData>>{};
    if (tiers.empty()) problems.emplace_back("No tiers");
    if (!data->extraOrders)
        problems.emplace_back("No extraOrders");
    else if (data->extraOrders->maxPanelOrders < 0 || data->extraOrders->count < 0 || data->extraOrders->cheapOrderPrice < 1)
        problems.emplace_back(
            "extraOrders: maxPanelOrders and count cannot be negative, cheapOrderPrice must be 1 or above");
    for (size_t i = 0; i < tiers.size(); ++i) {
        const std::string label = fmt::format("tier {}", i + 1);
        const auto& tier = tiers[i];
        if (!tier) {
            problems.push_back(label + ": empty row");
            continue;
        }
        if (tier->minDays <= 1) problems.push_back(label + ": minDays must be 2 or above");
        // A null previous row is skipped here because it has already been reported itself.
        if (i > 0 && tiers[i - 1] && tiers[i - 1]->minDays >= tier->minDays)
            problems.push_back(label + ": minDays must be above the previous tier's");
        const size_t count = tier->rewards ? tier->rewards->size() : 0;
        if (count < 1 || count > static_cast<size_t>(MAX_REWARDS_PER_TIER))
            problems.push_back(fmt::format("{}: {} rewards, must be 1 to {}", label, count, MAX_REWARDS_PER_TIER));
        // The count includes null entries and blank ids, which GetRewards drops: three entries
        // with one blank id give 3 against 2.
        if (count != tier->GetRewards().size()) problems.push_back(label + ": a reward without an id");
        if (tier->rewards)
            for (const auto& reward : *tier->rewards)
                if (reward && reward->amount < 1) {
                    // One message per tier is enough, however many amounts are wrong.
                    problems.push_back(label + ": a reward amount must be above 0");
                    break;
                }
    }
    return problems;
}

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
