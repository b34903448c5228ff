#pragma once
#include "story/engine/StepCondition.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::Story {
class StepFields;
}

namespace Orchardy::Scripts::Story::StepControllers::Data {

// One step of a chapter, and the step kind "BaseStep" itself: it carries only
// the fields every kind shares. Kinds derive from it and read their own
// fields in ReadFields after calling the base.
class StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.StepData";
    static constexpr const char* STEP_TYPE = "BaseStep";

    StepData() = default;
    StepData(const StepData&) = default;
    StepData& operator=(const StepData&) = default;
    virtual ~StepData() = default;

    int index = 0;
    std::string id;
    int replayDependencyStepIndex = -1;
    bool commitChapter = false;

    // A kind may keep its condition elsewhere and adjust it when it is set.
    virtual const std::optional<StepCondition>& condition() const { return _condition; }
    virtual void setCondition(std::optional<StepCondition> condition) { _condition = std::move(condition); }

    // Reads the element's fields over the defaults; "index", "id" and
    // "replayDependencyStepIndex" belong to the parser and are not read here.
    virtual void ReadFields(const StepFields& fields);

private:
    std::optional<StepCondition> _condition;
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
