#pragma once
#include "story/engine/StepData.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Unlocks a tower room; it plays in the tower. Reward payments build these steps themselves; no chapter file names them.
class TowerRoomUnlockStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TowerRoomUnlockStepData";

    std::string roomId;

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TowerRoomUnlockStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
