/*
 * Condenses a copy's key map into the few values a player can compare. Of parses the progress and
 * wallet records separately through Read, so a damaged wallet still leaves level, experience and
 * day filled in, and ToString prints the result on one line.
 */
#include "cloud/save/CopySummary.h"

#include "platform/json/JsonText.h"
#include "progress/level/PlayerProgressServiceSave.h"
#include "rewards/currency/CurrencyServiceSaveData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace Orchardy::Scripts::Cloud {

namespace {

template <class Record>
std::optional<Record> Read(const std::map<std::string, std::string>& keys, const std::string& key) {
    const auto found = keys.find(key);
    if (found == keys.end()) return std::nullopt;
    const auto json = platform::json::ParseJson(found->second);
    if (!json || !json->is_object()) return std::nullopt;
    // A record with a member of the wrong type makes get throw; turning that into nullopt lets Of
    // keep the defaults, such as level 1 or 0 coins, instead of failing the whole summary.
    try {
        return json->get<Record>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

CopySummary CopySummary::Of(const std::map<std::string, std::string>& keys, int64_t playedAt) {
    CopySummary summary;
    summary.playedAt = playedAt;
    if (const auto progress = Read<Progress::PlayerProgressServiceSave>(keys, "PlayerProgressService")) {
        summary.level = progress->playerLevel;
        summary.totalExperience = progress->playerTotalXpProgress;
        summary.day = progress->currentDay;
    }
    if (const auto wallet = Read<Rewards::CurrencyServiceSaveData>(keys, "CurrencyService")) {
        summary.coins = wallet->coinPromisedAmount;
        summary.gems = wallet->gemsPromisedAmount;
    }
    return summary;
}

std::string CopySummary::ToString() const {
    return fmt::format("level={} xp={} coins={} gems={} day={} at={}", level, totalExperience, coins, gems, day, playedAt);
}

} // namespace Orchardy::Scripts::Cloud
