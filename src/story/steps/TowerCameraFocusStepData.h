#pragma once
#include "story/engine/StepData.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Moves the tower camera onto the scene object named `targetName`.
class TowerCameraFocusStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerCameraFocusStepData";
    static constexpr const char* STEP_TYPE = "TowerCameraFocusStep";

    std::string targetName;
    // Jump instead of moving.
    bool isImmediately = false;
    // Seconds of the move.
    float duration = 0.5f;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerCameraFocusStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
