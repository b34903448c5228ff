/*
 * Runs the tutorial steps of a story chapter: some open a tutorial window and wait for it to play,
 * others prepare the merge field. The window steps create the window in PrepareExecution and wait
 * for the tutorial in Execute, so preparation has to come first. The dynamic variant searches the
 * field for the wanted items before it opens its window. The cell override step changes cells and
 * leaves their former state with the tutorial service, where a later step with undoChanges set
 * finds it.
 */
#include "story/steps/tutorial/TutorialStepControllers.h"

#include "story/tutorial/TutorialService.h"

#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexWalk.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/rx/Timers.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace Orchardy::Scripts::Story::StepControllers {

using MergeField::ECellState;
using MergeField::HexCell;
using MergeField::HexCoordinates;

namespace {

// Special cells count as open too; any other state keeps a cell out of the search in FindCells.
bool IsOpen(const HexCell& cell) {
    const ECellState state = cell.stateReactive();
    return state == ECellState::Open || state == ECellState::Special;
}

std::string OffsetText(Data::CellOffset offset) { return fmt::format("({}, {})", offset.first, offset.second); }

void LogMissingCell(Data::CellOffset offset) {
    platform::Log::Error("Cell at offset {} not found.", OffsetText(offset));
}

} // namespace

// ---- window steps ---------------------------------------------------------

std::shared_ptr<TutorialInteractionStepController> TutorialInteractionStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TutorialInteractionStepController>(resolver.Resolve<ITutorialService>());
}

TutorialInteractionStepController::TutorialInteractionStepController(std::shared_ptr<ITutorialService> tutorialService)
    : _tutorialService(std::move(tutorialService)) {}

// Hands over the step's own record unchanged, since its cells are already fixed in the chapter.
void TutorialInteractionStepController::PrepareExecution(Action onPrepared) { OpenWindow(stepData, std::move(onPrepared)); }

void TutorialInteractionStepController::OpenWindow(std::shared_ptr<const Data::TutorialInteractionStepData> record,
                                                   Action onPrepared) {
    AwaitThen(_tutorialService->CreateTutorialWindowAsync(std::move(record)), std::move(onPrepared));
}

void TutorialInteractionStepController::Execute(Action onComplete) {
    // BeginWait comes first so that the completion action is in place before Finish can run, even
    // if the tutorial has already ended.
    BeginWait(std::move(onComplete));
    AwaitThen(_tutorialService->TutorialPlaysAsync(), [this] { Finish(); });
}

std::shared_ptr<TutorialDynamicInteractionStepController> TutorialDynamicInteractionStepController::Create(
    di::Resolver& resolver) {
    // The field is resolved as a read-only view for searching; selecting an item goes through
    // MergeFieldService.
    return std::make_shared<TutorialDynamicInteractionStepController>(
        resolver.Resolve<ITutorialService>(), resolver.Resolve<MergeField::IReadOnlyMergeFieldState>(),
        resolver.Resolve<MergeField::MergeFieldService>());
}

TutorialDynamicInteractionStepController::TutorialDynamicInteractionStepController(
    std::shared_ptr<ITutorialService> tutorialService, std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
    std::shared_ptr<MergeField::MergeFieldService> fieldService)
    : _tutorialService(std::move(tutorialService)),
      _fieldState(std::move(fieldState)),
      _fieldService(std::move(fieldService)) {}

