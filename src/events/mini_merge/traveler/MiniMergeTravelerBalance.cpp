/*
 * Turns the remote balance text into typed data, lists what is wrong with that data and looks up
 * one config by its id. Fetch reads the text under REMOTE_KEY and hands it to Parse, which
 * tolerates missing or wrongly typed fields by filling in defaults. Problems then judges the
 * parsed result, so a bad row shows up as a readable message instead of a failed parse. Find works
 * on the record that the base class returns from data().
 */
#include "events/mini_merge/traveler/MiniMergeTravelerBalance.h"

#include "events/calendar_run/CalendarEventBalanceRead.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

// Only space, tab, carriage return and line feed count as blank, so both "" and " \t" are blank
// while " a" is not.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The type is checked before get, because get<std::string> throws on a value of another type. A
// missing key, a null and a number all come back as an empty string, which Problems reports for
// the fields that need text.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts JSON integers only: 5 gives 5, while 5.0, "5" and a missing key all give 0. For
// itemCount that 0 is reported by Problems, but for itemsInitAmount and minCoinPrice it passes as
// a valid value.
int IntOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

} // namespace

MiniMergeTravelerBalance::MiniMergeTravelerBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig)
    : CalendarEventBalance(std::move(remoteConfig)) {}

std::optional<MiniMergeTravelerBalanceData> MiniMergeTravelerBalance::Parse(const std::string& text) {
    // The last argument turns parse exceptions off, so malformed text yields a discarded value
    // that the next line checks.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    MiniMergeTravelerBalanceData data;
    const auto configs = json.find("configs");
    // An object without a "configs" array still counts as parsed. Problems then says "No configs",
    // whereas a null record gives "No config".
    if (configs == json.end() || !configs->is_array()) return data;
    for (const auto& entry : *configs) {
        if (!entry.is_object()) {
            // The empty slot keeps the later entries at their JSON positions, so the "config 3" of
            // a message is the third element of the array.
            data.configs.emplace_back();
            continue;
        }
        MiniMergeTravelerConfigBalanceData config;
        config.configId = TextOf(entry, "configId");
        config.skinConfigAddress = TextOf(entry, "skinConfigAddress");
        config.sceneName = TextOf(entry, "sceneName");
        config.itemsInitAmount = IntOf(entry, "itemsInitAmount");
        if (const auto tiers = entry.find("priceTiers"); tiers != entry.end() && tiers->is_array())
            for (const auto& row : *tiers) {
                if (!row.is_object()) {
                    config.priceTiers.emplace_back();
                    continue;
                }
                config.priceTiers.push_back(MiniMergeTravelerPriceTier{IntOf(row, "minCoinPrice"), TextOf(row, "itemId"), IntOf(row, "itemCount")});
            }
        data.configs.push_back(std::move(config));
    }
    return data;
}

// Collects every problem instead of stopping at the first one. An empty result means that no check
// failed. Configs and tiers are numbered from 1 in the messages, so index 0 of both reads "config
// 1, tier 1".
std::vector<std::string> MiniMergeTravelerBalance::Problems(const MiniMergeTravelerBalanceData* data) {
    std::vector<std::string> problems;
    if (!data) return {"No config"};
    if (data->configs.empty()) problems.emplace_back("No configs");
    std::set<std::string> configIds;
    for (size_t i = 0; i < data->configs.size(); ++i) {
        const std::string prefix = fmt::format("config {}", i + 1);
        const auto& entry = data->configs[i];
        if (!entry) {
            problems.push_back(prefix + ": empty");
            continue;
        }
        // Blank ids never enter the set, so two configs without an id give two "no configId"
        // messages and no duplicate report.
        if (IsBlank(entry->configId))
            problems.push_back(prefix + ": no configId");
        else if (!configIds.insert(entry->configId).second)
            problems.push_back(prefix + ": configId '" + entry->configId + "' is used twice");
        if (IsBlank(entry->skinConfigAddress)) problems.push_back(prefix + ": no skinConfigAddress");
        if (IsBlank(entry->sceneName)) problems.push_back(prefix + ": no sceneName");
        if (entry->itemsInitAmount < 0) problems.push_back(prefix + ": itemsInitAmount cannot be negative");
        if (entry->priceTiers.empty()) problems.push_back(prefix + ": no price tiers, at least one is needed");
        // Created anew for each config: two configs may share a minCoinPrice, but two tiers of one
        // config may not.
        std::set<int> prices;
        for (size_t t = 0; t < entry->priceTiers.size(); ++t) {
            const std::string tierPrefix = fmt::format("{}, tier {}", prefix, t + 1);
            const auto& tier = entry->priceTiers[t];
            if (!tier) {
                problems.push_back(tierPrefix + ": empty row");
                continue;
            }
            if (IsBlank(tier->itemId)) problems.push_back(tierPrefix + ": no itemId");
            if (tier->itemCount < 1) problems.push_back(tierPrefix + ": itemCount must be at least 1");
            // A negative price is reported once and kept out of the set. With prices 0, 100, 100
            // the third tier is the one reported as used twice.
            if (tier->minCoinPrice < 0)
                problems.push_back(tierPrefix + ": minCoinPrice cannot be negative");
            else if (!prices.insert(tier->minCoinPrice).second)
                problems.push_back(fmt::format("{}: minCoinPrice {} is used twice", tierPrefix, tier->minCoinPrice));
        }
    }
    return problems;
}

std::optional<MiniMergeTravelerBalanceData> MiniMergeTravelerBalance::Fetch(const Core::IRemoteConfigService& remoteConfig) {
    const std::optional<std::string> text = remoteConfig.GetRemoteText(REMOTE_KEY);
    return text ? Parse(*text) : std::nullopt;
}

// The result points into the record held behind data(), so the caller must not free it. Empty
// slots are skipped, and if an id is used twice the first config wins.
const MiniMergeTravelerConfigBalanceData* MiniMergeTravelerBalance::Find(const std::string& configId) {
    const MiniMergeTravelerBalanceData* record = data();
    if (!record || configId.empty()) return nullptr;
    for (const auto& entry : record->configs)
        if (entry && entry->configId == configId) return &*entry;
    return nullptr;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

namespace Orchardy::Scripts {
// Explicit instantiation makes this translation unit emit the code of data() for this balance, so
// that other units can link against it.
template const SpecialEvents::MiniMerge::MiniMergeTravelerBalanceData*
Events::CalendarEventBalance<SpecialEvents::MiniMerge::MiniMergeTravelerBalance, SpecialEvents::MiniMerge::MiniMergeTravelerBalanceData>::data();
} // namespace Orchardy::Scripts
