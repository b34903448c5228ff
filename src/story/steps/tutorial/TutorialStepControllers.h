#pragma once
#include "story/controllers/WaitingStepController.h"
#include "story/steps/tutorial/TutorialStepsData.h"

#include <memory>
#include <vector>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::MergeField {
class FieldItemActions;
class HexCell;
class IReadOnlyMergeFieldState;
class MergeFieldService;
class MergeScreenItemCreator;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Story {
class ITutorialService;
class TutorialService;
} // namespace Orchardy::Scripts::Story

namespace Orchardy::Scripts::Story::StepControllers {

// Opens the tutorial window with the step's record while input is closed and
// ends once the window reports the interaction done.
class TutorialInteractionStepController : public WaitingStepController<Data::TutorialInteractionStepData> {
public:
    static constexpr const char* NAME = "TutorialInteractionStepController";
    static std::shared_ptr<TutorialInteractionStepController> Create(di::Resolver& resolver);
    explicit TutorialInteractionStepController(std::shared_ptr<ITutorialService> tutorialService);
    std::string_view typeName() const override { return NAME; }

protected:
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;
    void OpenWindow(std::shared_ptr<const Data::TutorialInteractionStepData> record, Action onPrepared);

    std::shared_ptr<ITutorialService> _tutorialService;
};

// Finds the asked items on the field first: the first by cell order, each
// further one nearest to it, then highlights the whole rectangle they span.
class TutorialDynamicInteractionStepController final : public WaitingStepController<Data::TutorialDynamicInteractionStepData> {
public:
    static constexpr const char* NAME = "TutorialDynamicInteractionStepController";
    static constexpr int32_t SEARCH_RADIUS = 10;
    static std::shared_ptr<TutorialDynamicInteractionStepController> Create(di::Resolver& resolver);
    TutorialDynamicInteractionStepController(std::shared_ptr<ITutorialService> tutorialService,
                                             std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                             std::shared_ptr<MergeField::MergeFieldService> fieldService);
    std::string_view typeName() const override { return NAME; }

    // The record with its cells found on the field now; selects the first found item.
    std::shared_ptr<Data::TutorialDynamicInteractionStepData> FindCells() const;

protected:
    void PrepareExecution(Action onPrepared) override;
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<ITutorialService> _tutorialService;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    std::shared_ptr<MergeField::MergeFieldService> _fieldService;
};

class TutorialActivationStepController final : public StepController<Data::TutorialActivationStepData> {
public:
    static constexpr const char* NAME = "TutorialActivationStepController";
    static std::shared_ptr<TutorialActivationStepController> Create(di::Resolver& resolver);
    explicit TutorialActivationStepController(std::shared_ptr<ITutorialService> tutorialService);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<ITutorialService> _tutorialService;
};

// The pot table's cells are built with the merge screen, which may come after
// the step has begun.
class TutorialSetCellsStateStepController final : public WaitingStepController<Data::TutorialSetCellsStateStepData> {
public:
    static constexpr const char* NAME = "TutorialSetCellsStateStepController";
    static std::shared_ptr<TutorialSetCellsStateStepController> Create(di::Resolver& resolver);
    explicit TutorialSetCellsStateStepController(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    bool TrySetCells();

    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
};

// Scripts cells for a tutorial and undoes that again. What an override finds
// is kept with the tutorial service's save, so the undo works after a restart.
class SetCellsOverrideStepController final : public StepController<Data::TutorialCellOverrideStepData> {
public:
    static constexpr const char* NAME = "SetCellsOverrideStepController";
    static std::shared_ptr<SetCellsOverrideStepController> Create(di::Resolver& resolver);
    SetCellsOverrideStepController(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                   std::shared_ptr<MergeField::MergeFieldService> fieldService,
                                   std::shared_ptr<MergeField::FieldItemActions> itemActions,
                                   std::shared_ptr<MergeField::MergeScreenItemCreator> itemCreator,
                                   std::shared_ptr<TutorialService> tutorialService);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    void Override();
    void Restore();
    MergeField::HexCell* CellAt(Data::CellOffset offset) const;
    void RemoveItemOf(MergeField::HexCell& cell);

    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    std::shared_ptr<MergeField::MergeFieldService> _fieldService;
    std::shared_ptr<MergeField::FieldItemActions> _itemActions;
    std::shared_ptr<MergeField::MergeScreenItemCreator> _itemCreator;
    std::shared_ptr<TutorialService> _tutorialService;
};

} // namespace Orchardy::Scripts::Story::StepControllers
