#pragma once
#include "tower/steps/TowerRequestStepController.h"

#include "story/steps/TowerStylingStepData.h"

namespace Orchardy::Scripts::Tower {

// Asks the tower for a style of one cluster; ends when the tower calls back.
class TowerStylingStepController final
    : public TowerRequestStepController<TowerStylingStepController, Story::StepControllers::Data::TowerStylingStepData> {
public:
    static constexpr const char* NAME = "TowerStylingStepController";
    using TowerRequestStepController::TowerRequestStepController;
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;
};

} // namespace Orchardy::Scripts::Tower
