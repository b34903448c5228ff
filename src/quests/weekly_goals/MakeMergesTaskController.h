/*
 * Links merges on the field to the MakeMerges kind of weekly task; with a null field the
 * controller stays idle after activation.
 */
#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

namespace Orchardy::Scripts::MergeField {
class MergeFieldService;
}

namespace Orchardy::Scripts::Quests {

// One per merge the player makes; lives with the merge screen.
class MakeMergesTaskController final : public WeeklyGoalsTaskControllerBase {
public:
    MakeMergesTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<MergeField::MergeFieldService> field)
        : WeeklyGoalsTaskControllerBase(std::move(service)), _field(std::move(field)) {}
    // Called in this destructor because _field and this class's overrides are already gone once
    // the base destructor runs.
    ~MakeMergesTaskController() override { Dispose(); }
    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::MakeMerges; }

protected:
    void OnActivate() override;

private:
    std::shared_ptr<MergeField::MergeFieldService> _field;
};

} // namespace Orchardy::Scripts::Quests
