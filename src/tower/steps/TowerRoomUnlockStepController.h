#pragma once
#include "tower/steps/TowerRequestStepController.h"

#include "story/steps/TowerRoomUnlockStepData.h"

namespace Orchardy::Scripts::Tower {

// Asks the tower to unlock a room; a room already open ends the step at
// once, an unknown one fails it.
class TowerRoomUnlockStepController final
    : public TowerRequestStepController<TowerRoomUnlockStepController, Story::StepControllers::Data::TowerRoomUnlockStepData> {
public:
    static constexpr const char* NAME = "TowerRoomUnlockStepController";
    using TowerRequestStepController::TowerRequestStepController;
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;
};

} // namespace Orchardy::Scripts::Tower
