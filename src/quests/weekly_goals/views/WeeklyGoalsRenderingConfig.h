#pragma once
#include "quests/tables/WeeklyGoalsConfig.h"

#include <string>

namespace platform::ui {
class Image;
}

namespace Orchardy::Scripts::Quests {

// How a task kind is shown: its icon, the description for a goal of 1 and
// for more ("{0}" the goal), and the tooltip a hint click shows (blank: none).
struct WeeklyGoalTaskRenderingConfig {
    std::string taskIcon;
    std::string taskDescription;
    std::string taskDescriptionPlural;
    std::string tooltip;
};

class WeeklyGoalsRenderingConfig {
public:
    // Texts are localization keys, read when shown.
    static const WeeklyGoalTaskRenderingConfig& For(EWeeklyGoalsTaskType type);
    // The description of a goal, singular for 1.
    static std::string Description(EWeeklyGoalsTaskType type, int32_t goal);
    static std::string Tooltip(EWeeklyGoalsTaskType type);
    // Sets the kind's icon on `image`; false when the sprite is not in the UI atlas.
    static bool SetIcon(platform::ui::Image* image, EWeeklyGoalsTaskType type);
    static bool SetSprite(platform::ui::Image* image, const std::string& sprite);
};

} // namespace Orchardy::Scripts::Quests
