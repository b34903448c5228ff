/*
 * Turns the remote JSON text into a checked table of pact variants and answers questions about it.
 * The text is read at most once, after remote configuration has loaded, then parsed, converted and
 * put through Problems; a table with even one problem is dropped whole. Callers of data()
 * therefore see either nothing or a table without null variants, blank ids or missing missions.
 * ChooseVariant picks a position in that table, and ToConfig turns the entry there into the track
 * that a run works with.
 */
#include "promotions/energy_pact/EnergyPactBalance.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "rewards/records/RewardDataFactory.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>

namespace Orchardy::Scripts::Promotions {
namespace {

// An empty string counts as blank too, because all_of is true for an empty range. The parameter is
// unsigned char because isspace is undefined for negative char values, which UTF-8 bytes can
// produce.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// A missing key and a null both give an empty string, which Problems can then report by name. A
// value of another type throws, and FromJson turns that into no table.
std::string Text(const nlohmann::json& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return {};
    return it->get<std::string>();
}

// Missing and null become 0, a value that Problems rejects both as energy and as a target.
int32_t Int(const nlohmann::json& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return 0;
    return it->get<int32_t>();
}

const nlohmann::json* List(const nlohmann::json& in, const char* key) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) return nullptr;
    // Uses the library's own exception type, so the one catch in FromJson handles it like any
    // other wrong type.
    if (!it->is_array()) throw nlohmann::json::type_error::create(302, std::string(key) + " is not a list", &*it);
    return &*it;
}

} // namespace

int32_t EnergyPactConfig::GetTotalEnergyReward() const {
    int32_t total = 0;
    for (const EnergyPactMissionData& mission : missions) total += mission.reward.count();
    return total;
}

EnergyPactConfig EnergyPactVariantBalanceData::ToConfig(int index) const {
    EnergyPactConfig config{index, skuBase, {}};
    for (const auto& mission : missions) {
        // A null mission becomes one with target 0 and energy 0 instead of being skipped, so
        // mission indexes stay in line with the list and with the claimed flags saved for them.
        const EnergyPactMissionBalanceData m = mission.value_or(EnergyPactMissionBalanceData{});
        config.missions.push_back({m.targetCoins, Rewards::RewardDataFactory::Energy(m.energy)});
    }
    return config;
}

void to_json(nlohmann::json& out, const EnergyPactVariantBalanceData& variant) {
    nlohmann::json missions = nlohmann::json::array();
    for (const auto& mission : variant.missions) {
        // Nulls are written back as nulls and read again as empty entries, so a list keeps its
        // length and positions through a save and a load.
        if (mission)
            missions.push_back({{"targetCoins", mission->targetCoins}, {"energy", mission->energy}});
        else
            missions.push_back(nullptr);
    }
    out = {{"id", variant.id}, {"skuBase", variant.skuBase}, {"missions", std::move(missions)}};
}

void from_json(const nlohmann::json& in, EnergyPactVariantBalanceData& variant) {
    variant.id = Text(in, "id");
    variant.skuBase = Text(in, "skuBase");
    variant.missions.clear();
    if (const nlohmann::json* missions = List(in, "missions")) {
        for (const nlohmann::json& mission : *missions) {
            if (mission.is_null()) {
                variant.missions.emplace_back();
                continue;
            }
            variant.missions.push_back(EnergyPactMissionBalanceData{Int(mission, "targetCoins"), Int(mission, "energy")});
        }
    }
}

std::optional<EnergyPactBalanceData> EnergyPactBalanceData::FromJson(const nlohmann::json& value) {
    if (!value.is_object()) return std::nullopt;
    // One field of the wrong type anywhere discards the whole table, so a half-read one never
    // leaves this method.
    try {
        EnergyPactBalanceData data;
        if (auto it = value.find("segments"); it != value.end() && !it->is_null()) {
            data.segments.nonPayer = Text(*it, "nonPayer");
            data.segments.standardPayer = Text(*it, "standardPayer");
            data.segments.standardPayerAfterPurchase = Text(*it, "standardPayerAfterPurchase");
            data.segments.highValuePayer = Text(*it, "highValuePayer");
        }
        if (const nlohmann::json* variants = List(value, "variants")) {
            for (const nlohmann::json& variant : *variants) {
                if (variant.is_null())
                    data.variants.emplace_back();
                else
                    data.variants.push_back(variant.get<EnergyPactVariantBalanceData>());
            }
        }
        return data;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

EnergyPactBalance::EnergyPactBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                                     std::function<bool()> lateDelivery)
    : _remoteConfig(std::move(remoteConfig)), _lateDelivery(std::move(lateDelivery)) {}

const std::optional<EnergyPactBalanceData>& EnergyPactBalance::data() {
    // Before loading has finished this returns the empty value without marking it as read, so a
    // later call tries again. Once read, the result stays for the life of the object, even when it
    // is none.
    if (_isRead || !_remoteConfig || _remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded) return _data;
    _isRead = true;
    std::optional<EnergyPactBalanceData> read;
    if (auto text = _remoteConfig->GetRemoteText(REMOTE_KEY)) {
        // The false argument turns exceptions off: malformed text gives a discarded value, and
        // read stays empty.
        nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
        if (!value.is_discarded()) read = EnergyPactBalanceData::FromJson(value);
    }
    const std::vector<std::string> problems = Problems(read);
    if (!problems.empty()) {
        // Reached at most once, as _isRead is already set. Only the first problem goes into the
        // message, so the order of checks in Problems decides which one is seen.
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("RemoteConfig key '{}' is missing or broken: no Energy Pact. {}", REMOTE_KEY, problems.front()));
        read.reset();
    }
    _data = std::move(read);
    return _data;
}

