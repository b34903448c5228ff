/*
 * Maps a weekly goal task type to what the player sees for it: an icon sprite, a description and
 * an optional tooltip. For picks a row from one static table, and the other methods start from
 * that row. Rows hold localization keys, not texts, so Description and Tooltip look the text up on
 * each call. SetIcon hands the row's sprite name to SetSprite, which searches the current UI
 * system's sprites.
 */
#include "quests/weekly_goals/views/WeeklyGoalsRenderingConfig.h"

#include "data/localization/LocalizationUtils.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <array>

namespace Orchardy::Scripts::Quests {

namespace {

// Builds the keys from the kind: "SpendEnergy" gives weekly_goals_task_SpendEnergy, the same with
// _plural, and weekly_goals_tooltip_SpendEnergy. Without a tooltip the key stays empty, which
// Tooltip checks for.
WeeklyGoalTaskRenderingConfig Entry(const char* kind, const char* icon, bool hasTooltip) {
    return {icon, fmt::format("weekly_goals_task_{}", kind), fmt::format("weekly_goals_task_{}_plural", kind),
            hasTooltip ? fmt::format("weekly_goals_tooltip_{}", kind) : std::string()};
}

const std::array<WeeklyGoalTaskRenderingConfig, 15>& Table() {
    // Rows are found by the enum's numeric value, so their order must follow EWeeklyGoalsTaskType.
    // The table is static, so references returned by For stay valid.
    static const std::array<WeeklyGoalTaskRenderingConfig, 15> table{
        Entry("LoginDays", "icon_story_messenger", true),
        Entry("CollectCoins", "icon_gold_currency", false),
        Entry("SpendEnergy", "icon_heart_currency", true),
        Entry("SpendGems", "icon_prem_currency", false),
        Entry("TriggerPyro", "icon_flask_tool", true),
        Entry("CompleteOrders", "coin", true),
        Entry("MakeMerges", "sp_task_merges", true),
        Entry("MakePurchases", "shop_bundle_chest", false),
        Entry("CollectStickers", "star", true),
        Entry("CollectGoldenStickers", "rate_star_filled", true),
        Entry("Collect1StarStickers", "rate_star_filled", false),
        Entry("Collect2StarStickers", "rate_star_filled", false),
        Entry("Collect3StarStickers", "rate_star_filled", false),
        Entry("Collect4StarStickers", "rate_star_filled", false),
        Entry("Collect5StarStickers", "rate_star_filled", false),
    };
    return table;
}

} // namespace

const WeeklyGoalTaskRenderingConfig& WeeklyGoalsRenderingConfig::For(EWeeklyGoalsTaskType type) {
    const auto index = static_cast<size_t>(type);
    // A value past the last row, such as 15, shows row 0 instead of making at() throw.
    return Table().at(index < Table().size() ? index : 0);
}

std::string WeeklyGoalsRenderingConfig::Description(EWeeklyGoalsTaskType type, int32_t goal) {
    const auto& entry = For(type);
    const std::string format = Core::LocalizationUtils::GetLocalizedString(goal == 1 ? entry.taskDescription : entry.taskDescriptionPlural);
    try {
        // The pattern comes from localization, so it can only be checked at run time. A malformed
        // one throws format_error, and the raw text is shown instead.
        return fmt::format(fmt::runtime(format), goal == 1 ? 1 : goal);
    } catch (const fmt::format_error&) {
        return format;
    }
}

std::string WeeklyGoalsRenderingConfig::Tooltip(EWeeklyGoalsTaskType type) {
    const auto& entry = For(type);
    return entry.tooltip.empty() ? std::string() : Core::LocalizationUtils::GetLocalizedString(entry.tooltip);
}

bool WeeklyGoalsRenderingConfig::SetSprite(platform::ui::Image* image, const std::string& sprite) {
    if (!image) return false;
    const auto* ui = platform::ui::UiSystem::Current();
    const auto* sprites = ui ? ui->sprites() : nullptr;
    const platform::render::Sprite* found = sprites ? sprites->FindSprite(sprite) : nullptr;
    // When the sprite isn't found the image keeps the one it had.
    if (found) image->setSprite(found);
    return found != nullptr;
}

bool WeeklyGoalsRenderingConfig::SetIcon(platform::ui::Image* image, EWeeklyGoalsTaskType type) {
    return SetSprite(image, For(type).taskIcon);
}

} // namespace Orchardy::Scripts::Quests
