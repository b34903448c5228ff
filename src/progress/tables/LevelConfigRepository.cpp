/*
 * Turns the rows of the level table into LevelConfig entries, with order limits per difficulty and
 * up to two rewards each. OnLoaded walks the rows, TryParseReward reads one group of reward
 * columns, and ParseRewardType interprets the type cell. The finished list replaces the old one
 * only after the last row is read, so a row that raises leaves the earlier levels in place.
 */
#include "progress/tables/LevelConfigRepository.h"

#include "data/static_data/TableRow.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::Progress {

namespace {

using Data::EStaticOrderDifficulty;
namespace TableRow = Data::TableRow;

// Names of the three cells that together describe one reward.
struct RewardColumns {
    const char* id;
    const char* amount;
    const char* type;
};

constexpr RewardColumns kRewardColumns[] = {{"rewardId1", "rewardAmount1", "RewardType1"},
                                            {"rewardId2", "rewardAmount2", "RewardType2"}};

// Adds a reward only if both id and amount are filled in; otherwise the group counts as unused. An
// empty type cell means General, and an unknown type is logged and also read as General, so the
// reward is kept.
void TryParseReward(std::vector<Rewards::PendingRewardData>& rewards, const nlohmann::json& row, const RewardColumns& columns) {
    const std::string id = TableRow::Text(row, columns.id);
    const std::string amount = TableRow::Text(row, columns.amount);
    if (id.empty() || amount.empty()) return;
    const std::string typeCell = TableRow::Text(row, columns.type);
    Rewards::ERewardType type = Rewards::ERewardType::General;
    if (!typeCell.empty()) {
        const auto parsed = LevelConfigRepository::ParseRewardType(typeCell);
        if (parsed)
            type = *parsed;
        else
            platform::Log::Error("LevelConfigRepository parsing failed. Unknown reward type: {}", typeCell);
    }
    const int32_t count = TableRow::ParseInt(amount, columns.amount);
    // A negative grant would take from the player on a level-up.
    if (count < 0) throw Data::TableError(TableRow::Quote(columns.amount, amount) + " is a negative reward amount");
    rewards.emplace_back(id, count, type);
}

} // namespace

// Accepts a number or a name in any letter case, with surrounding space trimmed.
std::optional<Rewards::ERewardType> LevelConfigRepository::ParseRewardType(std::string_view text) {
    const std::string_view word = TableRow::Trim(text);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be digits, with an optional minus, to count as a number: "2" is looked
    // up by number, while "2x" stops early and is tried as a name.
    if (!word.empty() && error == std::errc() && end == word.data() + word.size()) return Rewards::RewardTypeFromNumber(number);
    // Tries the names of the types from 0 up to Cleanup, skipping numbers that have no type. A
    // type added after Cleanup needs this bound raised to be found by name.
    for (int32_t value = 0; value <= static_cast<int32_t>(Rewards::ERewardType::Cleanup); ++value) {
        const auto kind = Rewards::RewardTypeFromNumber(value);
        if (kind && TableRow::EqualsIgnoreCase(Rewards::RewardTypeName(*kind), word)) return kind;
    }
    return std::nullopt;
}

void LevelConfigRepository::OnLoaded(const std::string& fileData) {
    std::vector<LevelConfig> levels;
    TableRow::ForEachRow(fileData, [&levels](const nlohmann::json& row) {
        // A row without a level is skipped and takes up no position in the list.
        if (TableRow::IsBlank(TableRow::Text(row, "lvl"))) return;
        LevelConfig level;
        level.level = TableRow::RequiredInt(row, "lvl");
        level.xpPerLvl = TableRow::IntIfPresent(row, "xpPerLvl");
        level.totalXp = TableRow::IntIfPresent(row, "totalXp");
        // The four keys are set for each row, so a reader finds a limit for any of these
        // difficulties.
        level.ordersLimitByDifficulty = {
            {EStaticOrderDifficulty::Undefined, 0},
            {EStaticOrderDifficulty::Easy, TableRow::IntIfPresent(row, "easyDifficultyOrders")},
            {EStaticOrderDifficulty::Medium, TableRow::IntIfPresent(row, "mediumDifficultyOrders")},
            {EStaticOrderDifficulty::Hard, TableRow::IntIfPresent(row, "hardDifficultyOrders")},
        };
        for (const RewardColumns& columns : kRewardColumns) TryParseReward(level.rewards, row, columns);
        // Rows keep the order of the table, and PlayerProfileWindow finds a level by position. The
        // table therefore has to start at level 0 and rise without gaps.
        levels.push_back(std::move(level));
    });
    _levels = std::move(levels);
}

} // namespace Orchardy::Scripts::Progress
