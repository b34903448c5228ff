#pragma once
#include "story/engine/StepData.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Unlocks a tower room; it plays in the tower. Reward payments build these
// steps too, and chapter files name them by their step type.
class TowerRoomUnlockStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerRoomUnlockStepData";
    static constexpr const char* STEP_TYPE = "TowerRoomUnlockStep";

    std::string roomId;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerRoomUnlockStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