// Turns the wanted items into cells. The first entry found by a scan of the whole field becomes
// the anchor, and later entries are searched around it. Entries without a match are dropped. The
// highlight is the rectangle around all matches: cells (2, 3) and (4, 1) give columns 2 to 4 and
// rows 1 to 3, nine cells in all.
std::shared_ptr<Data::TutorialDynamicInteractionStepData> TutorialDynamicInteractionStepController::FindCells() const {
    // The step's record is the chapter's; each preparation fills a copy, so a
    // replayed step looks at the field afresh.
    auto record = std::make_shared<Data::TutorialDynamicInteractionStepData>(*stepData);
    // Keeps one cell from serving two entries: if the same item is wanted twice, two different
    // cells are needed, and with only one on the field the second entry is dropped.
    std::set<const HexCell*> matched;
    // Set once and never moved, so all later searches centre on the first match and not on the
    // latest one.
    std::optional<HexCoordinates> anchor;
    std::vector<Data::CellOffset> toInteract;

    // An entry without a value asks for an empty cell. Null cells are refused here, so both
    // searches may pass in whatever the field returns. The hasItem test has to precede the access
    // to the item.
    auto matches = [&](const HexCell* cell, const std::optional<std::string>& wanted) {
        if (!cell || !IsOpen(*cell) || matched.count(cell) != 0) return false;
        if (!wanted) return cell->isEmpty();
        return cell->hasItem() && cell->itemReactive()->descriptor().id == *wanted;
    };

    for (const std::optional<std::string>& wanted : record->itemsToInteract) {
        const HexCell* found = nullptr;
        if (!anchor) {
            const int32_t total = _fieldState->cellTotalCount();
            // The lowest index wins when several cells match.
            for (int32_t index = 0; index < total && !found; ++index) {
                const HexCell* cell = (*_fieldState)[index];
                if (matches(cell, wanted)) found = cell;
            }
            // The anchor stays unset, so the next entry scans the whole field again.
            if (!found) continue;
            anchor = found->coordinates();
            // Only the anchor's item is selected, and an anchor that is an empty cell selects
            // nothing.
            if (found->hasItem()) _fieldService->SelectItem(found->itemReactive(), false);
        } else {
            // The spiral reaches nearer cells first, so the match closest to the anchor wins. An
            // item farther away than SEARCH_RADIUS is treated as not found.
            for (const HexCoordinates position : HexCoordinates::TraverseSpiral(*anchor, SEARCH_RADIUS)) {
                const HexCell* cell = (*_fieldState)[position];
                if (matches(cell, wanted)) {
                    found = cell;
                    break;
                }
            }
            if (!found) continue;
        }
        matched.insert(found);
        // The record and the rectangle below work with column and row offsets, not with hex
        // coordinates.
        toInteract.push_back(HexCoordinates::ToOffsetCoordinates(found->coordinates()));
    }

    // With nothing found there is no rectangle: pointing at a cell that holds
    // none of the items would mislead more than pointing at none.
    std::vector<Data::CellOffset> toHighlight;
    if (!toInteract.empty()) {
        // minmax_element returns iterators into toInteract, so the rectangle must be complete
        // before that vector is moved into the record.
        auto [minColumn, maxColumn] = std::minmax_element(toInteract.begin(), toInteract.end(),
                                                          [](auto a, auto b) { return a.first < b.first; });
        auto [minRow, maxRow] = std::minmax_element(toInteract.begin(), toInteract.end(),
                                                    [](auto a, auto b) { return a.second < b.second; });
        // Both ends are inclusive, so a single match highlights exactly its own cell.
        for (int32_t column = minColumn->first; column <= maxColumn->first; ++column)
            for (int32_t row = minRow->second; row <= maxRow->second; ++row) toHighlight.emplace_back(column, row);
    }
    record->cellsToInteract = std::move(toInteract);
    record->cellsToHighlight = std::move(toHighlight);
    return record;
}

void TutorialDynamicInteractionStepController::PrepareExecution(Action onPrepared) {
    // The search runs at preparation time, so the window shows the field as it is then; moves made
    // afterwards do not change the chosen cells.
    AwaitThen(_tutorialService->CreateTutorialWindowAsync(FindCells()), std::move(onPrepared));
}

void TutorialDynamicInteractionStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    AwaitThen(_tutorialService->TutorialPlaysAsync(), [this] { Finish(); });
}

// ---- field preparation ------------------------------------------------------

std::shared_ptr<TutorialActivationStepController> TutorialActivationStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TutorialActivationStepController>(resolver.Resolve<ITutorialService>());
}

TutorialActivationStepController::TutorialActivationStepController(std::shared_ptr<ITutorialService> tutorialService)
    : _tutorialService(std::move(tutorialService)) {}

// Does not wait for the tutorial: it activates the id and reports completion in the same call. A
// null action is allowed.
void TutorialActivationStepController::Execute(Action onComplete) {
    _tutorialService->ActivateTutorial(stepData->tutorialId);
    if (onComplete) onComplete();
}

std::shared_ptr<TutorialSetCellsStateStepController> TutorialSetCellsStateStepController::Create(di::Resolver& resolver) {
    return std::make_shared<TutorialSetCellsStateStepController>(resolver.Resolve<MergeField::IReadOnlyMergeFieldState>());
}

TutorialSetCellsStateStepController::TutorialSetCellsStateStepController(
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState)
    : _fieldState(std::move(fieldState)) {}

// Returns false and changes nothing while there is no special cell, which includes an empty list,
// since none_of is true for it. One existing cell is enough to go ahead; null slots are skipped
// and are not visited again after a success.
bool TutorialSetCellsStateStepController::TrySetCells() {
    const auto& cells = _fieldState->specialCells();
    if (std::none_of(cells.begin(), cells.end(), [](const HexCell* cell) { return cell != nullptr; })) return false;
    for (HexCell* cell : cells) {
        if (!cell) continue;
        // In this order a cell still level-blocked keeps its state and only loses the block.
        cell->stateReactive(stepData->cellState);
        cell->isLvlBlockedReactive(false);
    }
    return true;
}

// Tries at once and starts polling only if the special cells are not there yet, so a ready field
// finishes the step without a delay.
void TutorialSetCellsStateStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    if (TrySetCells()) {
        Finish();
        return;
    }
    // Tries again on each tick until the cells exist. The subscription belongs to _collector,
    // which ties the polling to the collector's lifetime.
    rx::Interval(0).Subscribe([this](int64_t) {
        if (TrySetCells()) Finish();
    }).AddTo(_collector);
}

