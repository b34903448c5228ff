#pragma once
#include "story/engine/StepData.h"

#include <string>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Waits until the named chore of a story day is completed.
class ChoreStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.ChoreStepData";
    static constexpr const char* STEP_TYPE = "ChoreStep";

    std::string expectedDayId;
    int expectedChoreIndex = 0;

    // The key under which the player's progress records the chore as done.
    std::string fullChoreId() const { return expectedDayId + "_" + std::to_string(expectedChoreIndex); }

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<ChoreStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Waits until the shown coins pay for the player's current chore. A kind of
// its own, not a ChoreStep, so a ChoreStep controller never picks it up.
class ChoreEnoughCoinsWaiterStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.ChoreEnoughCoinsWaiterStepData";
    static constexpr const char* STEP_TYPE = "ChoreEnoughCoinsWaiter";

    std::string expectedDayId;
    int expectedChoreIndex = 0;

    std::string fullChoreId() const { return expectedDayId + "_" + std::to_string(expectedChoreIndex); }

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<ChoreEnoughCoinsWaiterStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Waits for the flask to fill up to a stage.
class ChoreFlaskWaiterStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.ChoreFlaskWaiterStepData";
    static constexpr const char* STEP_TYPE = "ChoreFlaskWaiter";

    int stage = 0;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<ChoreFlaskWaiterStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class FlaskToolUnlockStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.FlaskToolUnlockStepData";
    static constexpr const char* STEP_TYPE = "FlaskToolUnlockStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<FlaskToolUnlockStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class MortarToolUnlockStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.MortarToolUnlockStepData";
    static constexpr const char* STEP_TYPE = "MortarToolUnlockStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<MortarToolUnlockStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Makes one pot of the pot table the active one, dresses it and readies it to unlock.
class PotUnlockStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.PotUnlockStepData";
    static constexpr const char* STEP_TYPE = "PotUnlockStep";

    int potIndex = 0;
    std::string potSkin;
    // Seconds before the pot is touched.
    float delay = 0.0f;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<PotUnlockStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
