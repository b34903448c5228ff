#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

namespace Orchardy::Scripts::MergeScreen::Tools {
class FlaskTool;
}

namespace Orchardy::Scripts::Quests {

// One per break of the flask; the state it has at activation is not counted.
class TriggerPyroTaskController final : public WeeklyGoalsTaskControllerBase {
public:
    TriggerPyroTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<MergeScreen::Tools::FlaskTool> flask)
        : WeeklyGoalsTaskControllerBase(std::move(service)), _flask(std::move(flask)) {}
    ~TriggerPyroTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::TriggerPyro; }

protected:
    void OnActivate() override;

private:
    std::shared_ptr<MergeScreen::Tools::FlaskTool> _flask;
};


} // namespace Orchardy::Scripts::Quests
