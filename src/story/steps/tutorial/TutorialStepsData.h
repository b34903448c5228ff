#pragma once
#include "story/engine/StepData.h"

#include "core/layout/RectTransformAlignment.h"
#include "merge_field/ECellState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Story::StepControllers::Data {

// (column, row) of a field cell, written {"x": column, "y": row}.
using CellOffset = std::pair<int32_t, int32_t>;

enum class ETutorialInteractionType {
    TapButton = 0,
    TapAnywhere = 1,
    MergeCells = 2,
    TapGenerator = 3,
    MoveItem = 4,
    TapPot = 5,
    SkipPotTime = 6,
    HighlightMortar = 7,
    HighlightPot = 8,
    HighlightFlask = 9,
    OpenFlask = 10,
    MoveItemToInventory = 11,
    SlideLeft = 12,
    HighlightOrder = 13,
};

// What the tutorial window shows and waits for. The window reads this very
// record, so the dynamic kind's computed cells reach it without a copy.
class TutorialInteractionStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.StoryService.StepControllers.TutorialInteractionStepData";
    static constexpr const char* STEP_TYPE = "TutorialInteractionStep";

    ETutorialInteractionType interactionType = ETutorialInteractionType::TapButton;
    // Empty names none.
    std::string targetToHighlight;
    std::vector<std::string> additionalTargetsToHighlight;
    std::string targetToInteract;
    std::string targetToAlign;
    std::optional<std::vector<CellOffset>> cellsToInteract;
    std::vector<std::string> expectedItemsToPlayStep;
    std::optional<std::vector<CellOffset>> cellsToHighlight;
    std::string message;
    std::string secondaryMessage;
    std::string messageContentId;
    Core::RectTransformAlignment alignment = Core::RectTransformAlignment::Center;
    bool resetTutorialChanges = false;

    const std::string& target() const { return targetToHighlight.empty() ? targetToInteract : targetToHighlight; }

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TutorialInteractionStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

// Points at items wherever the player has put them: the cells are found on
// the field each time the step prepares; cells given in the file are dropped.
class TutorialDynamicInteractionStepData : public TutorialInteractionStepData {
public:
    static constexpr const char* FULL_NAME =
        "Orchardy.Scripts.StoryService.StepControllers.TutorialDynamicInteractionStepData";
    static constexpr const char* STEP_TYPE = "TutorialDynamicInteractionStep";

    // An entry without a value asks for an empty cell.
    std::vector<std::optional<std::string>> itemsToInteract;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TutorialDynamicInteractionStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class TutorialActivationStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.Data.TutorialActivationStepData";
    static constexpr const char* STEP_TYPE = "TutorialActivationStep";

    std::string tutorialId;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TutorialActivationStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class TutorialSetCellsStateStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.TutorialSetCellsStateStepData";
    static constexpr const char* STEP_TYPE = "TutorialSetCellsStateStep";

    // 0 until a file names one: no valid state.
    MergeField::ECellState cellState = static_cast<MergeField::ECellState>(0);

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TutorialSetCellsStateStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

class TutorialCellOverrideStepData : public StepData {
public:
    static constexpr const char* FULL_NAME = "Orchardy.Scripts.Story.StepControllers.TutorialCellOverrideStepData";
    static constexpr const char* STEP_TYPE = "TutorialCellOverrideStep";

    struct CellData {
        CellOffset offset{0, 0};
        MergeField::ECellState state = MergeField::ECellState::Open;
        bool isLvlBlocked = false;
        // Empty places nothing.
        std::string itemId;
    };

    std::vector<CellData> cells;
    // Puts back what the last override found instead of overriding.
    bool undoChanges = false;

    void ReadFields(const StepFields& fields) override;
    std::shared_ptr<StepData> Clone() const override { return std::make_shared<TutorialCellOverrideStepData>(*this); }
    std::string_view fullName() const override { return FULL_NAME; }
};

} // namespace Orchardy::Scripts::Story::StepControllers::Data