bool EnergyPactBalance::OwnsSku(const std::string& sku) {
    const auto& balance = data();
    if (!balance) return false;
    return std::any_of(balance->variants.begin(), balance->variants.end(),
                       [&sku](const auto& variant) { return variant && variant->Sells(sku); });
}

bool EnergyPactBalance::GrantLateDelivery(const std::string& sku) {
    // Also false while the balance is not loaded or was rejected, since no SKU is owned then.
    if (!OwnsSku(sku) || !_lateDelivery) return false;
    return _lateDelivery();
}

int EnergyPactBalance::ChooseVariant(const EnergyPactBalanceData& data, Shop::EMonetizationSegment segment,
                                     bool wasPreviousRunPurchased) {
    // Any segment other than the two named below uses the nonPayer id. The previous purchase
    // matters only to a standard payer.
    const std::string* id = &data.segments.nonPayer;
    if (segment == Shop::EMonetizationSegment::HighValuePayer)
        id = &data.segments.highValuePayer;
    else if (segment == Shop::EMonetizationSegment::StandardPayer)
        id = wasPreviousRunPurchased ? &data.segments.standardPayerAfterPurchase : &data.segments.standardPayer;
    // The result is a position in the full list with null entries counted: in [null, A, B] the id
    // of B gives 2. In a table that passed Problems each segment names an existing variant, so -1
    // can come only from an unchecked one.
    for (size_t i = 0; i < data.variants.size(); ++i)
        if (data.variants[i] && data.variants[i]->id == *id) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> EnergyPactBalance::Problems(const std::optional<EnergyPactBalanceData>& data) {
    if (!data) return {"No config"};
    std::vector<std::string> problems;
    if (data->variants.empty()) problems.emplace_back("No variants");
    std::set<std::string> ids;
    for (const auto& variant : data->variants) {
        if (!variant) {
            problems.emplace_back("A variant has no id");
            continue;
        }
        const bool blankId = IsBlank(variant->id);
        const std::string label = blankId ? "(variant without an id)" : variant->id;
        if (blankId)
            problems.emplace_back("A variant has no id");
        else if (!ids.insert(variant->id).second)
            problems.push_back("More than one variant with the id '" + variant->id + "'");
        if (IsBlank(variant->skuBase)) problems.push_back(label + ": no skuBase");
        if (variant->missions.empty()) problems.push_back(label + ": no missions");
        // Targets must rise strictly from 0, so the first is at least 1. With 100, 250, 250 the
        // third mission is reported.
        int32_t previousTarget = 0;
        for (size_t n = 0; n < variant->missions.size(); ++n) {
            const auto& mission = variant->missions[n];
            // Energy is checked first and hides a bad target of the same mission, so each mission
            // adds at most one problem.
            if (!mission || mission->energy <= 0)
                problems.push_back(fmt::format("{0}: mission {1}: energy must be above 0", label, n + 1));
            else if (mission->targetCoins <= previousTarget)
                problems.push_back(fmt::format("{0}: mission {1}: targetCoins must be above the previous mission's", label, n + 1));
            // After a null mission the comparison starts again from 0: with 100, null, 50 only
            // mission 2 is reported.
            previousTarget = mission ? mission->targetCoins : 0;
        }
    }
    const std::pair<const char*, const std::string*> segments[] = {
        {"nonPayer", &data->segments.nonPayer},
        {"standardPayer", &data->segments.standardPayer},
        {"standardPayerAfterPurchase", &data->segments.standardPayerAfterPurchase},
        {"highValuePayer", &data->segments.highValuePayer},
    };
    for (const auto& [name, value] : segments) {
        if (IsBlank(*value) || !ids.count(*value))
            problems.push_back(fmt::format("segments.{}: '{}' is not a variant id", name, *value));
    }
    return problems;
}

} // namespace Orchardy::Scripts::Promotions
