/*
 * Creates, writes and reads back the record that carries a player's analytics id, counters and
 * last activity time. CreateNew fills a first run's record with an id from NewUserId; the JSON
 * pair then takes it to and from a save. Members missing from the JSON fall back to defaults, so a
 * partial save still loads.
 */
#include "analytics/service/AnalyticServiceSaveData.h"

#include "core/time/DateTimeJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <random>

namespace Orchardy::Scripts::Analytics {

AnalyticServiceSaveData AnalyticServiceSaveData::CreateNew(Core::DateTime now) {
    AnalyticServiceSaveData record;
    record.userId = NewUserId();
    record.LastPlayerActivityDate = now;
    return record;
}

std::string AnalyticServiceSaveData::NewUserId() {
    std::random_device device;
    std::mt19937_64 bits((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t high = bits(), low = bits();
    // Version 4 (random) and the standard variant, so the id reads as a proper GUID.
    high = (high & ~0xF000ULL) | 0x4000ULL;
    // Replaces the top two bits with binary 10, so the fourth group starts with 8, 9, a or b:
    // 0xFFFF becomes 0xBFFF.
    low = (low & ~(0xC000ULL << 48)) | (0x8000ULL << 48);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFULL);
}

void to_json(nlohmann::json& j, const AnalyticServiceSaveData& record) {
    j = nlohmann::json::object();
    j["sessionCount"] = record.sessionCount;
    j["appLoadedNum"] = record.appLoadedNum;
    j["userId"] = record.userId;
    j["LastPlayerActivityDate"] = record.LastPlayerActivityDate;
}

void from_json(const nlohmann::json& j, AnalyticServiceSaveData& record) {
    // Resets the target first, so no earlier value survives where the JSON lacks a member.
    record = AnalyticServiceSaveData{};
    record.sessionCount = j.value("sessionCount", record.sessionCount);
    record.appLoadedNum = j.value("appLoadedNum", record.appLoadedNum);
    record.userId = j.value("userId", std::string());
    // value() covers a missing member but throws on a null one; the date accepts both and keeps
    // its default.
    if (auto it = j.find("LastPlayerActivityDate"); it != j.end() && !it->is_null()) it->get_to(record.LastPlayerActivityDate);
}

} // namespace Orchardy::Scripts::Analytics
