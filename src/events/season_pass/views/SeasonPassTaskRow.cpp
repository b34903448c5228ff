/*
 * Turns a task's state into the texts and bar fill of a row, finding each part by its fixed path
 * at every call and skipping the parts the row lacks. It keeps no state, so a row can be filled
 * again whenever the task changes.
 */
#include "events/season_pass/views/SeasonPassTaskRow.h"

#include "events/season_pass/views/SeasonPassTexts.h"

#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <algorithm>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

std::string SeasonPassTaskRow::Describe(ESeasonPassTaskType type, int goal) {
    switch (type) {
    case ESeasonPassTaskType::EarnCoins: return SeasonPassTexts::Format("season_pass.task.earn_coins", "Earn {0} coins", goal);
    case ESeasonPassTaskType::CompleteOrders:
        return SeasonPassTexts::Format("season_pass.task.complete_orders", "Complete {0} orders", goal);
    case ESeasonPassTaskType::MakeMerges: return SeasonPassTexts::Format("season_pass.task.make_merges", "Make {0} merges", goal);
    }
    // Reached only by a value outside the three cases, which gives an empty description.
    return {};
}

void SeasonPassTaskRow::Fill(platform::scene::Node& row, const SeasonPassTaskState& task, int points) {
    const int goal = task.config.goal;
    // Keeps the shown count within the goal: progress 70 of 50 reads "50/50" with a full bar. A
    // completed task counts as the full goal whatever its stored progress. std::clamp requires a
    // goal of at least 0.
    const int progress = task.isCompleted ? goal : std::clamp(task.progress, 0, goal);
    if (auto* text = FindComponentAt<platform::ui::Text>(row, "Description")) text->setText(Describe(task.config.type, goal));
    if (auto* text = FindComponentAt<platform::ui::Text>(row, "Points")) text->setText(std::to_string(points));
    if (auto* text = FindComponentAt<platform::ui::Text>(row, "Bar/Progress"))
        text->setText(task.isCompleted ? SeasonPassTexts::Get("season_pass.task.done", "Done") : fmt::format("{}/{}", progress, goal));
    // A goal of 0 would divide by zero, so it shows as a full bar.
    if (auto* fill = FindComponentAt<platform::ui::Image>(row, "Bar/Fill"))
        fill->setFillAmount(goal > 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.0f);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
