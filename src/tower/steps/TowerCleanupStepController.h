#pragma once
#include "tower/steps/TowerRequestStepController.h"

#include "story/steps/TowerCleanupStepData.h"

namespace Orchardy::Scripts::Tower {

// Asks the tower to clean clusters of a room up; ends when the tower calls back.
class TowerCleanupStepController final
    : public TowerRequestStepController<TowerCleanupStepController, Story::StepControllers::Data::TowerCleanupStepData> {
public:
    static constexpr const char* NAME = "TowerCleanupStepController";
    using TowerRequestStepController::TowerRequestStepController;
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;
};

} // namespace Orchardy::Scripts::Tower