std::shared_ptr<SetCellsOverrideStepController> SetCellsOverrideStepController::Create(di::Resolver& resolver) {
    // Takes the concrete TutorialService, through which Override stores the former cell states and
    // Restore reads them back.
    return std::make_shared<SetCellsOverrideStepController>(
        resolver.Resolve<MergeField::IReadOnlyMergeFieldState>(), resolver.Resolve<MergeField::MergeFieldService>(),
        resolver.Resolve<MergeField::FieldItemActions>(), resolver.Resolve<MergeField::MergeScreenItemCreator>(),
        resolver.Resolve<TutorialService>());
}

SetCellsOverrideStepController::SetCellsOverrideStepController(
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
    std::shared_ptr<MergeField::MergeFieldService> fieldService, std::shared_ptr<MergeField::FieldItemActions> itemActions,
    std::shared_ptr<MergeField::MergeScreenItemCreator> itemCreator, std::shared_ptr<TutorialService> tutorialService)
    : _fieldState(std::move(fieldState)),
      _fieldService(std::move(fieldService)),
      _itemActions(std::move(itemActions)),
      _itemCreator(std::move(itemCreator)),
      _tutorialService(std::move(tutorialService)) {}

// One step type serves both directions. The former states live in the tutorial service and not in
// this controller, so the undo can be a separate step with its own controller. Both directions
// finish within this call.
void SetCellsOverrideStepController::Execute(Action onComplete) {
    if (stepData->undoChanges) Restore();
    else Override();
    if (onComplete) onComplete();
}

// Returns null for an offset outside the field, an absent cell or a removed one, so callers need a
// single test. With a width of 7, columns 0 to 6 pass and 7 does not.
HexCell* SetCellsOverrideStepController::CellAt(Data::CellOffset offset) const {
    const auto [width, height] = _fieldState->cellCount();
    // The bounds are checked before At is called, as offsets come from chapter data or from an
    // earlier save.
    if (offset.first < 0 || offset.second < 0 || offset.first >= width || offset.second >= height) return nullptr;
    HexCell* cell = _fieldState->At(offset.first, offset.second);
    if (!cell || cell->stateReactive() == ECellState::Removed) return nullptr;
    return cell;
}

// Through the player's undo history, as the info box's delete does.
void SetCellsOverrideStepController::RemoveItemOf(HexCell& cell) {
    // An empty cell is left alone, so it causes no removal.
    if (cell.hasItem()) _itemActions->Remove(cell.itemReactive(), true);
}

// Saves each cell, clears it, then applies the state, block and item of its entry. An offset
// without a usable cell is logged and skipped, and the remaining entries still apply.
void SetCellsOverrideStepController::Override() {
    std::vector<MergeField::MergeFieldCellSaveData> found;
    for (const Data::TutorialCellOverrideStepData::CellData& entry : stepData->cells) {
        HexCell* cell = CellAt(entry.offset);
        if (!cell) {
            LogMissingCell(entry.offset);
            continue;
        }
        // The snapshot must precede the removal; taken afterwards it would lack the item, and
        // Restore could not bring it back.
        found.push_back(MergeField::MergeFieldState::CellToSave(*cell));
        RemoveItemOf(*cell);
        cell->stateReactive(entry.state);
        cell->isLvlBlockedReactive(entry.isLvlBlocked);
        // Without an item id the cell stays empty but keeps its new state and block.
        if (entry.itemId.empty()) continue;
        std::shared_ptr<MergeField::FieldItem> created;
        // Listeners are told only when an item was really created; if creation fails, the cell
        // stays empty.
        if (_itemCreator->TryCreateItemAt(*cell, entry.itemId, created))
            _fieldService->mutableStreams().cellItemUpdateRx.OnNext(cell);
    }
    // Handed over once, after the loop. If no cell was found the list is empty, and Restore
    // returns early on an empty list.
    _tutorialService->PreserveCellOriginalStates(std::move(found));
}

// Puts the saved cells back in the order they were saved. It reads the saved states without
// clearing them.
void SetCellsOverrideStepController::Restore() {
    const auto& preserved = _tutorialService->GetPreservedCellOriginalStates();
    if (!preserved || preserved->empty()) return;
    // A copy: restoring items publishes, and a listener may start the next override.
    const std::vector<MergeField::MergeFieldCellSaveData> cells = *preserved;
    for (const MergeField::MergeFieldCellSaveData& saved : cells) {
        HexCell* cell = CellAt(saved.offset);
        if (!cell) {
            LogMissingCell(saved.offset);
            continue;
        }
        // Removes whatever the cell holds now, which need not be the item that Override placed
        // there.
        RemoveItemOf(*cell);
        // The save holds the state in another type, hence the cast. State and block are set before
        // the item is created, in the same order as in Override.
        cell->stateReactive(static_cast<ECellState>(saved.state));
        cell->isLvlBlockedReactive(saved.isLvlBlocked);
        // No saved item means the cell was empty at the time of the snapshot, so it stays empty.
        if (!saved.itemState) continue;
        _fieldService->CreateFieldItemFromState(*saved.itemState, cell);
        // Published after the item is in place, so listeners see the restored cell.
        _fieldService->mutableStreams().cellItemUpdateRx.OnNext(cell);
    }
}

} // namespace Orchardy::Scripts::Story::StepControllers
