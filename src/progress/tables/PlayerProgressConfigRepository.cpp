/*
 * Builds the map of story days and the room unlock order from one asset. OnLoaded has ReadDay and
 * ReadChore read the "text" object of each listed document, and ValidateDayProgress then adds the
 * experience reward and collects the unlocked rooms. Both results grow in locals and are stored
 * together at the end, so a load that throws leaves the previous ones in place.
 */
#include "progress/tables/PlayerProgressConfigRepository.h"

#include "platform/core/Log.h"
#include "progress/tables/AssetFields.h"

namespace Orchardy::Scripts::Progress {

namespace {

using namespace AssetFields;

ChoreData ReadChore(const nlohmann::json& object) {
    if (!object.is_object()) throw std::runtime_error("not a chore object");
    ChoreData chore;
    const int32_t type = Int(object, "type");
    // Checked before the cast, so no value but 0 and 1 becomes an EChoreType; a 2 raises.
    if (type != 0 && type != 1) throw std::runtime_error("'type' " + std::to_string(type) + " is not a chore type");
    chore.type = static_cast<EChoreType>(type);
    chore.title = String(object, "title");
    chore.provider = String(object, "provider");
    chore.price = Int(object, "price");
    const nlohmann::json& rewards = Array(object, "rewards");
    for (size_t i = 0; i < rewards.size(); ++i) {
        std::string problem;
        auto reward = Rewards::PendingRewardData::FromJson(rewards[i], &problem);
        // An empty result means failure, with the reason in `problem`; it becomes an exception
        // here so that it gains the reward's index.
        if (!reward) throw std::runtime_error("rewards[" + std::to_string(i) + "]: " + problem);
        chore.rewards.push_back(std::move(*reward));
    }
    for (const nlohmann::json& chapter : Array(object, "triggerEvents")) {
        if (!chapter.is_string()) throw std::runtime_error("'triggerEvents' holds something other than chapter ids");
        chore.triggerEvents.push_back(chapter.get<std::string>());
    }
    return chore;
}

DayProgressData ReadDay(const nlohmann::json& object) {
    if (!object.is_object()) throw std::runtime_error("not a day object");
    DayProgressData day;
    day.id = String(object, "id");
    day.nextDayId = String(object, "nextDayId");
    day.day = Int(object, "day");
    const nlohmann::json& chores = Array(object, "chores");
    for (size_t i = 0; i < chores.size(); ++i) {
        try {
            day.chores.push_back(ReadChore(chores[i]));
        } catch (const std::exception& e) {
            // Each level puts its own position in front: a bad second reward in the first chore
            // reads "day 'x': chores[0]: rewards[1]: ...".
            throw std::runtime_error("chores[" + std::to_string(i) + "]: " + e.what());
        }
    }
    return day;
}

} // namespace

void PlayerProgressConfigRepository::OnLoaded(const std::string& fileData) {
    const std::string asset = "PlayerProgressConfig '" + file() + "'";
    const nlohmann::json config = ParseObject(fileData, asset);
    std::map<std::string, DayProgressData> days;
    // Seeded, so the order has an entry even when no chore carries a RoomUnlock reward.
    std::vector<std::string> rooms{"Room_1"};
    try {
        for (const nlohmann::json& document : Array(config, "dayProgressJsons")) {
            const nlohmann::json* text = Find(document, "text");
            if (text == nullptr) {
                platform::Log::Error("Day progress data JSON file not found at path: ");
                continue;
            }
            const std::string name = String(document, "name");
            DayProgressData day;
            try {
                day = ReadDay(*text);
            } catch (const std::exception& e) {
                throw std::runtime_error("day '" + name + "': " + e.what());
            }
            if (!ValidateDayProgress(day, name, rooms)) continue;
            // Copied out first, so that the key does not refer into the object being moved. A
            // later day with the same id replaces the earlier one.
            const std::string id = day.id;
            days.insert_or_assign(id, std::move(day));
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(asset + ": " + e.what());
    }
    _daysProgressData = std::move(days);
    _roomsUnlockOrder = std::move(rooms);
}

// Turns down a day without an id before touching `rooms`, so a skipped day unlocks nothing. An
// accepted day is changed in place.
bool PlayerProgressConfigRepository::ValidateDayProgress(DayProgressData& day, const std::string& dayProgressFileName,
                                                         std::vector<std::string>& rooms) const {
    if (day.id.empty()) {
        platform::Log::Error("DayProgress validation failed. Config has empty ID field. Json name: {}", dayProgressFileName);
        return false;
    }
    for (ChoreData& chore : day.chores) {
        // Appended before the loop below starts, because growing the vector would invalidate its
        // iterators. A chore read with two rewards leaves with three.
        chore.rewards.emplace_back("xp", XP_PER_CHORE, Rewards::ERewardType::Xp);
        for (const Rewards::PendingRewardData& reward : chore.rewards)
            if (reward.type == Rewards::ERewardType::RoomUnlock) rooms.push_back(reward.id);
    }
    return true;
}

} // namespace Orchardy::Scripts::Progress
