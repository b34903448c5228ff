/*
 * Runs the tutorial steps played on the merge field and the pot, mortar and flask tools, one
 * coroutine per step. Small helpers look up cells, services and tools and throw when one is
 * absent, so a step that cannot be played ends in its catch block, not in a wait. Data about a
 * raised tool lives in the step's own coroutine frame, and the undo functions refer to it there.
 * Cells and tools are made usable only after the hint message has been awaited, so the order
 * highlight, message, interactive, wait matters.
 */
#include "story/tutorial/window/TutorialWindow.h"

#include "story/tutorial/field/InventoryBringToFrontHelperData.h"
#include "story/tutorial/field/TutorialCellMarkers.h"
#include "story/tutorial/field/TutorialToolRaising.h"

#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/ReactiveEx.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/task/WhenAny.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <stdexcept>

// The field and tool interactions of the tutorial window. Each marks cells or
// raises a tool, explains it, waits for the one action the step asks for and
// ends through ResetAndCloseInteraction. The waits on field and tool events
// end with the window too: a window that goes first has already passed its
// step, and nothing may touch it afterwards.
namespace Orchardy::Scripts::Story {

namespace {

using Markers = TutorialCellMarkers;
using Tools = MergeScreen::Tools::ILayerChangeable;
using FieldItemPtr = std::shared_ptr<MergeField::FieldItem>;

// These are compared for exact equality with the step's target() in
// DoMoveItemToInventoryInteraction, and a target equal to neither makes that step throw.
constexpr const char* kFlaskTool = "FlaskTool";
constexpr const char* kMortarTool = "MortarTool";
// The skip button stays hidden this long while the pot sinks in.
constexpr int kSkipButtonRevealMs = 2000;
// Time to see the item vanish into the tool before the window goes.
constexpr int kAfterMoveToToolMs = 500;

// An absent list becomes one shared empty list, so callers can hold a reference and test only its
// size. Pass an optional that outlives the result, because a present list is returned by reference
// to the optional's own content.
const std::vector<TutorialWindow::CellOffset>& CellsOf(const std::optional<std::vector<TutorialWindow::CellOffset>>& cells) {
    static const std::vector<TutorialWindow::CellOffset> none;
    return cells ? *cells : none;
}

// Nodes that a template may leave out are passed here directly; a null one is skipped.
void SetActive(platform::scene::Node* node, bool active) {
    if (node) node->SetActive(active);
}

Core::Bounds ToMessageTarget(const platform::Bounds& bounds) { return {bounds.center, bounds.extents}; }

// The finger points in the window's own plane, whatever depth the tool was lifted to;
// callers take it into the window's space.
platform::Vector3 CentreOf(const MergeScreen::Tools::IHasBounds* tool) {
    // Throwing sends the step to its catch block, where the raised tool is undone.
    if (!tool) throw std::runtime_error("TutorialWindow: the raised tool has no bounds");
    const platform::Vector3 centre = tool->GetBounds().center;
    return {centre.x, centre.y, 0};
}

// The bundle holds the address of the window's pristine store, so it is made afresh for each call
// and must not outlive the window.
TutorialToolRaising::Window RaisingOf(const TutorialWindow& window) {
    return {window.uiBlocker(), window.nonUiBlocker(), window.targetHighlightSortingLayer(),
            window.targetInteractableSortingOrder(), &window.pristineStore()};
}

// Makes the markers and fills bounds with the area the message is placed by, so it has to run
// before the message is shown. The returned colliders are what MakeCellsInteractable needs later.
// isVisual chooses only which of the window's two marker prefabs is used.
Markers::CellColliders HighlightCells(TutorialWindow& window, const std::vector<TutorialWindow::CellOffset>& cells,
                                      platform::Bounds& bounds, bool isVisual) {
    if (!window.templates()) throw std::runtime_error("TutorialWindow: no templates to make cell markers from");
    if (!window.cellHighlightersParent()) throw std::runtime_error("TutorialWindow: the template has no cell markers' parent");
    const std::string& key = isVisual ? window.cellVisualHighlightPrefab() : window.cellHighlightPrefab();
    return Markers::HighlightCells(*window.templates(), key, *window.cellHighlightersParent(), cells, bounds);
}

// Blocker, markers, message, then the usable cells.
task::Task<Markers::CellColliders> HighlightCellsWithMessage(TutorialWindow& window, float delay, bool isVisualCells,
                                                             bool everyCellUsable = false) {
    // The blocker goes up before the first co_await, so it is already there for the whole time the
    // message is being shown.
    SetActive(window.nonUiBlocker(), true);
    platform::Bounds bounds;
    Markers::CellColliders cells = HighlightCells(window, CellsOf(window.interactionData().cellsToHighlight), bounds, isVisualCells);
    co_await window.ShowHintMessage(ToMessageTarget(bounds), delay);
    const std::vector<TutorialWindow::CellOffset>& toInteract = CellsOf(window.interactionData().cellsToInteract);
    // Cells are opened only once the message has been awaited. With an empty list the markers stay
    // as they are and no cell is made usable.
    if (!toInteract.empty()) Markers::MakeCellsInteractable(cells, toInteract, everyCellUsable);
    co_return cells;
}

// Turns a step's cell offset into the live cell. A missing field or an offset with no cell throws,
// so callers can use the reference unchecked; offset (2, 3) without a cell gives "no cell at (2,
// 3)".
MergeField::HexCell& CellAt(const TutorialWindow& window, TutorialWindow::CellOffset offset) {
    const MergeField::IReadOnlyMergeFieldState* state = window.mergeFieldState();
    if (!state) throw std::runtime_error("TutorialWindow: no merge field to play on");
    MergeField::HexCell* cell = state->At(offset.first, offset.second);
    if (!cell) throw std::runtime_error(fmt::format("TutorialWindow: no cell at ({}, {})", offset.first, offset.second));
    return *cell;
}

MergeField::MergeFieldService& FieldService(const TutorialWindow& window) {
    if (!window.mergeFieldService()) throw std::runtime_error("TutorialWindow: no merge field service");
    return *window.mergeFieldService();
}

MergeScreen::PotTableInteraction& PotTable(const TutorialWindow& window) {
    if (!window.potTableInteraction()) throw std::runtime_error("TutorialWindow: no pot table interaction");
    return *window.potTableInteraction();
}

void SetTableRotation(const TutorialWindow& window, bool enabled) { PotTable(window).isTableRotationEnabled(enabled); }

template <class T>
void HighlightInventory(TutorialWindow& window, InventoryBringToFrontHelperData& ihhd) {
    // T picks the kind of tool that is raised. The call fills ihhd, whose targetGo and
    // targetBoundsProvider the steps read straight afterwards, so flags such as isUi and
    // isUseBlockers have to be set before it.
    TutorialToolRaising::HighlightInventory<T>(ihhd, window.FindInteractionTarget(), RaisingOf(window));
}

// The second half of raising a tool: steps call it after the message, on the same data that
// HighlightInventory filled.
void MakeInventoryInteractive(TutorialWindow& window, const InventoryBringToFrontHelperData& ihhd) {
    TutorialToolRaising::MakeInventoryInteractive(ihhd, RaisingOf(window), window.node());
}

// The pot's undo: table rotation back on, the pot where it was. The window's
// ResetAndCloseInteraction runs it only when the step asks for the undo.
std::function<void()> CleanPotHighlightMess(TutorialWindow& window, InventoryBringToFrontHelperData& phhd) {
    // Both captures are references, and phhd is a local of the step's coroutine. The function may
    // therefore run only while that coroutine's frame exists; the steps hand it over from inside
    // their own body or catch block.
    return [&window, &phhd] {
        SetTableRotation(window, true);
        phhd.Reset(window.pristineStore());
    };
}

// The undo for steps that must not touch the table's rotation: it only puts the tool back. It
// refers to the step's local data in the same way as CleanPotHighlightMess and has the same
// lifetime limit.
std::function<void()> ResetTool(TutorialWindow& window, InventoryBringToFrontHelperData& ihhd) {
    return [&window, &ihhd] { ihhd.Reset(window.pristineStore()); };
}

void TagTutorialItem(const FieldItemPtr& item) {
    // Cells may be empty when they are read, so a null item is passed over. A tag the item already
    // had is overwritten.
    if (item) item->tag = MergeField::FieldItemActions::kMortarTutorialTag;
}

// Waits until the cell holds an item; one it holds already counts at once.
task::Task<FieldItemPtr> UntilFilled(const MergeField::HexCell& cell, task::CancellationToken token) {
    return Core::ReactiveEx::UntilAsync<FieldItemPtr>(cell.itemRx(), [](const FieldItemPtr& item) { return item != nullptr; },
                                                      token);
}

// The end of the n-th production event from now.
task::Task<MergeField::ItemProducedData> UntilProduced(MergeField::MergeFieldService& service, int n,
                                                       task::CancellationToken token) {
    // The count is shared because the predicate goes on being called after this function has
    // returned, and copies of it must add to the same number. With n = 2 the first event raises it
    // to 1 and the wait goes on; the second raises it to 2 and ends it.
    auto seen = std::make_shared<int>(0);
    return Core::ReactiveEx::UntilAsync<MergeField::ItemProducedData>(
        service.streams().itemsProducedCommandRx, [seen, n](const MergeField::ItemProducedData&) { return ++*seen >= n; },
        token);
}

// Finds the brewing that belongs to this pot by comparing table positions, and the first match
// wins. The result is null when there is no pot service or nothing brews at that position. It is a
// plain pointer into the service's own collection, so the caller does not own it.
MergeScreen::Tools::PotionCraftEvent* BrewingOf(const TutorialWindow& window, const MergeScreen::Tools::PotView& pot) {
    if (!window.potTableService()) return nullptr;
    for (const auto& brewing : window.potTableService()->potionCraftEventsRx()) {
        // Both the brewing and its pot data may be null; such entries are skipped and the search
        // goes on.
        const auto potData = brewing ? brewing->potData() : nullptr;
        if (potData && potData->posIndex() == pot.posIndex()) return brewing.get();
    }
    return nullptr;
}

// Raises the tool of type T in interface mode, explains it and takes the
// first tap anywhere; the caller undoes and completes.
template <class T>
task::Task<void> HighlightToolUntilTap(TutorialWindow& window, InventoryBringToFrontHelperData& ihhd,
                                       const std::function<void()>& before) {
    // The mode is part of the data HighlightInventory receives, so it is set before the raise.
    ihhd.isUi = true;
    HighlightInventory<T>(window, ihhd);
    // The hook runs after the tool is raised and before the message is awaited, so its effect
    // holds while the player reads. An empty function is accepted; the mortar and flask steps pass
    // one.
    if (before) before();
    co_await window.ShowHintMessage(ToMessageTarget(ihhd.targetBoundsProvider->GetBounds()), TutorialWindow::_READ_MESSAGE_DELAY_SEC);
    MakeInventoryInteractive(window, ihhd);
    platform::ui::Button* tap = window.tapAnywhereButton();
    if (!tap) throw std::runtime_error("TutorialWindow: the template has no tap-anywhere button");
    // The button is switched on only after the message, so an earlier tap cannot end the step
    // through it.
    tap->node().SetActive(true);
    co_await Core::ReactiveEx::NextAsync(tap->OnClickAsObservable(), window.lifetimeToken());
}

} // namespace

// Marks the cells with everyCellUsable set, shows the drag and waits for a merge. No tool is
// raised, so there is nothing to undo and the failure path passes an empty function.
task::Task<void> TutorialWindow::DoMergeCellsInteraction() {
    try {
        co_await HighlightCellsWithMessage(*this, 0, false, true);
        RunMoveItemAnimation();
        // The first merge reported after this point ends the wait, whichever cells it joined; only
        // the position of its result is looked at afterwards.
        const MergeField::CellPair merged = co_await Core::ReactiveEx::NextAsync<MergeField::CellPair>(
            FieldService(*this).streams().cellItemsMergedRx, lifetimeToken());
        // The finger shows the first cell dragged onto the second, and the steps after it look for the
        // result on the second. A merge dragged the other way is still the merge the text asks for, so
        // the result is moved to where those steps expect it instead of leaving them pointing at nothing.
        const std::vector<CellOffset>& toInteract = CellsOf(interactionData().cellsToInteract);
        // A step that lists fewer than two cells names no place for the result, so the result
        // stays where it is.
        if (toInteract.size() >= 2 && merged.target) {
            MergeField::HexCell& expected = CellAt(*this, toInteract[1]);
            // With cells (0, 0) and (0, 1) listed, dragging the second onto the first leaves the
            // result on (0, 0); as (0, 1) is then empty, the result is moved there. When the
            // expected cell is occupied nothing moves, so no item is displaced.
            if (merged.target != &expected && !expected.hasItem()) {
                // The frame between the merge and the move keeps MoveItem from running inside the
                // merge's own notification.
                co_await task::NextFrame(lifetimeToken());
                FieldService(*this).MoveItem(*merged.target, expected);
            }
        }
        CloseAndComplete(true);
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (...) {
        FailInteraction(std::current_exception(), {});
    }
}

// The first listed cell is the generator and the others are the cells its items should land in.
// The step ends when all of those hold an item, or when the field has reported as many productions
// as there are cells.
task::Task<void> TutorialWindow::DoTapGeneratorInteraction() {
    try {
        SetActive(_nonUiBlocker, true);
        const std::vector<CellOffset>& toInteract = CellsOf(interactionData().cellsToInteract);
        // The size is converted to int before the subtraction, so an empty list gives -1 and does
        // not wrap to a huge number. A generator with three output cells gives n = 3.
        const int n = static_cast<int>(toInteract.size()) - 1;
        // With no cells, or with the generator alone, there is nothing to wait for. The step then
        // completes a frame later, before any marker is made.
        if (n < 1) {
            co_await task::NextFrame(lifetimeToken());
            CloseAndComplete(true);
            co_return;
        }
        const CellOffset generator = toInteract.front();
        platform::Bounds bounds;
        Markers::CellColliders cells = HighlightCells(*this, CellsOf(interactionData().cellsToHighlight), bounds, false);
        co_await ShowHintMessage(ToMessageTarget(bounds), 0);
        // Only the generator becomes usable, although every cell in cellsToHighlight has a marker.
        Markers::MakeCellsInteractable(cells, {generator});
        ShowTapAnimation(ToWindowSpace(CellWorldPosition(generator)));

        std::vector<task::Task<FieldItemPtr>> filled;
        // An output cell that is already filled completes its task at once, so only the empty ones
        // are really waited for.
        for (size_t i = 1; i < toInteract.size(); ++i) filled.push_back(UntilFilled(CellAt(*this, toInteract[i]), lifetimeToken()));
        task::Task<std::vector<FieldItemPtr>> allFilled = task::WhenAll(std::move(filled));
        task::Task<MergeField::ItemProducedData> produced = UntilProduced(FieldService(*this), n, lifetimeToken());
        // Either end is enough. If an item lands outside the listed cells, the filled condition
        // may never hold, but the n-th production still ends the step.
        co_await task::WhenAny(allFilled, produced);
        // The wait can come back when the window is already going; the step is then closed with
        // false, not true.
        CloseAndComplete(!lifetimeToken().IsCancellationRequested());
    } catch (const task::OperationCanceledException&) {
        co_return;
    } catch (...) {
        FailInteraction(std::current_exception(), {});
    }
}

// Waits for one particular item, the one on the first listed cell when the player's turn starts,
// to arrive on the second.
task::Task<void> TutorialWindow::DoMoveItemInteraction() {
    try {
        co_await HighlightCellsWithMessage(*this, 0, false);
        const std::vector<CellOffset>& toInteract = CellsOf(interactionData().cellsToInteract);
        // Indexes 0 and 1 are read below without further checks, so a shorter list has to stop
        // here.
        if (toInteract.size() < 2) throw std::runtime_error("TutorialWindow: a move needs a source and a destination cell");
        // Keeping the shared pointer holds on to this very item after it has left its cell, which
        // the comparison below depends on.
        const FieldItemPtr source = CellAt(*this, toInteract[0]).itemReactive();
        if (!source) {
            // Nothing left to move: either it already stands where the step wants it, or the step's
            // item is gone. Either way waiting would hold every input of the game, so the step ends.
            if (!CellAt(*this, toInteract[1]).hasItem()) {
                // Only the case where the destination is empty too is logged. An item already
                // standing there counts as the move being done.
                Core::DebugExtension::Log("TutorialWindow: the move's source cell is empty; the step ends");
            }
            co_await task::NextFrame(lifetimeToken());
            CloseAndComplete(true);
            co_return;
        }
        RunMoveItemAnimation();
        // The comparison is by identity, so another item put on the destination does not end the
        // step, even one of the same kind.
        auto holdsSource = [&source](const FieldItemPtr& item) { return item == source; };
        co_await Core::ReactiveEx::UntilAsync<FieldItemPtr>(CellAt(*this, toInteract[1]).itemRx(), holdsSource, lifetimeToken());
        CloseAndComplete(true);
    } catch (...) {
        FailInteraction(std::current_exception(), {});
    }
}

// Stops the table, raises the pot, marks the cells and waits for a selection on the pot table. The
// tool data is declared outside the try block so that the catch block can still undo a raise that
// failed partway.
task::Task<void> TutorialWindow::DoTapPotInteraction() {
    InventoryBringToFrontHelperData phhd;
    try {
        // The table stops before the pot is raised, so the bounds used for the finger below belong
        // to a pot that is not being carried round.
        SetTableRotation(*this, false);
        HighlightInventory<MergeScreen::Tools::PotView>(*this, phhd);
        co_await HighlightCellsWithMessage(*this, 0, false);
        MakeInventoryInteractive(*this, phhd);
        ShowTapAnimation(ToWindowSpace(CentreOf(phhd.targetBoundsProvider)));
        co_await Core::ReactiveEx::NextAsync(PotTable(*this).onSelected(), lifetimeToken());
        ResetAndCloseInteraction(CleanPotHighlightMess(*this, phhd));
    } catch (...) {
        FailInteraction(std::current_exception(), CleanPotHighlightMess(*this, phhd));
    }
}

// Teaches the skip of a running brew: raises the pot, pauses its brewing, reveals the skip button
// after a delay and waits for the click. The button belongs to the pot and not to this window, so
// it can disappear during any co_await and is checked again after each one that precedes its use.
task::Task<void> TutorialWindow::DoSkipPotTimeInteraction() {
    // This token ends with the window or by an explicit Cancel, and only the delay before the
    // button's reveal listens to it.
    task::CancellationTokenSource linked = task::CancellationTokenSource::CreateLinkedTokenSource(lifetimeToken(), task::CancellationToken::None());
    InventoryBringToFrontHelperData phhd;
    phhd.isUi = true;
    try {
        SetTableRotation(*this, false);
        HighlightInventory<MergeScreen::Tools::PotView>(*this, phhd);
        platform::Bounds cellBounds;
        HighlightCells(*this, CellsOf(interactionData().cellsToHighlight), cellBounds, false);
        auto* pot = phhd.targetGo->GetComponent<MergeScreen::Tools::PotView>();
        MergeScreen::Tools::PotionCraftEvent* brewing = BrewingOf(*this, *pot);
        // Without a brewing there is no time to skip. The step logs the problem, puts the pot back
        // and ends, since waiting for a click here would leave the player stuck.
        if (!brewing) {
            Core::DebugExtension::LogError("TutorialWindow: Can't find craft event for the pot");
            linked.Cancel();
            ResetAndCloseInteraction(CleanPotHighlightMess(*this, phhd));
            co_return;
        }
        // Never resumed by the tutorial: the skip the player is shown ends it.
        brewing->Pause();

        auto* dim = _uiBlocker ? _uiBlocker->GetComponentInChildren<platform::ui::Image>(true) : nullptr;
        const platform::Color dimColor = dim ? dim->color() : platform::Color{};
        // The dim is made fully transparent and its colour kept, so the pot is seen undimmed until
        // the button appears. A template without a dim image goes through the same steps with
        // these lines skipped.
        if (dim) dim->setColor({0, 0, 0, 0});
        SetActive(_nonUiBlocker, true);
        Node* skipNode = FindAndHighlightTarget(*phhd.targetGo, interactionData().targetToInteract);
        // The Ref tests false once the button has been destroyed, which a plain pointer could not
        // show.
        platform::scene::Ref<platform::ui::Button> skip(skipNode ? skipNode->GetComponent<platform::ui::Button>() : nullptr);
        if (!skip) throw std::runtime_error("TutorialWindow: Can't find the button " + interactionData().targetToInteract + " in the pot");
        skip->node().SetActive(false);
        co_await task::Delay(kSkipButtonRevealMs, linked.Token());
        if (!skip) throw std::runtime_error("TutorialWindow: the pot's skip button went");
        skip->node().SetActive(true);
        // The blockers change over here: the dim gets its colour back just as the non-interface
        // blocker, which held input during the delay, goes down.
        if (dim) dim->setColor(dimColor);
        SetActive(_nonUiBlocker, false);

        // The message keeps clear of the button it asks for as well as of the pot.
        platform::Bounds target = phhd.targetBoundsProvider->GetBounds();
        if (auto* rect = skip->node().GetComponent<platform::ui::RectTransform>()) {
            const platform::Rect at = Core::RectTransformUtils::GetWorldRect(*rect);
            // A quarter of the button's height of air around it, so the panel does not touch it.
            const float air = at.height / 4;
            // A button rect at (10, 20), 8 wide and 4 high, has air = 1, so the bounds grow to
            // take in (9, 19) here and (19, 25) on the next line. Using the target's own z keeps
            // its depth unchanged.
            target.Encapsulate(platform::Vector3{at.x - air, at.y - air, target.center.z});
            target.Encapsulate(platform::Vector3{at.x + at.width + air, at.y + at.height + air, target.center.z});
        }
        co_await ShowHintMessage(ToMessageTarget(target), _READ_MESSAGE_DELAY_SEC);
        MakeInventoryInteractive(*this, phhd);
        if (!skip) throw std::runtime_error("TutorialWindow: the pot's skip button went");
        auto* skipRect = skip->node().GetComponent<platform::ui::RectTransform>();
        if (skipRect) {
            const platform::Rect at = Core::RectTransformUtils::GetWorldRect(*skipRect);
            // The finger goes to the middle of the button: the same rect at (10, 20), 8 by 4,
            // gives (14, 22).
            ShowTapAnimation(ToWindowSpace({at.x + at.width / 2, at.y + at.height / 2, 0}));
        }
        try {
            co_await Core::ReactiveEx::NextAsync(skip->OnClickAsObservable(), lifetimeToken());
        } catch (const task::OperationCanceledException&) {
            // A window closing during this last wait leaves quietly from here and does not reach
            // the outer catch block, so no undo is handed over.
            co_return;
        }
        linked.Cancel();
        ResetAndCloseInteraction(CleanPotHighlightMess(*this, phhd));
    } catch (...) {
        linked.Cancel();
        FailInteraction(std::current_exception(), CleanPotHighlightMess(*this, phhd));
    }
}

// The data is a local of this coroutine and not of the helper, because it has to survive the
// helper's waits and still be there for the undo.
task::Task<void> TutorialWindow::DoMortarHighlight() {
    InventoryBringToFrontHelperData ihhd;
    try {
        co_await HighlightToolUntilTap<MergeScreen::Tools::MortarView>(*this, ihhd, {});
        ResetAndCloseInteraction(ResetTool(*this, ihhd));
    } catch (...) {
        FailInteraction(std::current_exception(), ResetTool(*this, ihhd));
    }
}

task::Task<void> TutorialWindow::DoPotHighlight() {
    InventoryBringToFrontHelperData ihhd;
    // Before: the table holds still while the player looks; after the undo it turns again.
    const std::function<void()> undo = [this, &ihhd] {
        ihhd.Reset(pristineStore());
        SetTableRotation(*this, true);
    };
    try {
        // The table is stopped through the hook, after the raise. Should the raise itself throw,
        // the undo turns rotation on anyway.
        co_await HighlightToolUntilTap<MergeScreen::Tools::PotView>(*this, ihhd, [this] { SetTableRotation(*this, false); });
        ResetAndCloseInteraction(undo);
    } catch (...) {
        FailInteraction(std::current_exception(), undo);
    }
}

task::Task<void> TutorialWindow::DoFlaskHighlight() {
    InventoryBringToFrontHelperData ihhd;
    try {
        co_await HighlightToolUntilTap<MergeScreen::Tools::FlaskView>(*this, ihhd, {});
        ResetAndCloseInteraction(ResetTool(*this, ihhd));
    } catch (...) {
        FailInteraction(std::current_exception(), ResetTool(*this, ihhd));
    }
}

// Raises the flask and waits for its trigger. The finger is placed by hand with its own particle
// effect, and either may be absent from the template without stopping the step.
task::Task<void> TutorialWindow::DoOpenFlaskInteraction() {
    InventoryBringToFrontHelperData ihhd;
    try {
        SetActive(_nonUiBlocker, true);
        // Left off by design: the table stays still until a pot step that resets turns it on.
        SetTableRotation(*this, false);
        HighlightInventory<MergeScreen::Tools::FlaskView>(*this, ihhd);
        co_await ShowHintMessage(ToMessageTarget(ihhd.targetBoundsProvider->GetBounds()), 0);
        MakeInventoryInteractive(*this, ihhd);
        if (_indexFinger) {
            _indexFinger->node().SetActive(true);
            _indexFinger->node().setPosition(ToWindowSpace(CentreOf(ihhd.targetBoundsProvider)));
        }
        if (_indexFingerTrippleTapVfx) {
            _indexFingerTrippleTapVfx->node().SetActive(true);
            _indexFingerTrippleTapVfx->Play();
        }
        if (!_flaskInteraction) throw std::runtime_error("TutorialWindow: no flask interaction");
        co_await Core::ReactiveEx::NextAsync(_flaskInteraction->onTrigger(), lifetimeToken());
        ResetAndCloseInteraction(ResetTool(*this, ihhd));
    } catch (...) {
        FailInteraction(std::current_exception(), ResetTool(*this, ihhd));
    }
}

task::Task<void> TutorialWindow::DoMoveItemToInventoryInteraction() {
    InventoryBringToFrontHelperData ihhd;
    // Set before the raise, which receives this data. HighlightCellsWithMessage has already
    // switched the non-interface blocker on by then.
    ihhd.isUseBlockers = false;
    try {
        co_await HighlightCellsWithMessage(*this, 0, true);
        // The target's name decides which tool is raised. An unknown name throws, and the catch
        // block then resets and reports.
        const std::string& target = interactionData().target();
        if (target == kFlaskTool) HighlightInventory<MergeScreen::Tools::FlaskView>(*this, ihhd);
        else if (target == kMortarTool) HighlightInventory<MergeScreen::Tools::MortarView>(*this, ihhd);
        else throw std::runtime_error("TutorialWindow: Unknown inventory type " + target);
        MakeInventoryInteractive(*this, ihhd);

        const std::vector<CellOffset>& toInteract = CellsOf(interactionData().cellsToInteract);
        if (toInteract.empty()) throw std::runtime_error("TutorialWindow: a move to a tool needs a source cell");
        RunMoveItemToTargetAnimation(CentreOf(ihhd.targetBoundsProvider));
        MergeField::HexCell& sourceCell = CellAt(*this, toInteract.front());
        const FieldItemPtr source = sourceCell.itemReactive();
        const std::vector<std::string>& expected = interactionData().expectedItemsToPlayStep;
        // Only the first expected id counts. With "a" and "b" expected, a source cell holding "b"
        // ends the step at once, as does an empty cell or an empty list.
        if (!source || expected.empty() || source->descriptor().id != expected.front()) {
            ResetAndCloseInteraction(ResetTool(*this, ihhd));
            co_await task::NextFrame(lifetimeToken());
            co_return;
        }
        // The tools take a tagged item whatever it is, so the lesson cannot be refused.
        TagTutorialItem(source);
        for (const CellOffset& offset : CellsOf(interactionData().cellsToHighlight))
            TagTutorialItem(CellAt(*this, offset).itemReactive());
        // The wait ends as soon as the cell holds anything else, be it nothing or another item. As
        // source keeps the old item alive, a new one cannot share its address and be mistaken for
        // it.
        auto notSource = [&source](const FieldItemPtr& item) { return item != source; };
        co_await Core::ReactiveEx::UntilAsync<FieldItemPtr>(sourceCell.itemRx(), notSource, lifetimeToken());
        // If the move left another item on the source cell, that one is tagged as well; an empty
        // cell changes nothing.
        TagTutorialItem(sourceCell.itemReactive());
        SetActive(_indexFinger ? &_indexFinger->node() : nullptr, false);
        co_await task::Delay(kAfterMoveToToolMs, lifetimeToken());
        co_await task::NextFrame(lifetimeToken());
        ResetAndCloseInteraction(ResetTool(*this, ihhd));
    } catch (...) {
        FailInteraction(std::current_exception(), ResetTool(*this, ihhd));
    }
}

} // namespace Orchardy::Scripts::Story
