#pragma once
#include "story/engine/StepData.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

// Holds the slot of a chapter element whose "type" names no known kind, so
// the steps after it keep their indexes and ids (saved resume points and
// replay targets refer to them). It has no condition and its step completes
// at once; only commitChapter is kept, so a chapter still counts as done.
// Never named in chapter files.
class UnknownStepData final : public StepData {
public:
    explicit UnknownStepData(std::string stepType) : unknownType(std::move(stepType)) {}

    // The "type" the file gave, for diagnostics.
    std::string unknownType;

    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.UnknownStepData";

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<UnknownStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
