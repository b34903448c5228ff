#pragma once
#include "story/engine/StepData.h"

#include "rewards/records/PendingRewardData.h"

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Puts a scripted order on the board, unless one of its name is there already.
class CreateOrderStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.CreateOrderStepData";
    static constexpr const char* STEP_TYPE = "CreateOrderStep";

    std::string orderName;
    std::vector<std::string> ingredients;
    std::string clientId;
    // Also wait until the orders panel has made the order's card.
    bool isWaitForView = false;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<CreateOrderStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class SetAutomaticOrderCreationStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.SetAutomaticOrderCreationStepData";
    static constexpr const char* STEP_TYPE = "SetAutomaticOrderCreationStep";

    bool isActive = false;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<SetAutomaticOrderCreationStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class SetHintServiceActiveStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.SetHintServiceActiveStepData";
    static constexpr const char* STEP_TYPE = "SetHintServiceActiveStep";

    bool isActive = false;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<SetHintServiceActiveStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class DelayStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.DelayStepData";
    static constexpr const char* STEP_TYPE = "DelayStep";

    float seconds = 0.0f;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<DelayStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Runs one of the few actions the game has no step kind of its own for.
class HardcodedActionStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.HardcodedActionStepData";
    static constexpr const char* STEP_TYPE = "HardcodedActionStep";

    std::string customActionId;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<HardcodedActionStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class GrantRewardStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.GrantRewardStepData";
    static constexpr const char* STEP_TYPE = "GrantRewardStep";

    // None when the file leaves the list out, which is not the same as an empty list.
    std::optional<std::vector<Rewards::PendingRewardData>> rewards;

    // Each reward as {"id", "count", "type"}: keys without regard to case,
    // the kind by name or number, a missing count as 1.
    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<GrantRewardStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// The chapter rests here for good; the player plays on.
class EndOfStoryStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.EndOfStoryStepData";
    static constexpr const char* STEP_TYPE = "EndOfStoryStep";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<EndOfStoryStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Starts the Ruvara event.
class RuvaraSpecialEventStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.RuvaraSpecialEventStepData";
    static constexpr const char* STEP_TYPE = "ActivateRuvaraSpecialEvent";

    std::shared_ptr<StepData> Clone() const override { return std::make_shared<RuvaraSpecialEventStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
