/*
 * Supplies the built-in mission table with its rewards, and reads the list of pictures from JSON
 * text. The table is built anew on each call, so a caller may change its copy freely. The reader
 * accepts all rows or none: the first bad one discards the list and gives a reason.
 */
#include "events/vitrage/VitrageProgressData.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Events::Vitrage {

namespace {

using Rewards::ERewardType;
using Rewards::PendingRewardData;

PendingRewardData R(ERewardType type, const char* id, int32_t count) { return PendingRewardData(type, id, count); }

} // namespace

VitrageProgressData VitrageProgressDataConfig::GetProgressData() const {
    constexpr auto G = ERewardType::General;
    constexpr auto Coin = ERewardType::CoinCurrency;
    constexpr auto Energy = ERewardType::EnergyCurrency;
    constexpr auto Gem = ERewardType::GemCurrency;
    constexpr auto Pack = ERewardType::StickerPack;
    VitrageProgressData data;
    // Each row is a number and two reward lists. Order matters to anything that refers to a
    // mission by position, as an inserted row shifts those after it. The numbers need not rise: 30
    // is followed by 25.
    data.missions = {
        {10, {R(G, "EnergyGenerator1", 1)}, {R(G, "CoinGenerator1", 1)}},
        {15, {R(G, "PyroCasketGenerator1", 1), R(Pack, "starter_pack", 1)}, {R(Coin, "CoinCurrency1", 15)}},
        {30, {R(G, "CoinCurrency3", 1), R(G, "BrewSkipperBooster1", 1)}, {R(Energy, "EnergyCurrency1", 15)}},
        {25, {R(Energy, "EnergyCurrency1", 25), R(Pack, "common_pack", 1)}, {R(G, "CoinGenerator1", 1)}},
        {40, {R(G, "SmartChestGenerator1", 1), R(Pack, "uncommon_pack", 1)}, {R(Energy, "EnergyCurrency1", 25)}},
        {35, {R(G, "PyroCasketGenerator1", 1), R(G, "BrewSkipperBooster1", 1)}, {R(Coin, "CoinCurrency1", 35)}},
        {60, {R(G, "ClonerBooster1", 1), R(Pack, "large_common_pack", 1)}, {R(G, "EnergyGenerator1", 1)}},
        {75, {R(ERewardType::CoinCraze, "CoinCraze", 5), R(Energy, "EnergyCurrency1", 50)}, {R(Gem, "GemCurrency1", 5)}},
        {70, {R(G, "PyroCasketGenerator2", 1), R(G, "CandyItem5", 1)}, {R(G, "CoinGenerator1", 1)}},
        {100, {R(G, "GemCurrency3", 1), R(Pack, "large_rare_pack", 1)}, {R(Energy, "EnergyCurrency1", 25)}},
        {115, {R(G, "PiggyBagCatGenerator1", 1), R(G, "BrewSkipperBooster3", 1)}, {R(G, "GemGenerator1", 1)}},
    };
    data.GrandPrize = {R(G, "BoosterGenerator1", 1), R(Pack, "large_epic_pack", 1), R(G, "PyroCharcoalGenerator1", 1)};
    return data;
}

// `problem` may be null and is written only on failure. An empty list is valid and gives a config
// without pictures.
std::optional<VitrageSpecialEventConfig> VitrageSpecialEventConfig::Read(std::string_view json, std::string* problem) {
    auto fail = [problem](const char* why) -> std::optional<VitrageSpecialEventConfig> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text yields a discarded value, which the object check
    // below rejects.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_object()) return fail("not a JSON object");
    const auto list = root.find("vitrages");
    if (list == root.end() || !list->is_array()) return fail("'vitrages' is not a list");
    VitrageSpecialEventConfig config;
    for (const auto& row : *list) {
        if (!row.is_object()) return fail("a picture is not an object");
        const auto id = row.find("vitrageId");
        // The type is tested first because get_ref throws when the value is not a string.
        if (id == row.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) return fail("a picture has no vitrageId");
        VitrageConfig picture;
        picture.vitrageId = id->get<std::string>();
        // Optional: a missing or non-string reference leaves the default and does not reject the
        // row.
        if (const auto ref = row.find("vitrageAssetRef"); ref != row.end() && ref->is_string()) picture.vitrageAssetRef = ref->get<std::string>();
        config.vitrages.push_back(std::move(picture));
    }
    return config;
}

} // namespace Orchardy::Scripts::Events::Vitrage
