#pragma once
#include "story/engine/StepCondition.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

    // Where the player stands once the step has run, when it moves them: the
    // steps after it play there, and a chapter resumed after them starts there.
    virtual std::optional<SceneName> sceneAfter() const { return std::nullopt; }

    // Reads the element's fields over the defaults; "index", "id" and
    // "replayDependencyStepIndex" belong to the parser and are not read here.
    virtual void ReadFields(const StepFields& fields);

    // A copy of the record as its own kind, so a running chapter completes
    // the copy's condition and never the parsed chapter's. Every kind
    // overrides it; a kind that forgets throws std::logic_error.
    virtual std::shared_ptr<StepData> Clone() const;
    // The kind's full class name, as chapter files may write it.
    virtual std::string_view fullName() const { return FULL_NAME; }

private:
    std::optional<StepCondition> _condition;
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
