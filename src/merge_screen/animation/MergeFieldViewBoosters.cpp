/*
 * Drives booster mode on the merge field, the reveal of newly unlocked generators and the
 * unlocking of the mortar and flask. A booster tap raises the booster and its targets and records
 * what it changed; a field service stream later reports the outcome, and the matching handler
 * swaps views, awaits the animator's sequence and undoes the tap's changes from that record.
 * Generator reveals and tool unlocks go through the event orchestrator when there is one,
 * otherwise they start at once. All the animated flows run inside one scope that blocks input.
 * Queued and resumed work checks a weak liveness token before it touches members again.
 */
#include "merge_screen/animation/MergeFieldViewBoosters.h"

#include "merge_screen/animation/IMergeFieldViewHost.h"
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/IToolViews.h"
#include "merge_screen/views/BoostersScreenTintView.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/RenderingConfig.h"

#include "core/extensions/TweenExtensions.h"
#include "core/input/IInteractionBlockerService.h"
#include "data/static_data/StaticDataServiceExtensions.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_field/service/MergeFieldStreams.h"
#include "orders/windows/GeneratorUpgradeWindowData.h"
#include "story/service/IStoryService.h"
#include "core/reporting/ReactiveEx.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/input/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/view/SpriteRenderer.h"

#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;
using Flow::Events::EGameEventType;
using platform::scene::Ref;
using Tools::EToolLockState;

namespace {

// A sequence the view's end stops; its own death (the booster view went) lets the flow finish.
task::Task<void> AwaitSequence(platform::tween::Sequence sequence, task::CancellationToken ct) {
    try {
        co_await Core::TweenExtensions::AsTask(sequence, ct, false);
    } catch (const task::OperationCanceledException&) {
        // The same exception type reports two cases, so the token tells them apart. With the token
        // cancelled the exception leaves the calling body, and the steps after its wait do not
        // run; otherwise it is swallowed and those steps go on to release views and leave booster
        // mode.
        if (ct.IsCancellationRequested()) throw;
    }
}

// Drops the key of the closed window, so that callers can hold a plain task with no result.
task::Task<void> UntilClosed(task::Task<std::type_index> closed) { co_await closed; }

// The state is a set of bit flags, so this masks out one of them instead of comparing for
// equality. A state that has further bits set beside Unlocked still counts as unlocked.
bool HasUnlocked(MergeField::EItemState state) {
    return (static_cast<int32_t>(state) & static_cast<int32_t>(MergeField::EItemState::Unlocked)) != 0;
}

} // namespace

// The six collaborators checked here are used later without a null check. The others, such as the
// tint view, the orchestrator or the window service, may be absent, and the code that uses them
// tests for that.
MergeFieldViewBoosters::MergeFieldViewBoosters(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (!_d.host || !_d.fieldService || !_d.fieldState || !_d.animator || !_d.renderingConfig || !_d.staticData)
        throw std::invalid_argument("MergeFieldViewBoosters needs its field view, field service, state, animator, "
                                    "rendering config and static data");
}

// The stream handlers capture `this`, so the subscriptions end before any member is destroyed.
// Flows already waiting are not stopped by this; they rely on the liveness token.
MergeFieldViewBoosters::~MergeFieldViewBoosters() { _collector.Dispose(); }

// Subscribes the handlers, each holding a bare `this`. Call it once per object, since a second
// call would add a second set of subscriptions and every event would be handled twice.
void MergeFieldViewBoosters::Start() {
    const MergeField::MergeFieldStreams& streams = _d.fieldService->streams();
    _collector.Add(streams.itemSplitDoneRx.Subscribe(
        [this](const MergeField::SplitDoneData& data) { task::Forget(HandleItemSplitDone(data)); }));
    _collector.Add(streams.itemClonedRx.Subscribe(
        [this](const MergeField::ClonedData& data) { task::Forget(HandleItemCloned(data)); }));
    _collector.Add(streams.brewSkippedRx.Subscribe(
        [this](MergeField::HexCell* const& cell) { task::Forget(HandleBrewSkip(cell)); }));
    _collector.Add(streams.itemProgressStateChangeRx.Subscribe(
        [this](const MergeField::ItemProgressStateChangeData& change) { HandleItemProgressStateChange(change); }));
    // A tool's lock state is followed when both the inventory and that tool's view are present.
    if (_d.playerInventory && _d.mortarView)
        _collector.Add(_d.playerInventory->mortarLockStateRx().Subscribe(
            [this](const EToolLockState& state) { HandleMortarLockState(state); }));
    if (_d.playerInventory && _d.flaskView)
        _collector.Add(_d.playerInventory->flaskLockStateRx().Subscribe(
            [this](const EToolLockState& state) { HandleFlaskLockState(state); }));
}

// Raise and Lower are a pair: a view raised for a sequence or a reveal has to be lowered when it
// ends, or it goes on drawing in the active layer.
void MergeFieldViewBoosters::Raise(ItemView& view) const { view.SetSortingLayer(_d.renderingConfig->activeItemLayerId); }
void MergeFieldViewBoosters::Lower(ItemView& view) const { view.SetSortingLayer(_d.renderingConfig->itemLayerId); }

// Runs `asyncEvent` with both input groups disabled under the name `source`, and enables them
// under the same name however the event ends. The source and the event are taken by value, so the
// coroutine keeps its own copies while it is suspended.
task::Task<void> MergeFieldViewBoosters::InteractionControlledScope(std::string source,
                                                                     std::function<task::Task<void>()> asyncEvent,
                                                                     bool isDontDisturb) {
    // Neither this object nor the blocker need outlive the wait: a quit takes
    // down the game's services before the tweens the wait hangs on.
    std::weak_ptr<Core::Input::IInteractionBlockerService> gate = _d.interactionBlocker;
    // Expires together with this object, so the code after the wait can tell whether members may
    // still be written.
    std::weak_ptr<int> alive = _alive;
    if (auto blocker = gate.lock()) {
        blocker->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, source);
        blocker->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, source);
    }
    if (isDontDisturb) _isInNoDisturbMode = true;
    // A failure is kept aside instead of leaving at once, because the input groups must be enabled
    // again first. It is rethrown as the last step, so the caller still sees it.
    std::exception_ptr failure;
    try {
        if (asyncEvent) co_await asyncEvent();
    } catch (...) {
        failure = std::current_exception();
    }
    // The blocker is locked afresh, as it may have gone during the wait. No strong reference is
    // held across the wait, so this flow does not prolong its life.
    if (auto blocker = gate.lock()) {
        blocker->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, source);
        blocker->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Enabled, source);
    }
    // The flag is a member, so it is cleared when the object is still there; the locals used
    // around it live in the coroutine frame.
    if (isDontDisturb && !alive.expired()) _isInNoDisturbMode = false;
    if (failure) std::rethrow_exception(failure);
}

// Enters booster mode and returns. The mode lasts until CleanAndHideBoosterView, which the split,
// clone and brew skip bodies call at their end. A null booster, or one that is not working,
// changes nothing.
void MergeFieldViewBoosters::OnBoosterTap(const std::shared_ptr<MergeField::BoosterFieldItem>& booster) {
    if (!booster || !booster->isWorking()) return;
    _d.fieldState->triggeredItem().SetValue(booster);
    if (BoostersScreenTintView* tint = _d.boostersScreenTintView) {
        tint->Show();
        tint->Setup(booster);
    }
    // The booster may have no cell, or its cell no view. The code below then carries on with a
    // null view, and without a cell it makes no portal for the booster.
    MergeField::HexCell* boosterCell = (*_d.fieldState)[booster->coordinates];
    ItemView* boosterView = boosterCell ? _d.host->Item(boosterCell->index()) : nullptr;
    if (boosterView) Raise(*boosterView);
    // The booster's own cell gets a portal with the no-interaction tag. Its sprite renderers are
    // switched off, so it draws nothing while its collider stays in place.
    if (BoostersScreenTintView* tint = _d.boostersScreenTintView; tint && boosterCell)
        if (platform::input::Collider2D* portal = tint->CreateCellPortal(*boosterCell, kNoCellInteractionTag))
            for (auto* renderer : portal->node().GetComponentsInChildren<platform::view::SpriteRenderer>(true))
                renderer->setEnabled(false);

    // Starts from an empty record, so that leaving the mode restores what this tap changed and
    // nothing from an earlier one.
    _boosterHelperData = {};
    const bool splitter = dynamic_cast<MergeField::SplitterBoosterFieldItem*>(booster.get()) != nullptr;
    const bool cloner = dynamic_cast<MergeField::ClonerBoosterFieldItem*>(booster.get()) != nullptr;
    if (splitter || cloner) {
        std::vector<MergeField::HexCell*> targets =
            _d.boosters ? _d.boosters->ResolveBoosterTargets(*booster) : std::vector<MergeField::HexCell*>{};
        // The booster goes in first, even when its view is null. That is harmless, because an
        // empty reference is skipped when the targets are lowered.
        _boosterHelperData.targetCells.emplace_back(boosterView);
        for (MergeField::HexCell* cell : targets) {
            ItemView* view = _d.host->Item(cell->index());
            // A target cell without a view is neither raised nor pinged, but it stays in `targets`
            // and so is still passed on for a portal.
            if (!view) continue;
            _boosterHelperData.targetCells.emplace_back(view);
            Raise(*view);
            _d.animator->PingBoosterTarget(*view);
        }
        if (_d.boostersScreenTintView)
            _d.boostersScreenTintView->CreateCellPortals({targets.begin(), targets.end()}, kOnlySelectCellInteractionTag);
    } else if (dynamic_cast<MergeField::BrewSkipperBoosterFieldItem*>(booster.get())) {
        _boosterHelperData.targetCells.emplace_back(boosterView);
        if (Tools::IPotTableRenderer* table = _d.potTableRenderer) {
            // The call hands back the previous sorting, which is kept along with the table's
            // position so that both can be put back on leaving the mode.
            _boosterHelperData.originalSorting =
                table->SetSortingLayer(_d.renderingConfig->activeItemLayer, kPotTableOrderOffset);
            platform::scene::Node& node = table->transform();
            const platform::Vector3 position = node.position();
            _boosterHelperData.potTableOriginalPosition = position;
            // The table keeps its x and y and moves to 0.01 below the tint's z: with the tint at z
            // 2 it goes to 1.99. Without a tint its own z is the base.
            const float tintZ = _d.boostersScreenTintView ? _d.boostersScreenTintView->node().position().z : position.z;
            node.setPosition({position.x, position.y, tintZ - 0.01f});
        }
    }
    // The flag is set before Deselect, so whatever reacts to the deselection and reads the flag
    // already finds it on.
    _isInNoDisturbMode = true;
    _d.fieldService->Deselect();
}

// Undoes what OnBoosterTap set up. The list is emptied and the saved values are reset as they are
// used, so a second call restores no sorting or position again.
void MergeFieldViewBoosters::CleanAndHideBoosterView() {
    if (BoostersScreenTintView* tint = _d.boostersScreenTintView) {
        tint->RemovePortals();
        tint->Hide();
    }
    _d.fieldState->triggeredItem().SetValue(nullptr);
    // The entries are references that turn null when a view is destroyed, so views that died
    // during the mode are skipped.
    for (const Ref<ItemView>& view : _boosterHelperData.targetCells)
        if (ItemView* alive = view.get()) Lower(*alive);
    _boosterHelperData.targetCells.clear();
    // The saved value is dropped even when there is no table to give it to, so it cannot leak into
    // a later booster.
    if (_boosterHelperData.originalSorting) {
        if (_d.potTableRenderer) _d.potTableRenderer->SetSortingLayer(*_boosterHelperData.originalSorting);
        _boosterHelperData.originalSorting.reset();
    }
    if (_boosterHelperData.potTableOriginalPosition) {
        if (_d.potTableRenderer) _d.potTableRenderer->transform().setPosition(*_boosterHelperData.potTableOriginalPosition);
        _boosterHelperData.potTableOriginalPosition.reset();
    }
    _isInNoDisturbMode = false;
}

// Released views go back to the field view's pool and may serve another item at
// once, so leaving booster mode must no longer touch them.
void MergeFieldViewBoosters::Release(ItemView* view) {
    if (!view) return;
    // The entry is erased before the view is handed back. Otherwise the later clean-up would
    // change the layer of a view that might already show another item.
    std::erase_if(_boosterHelperData.targetCells, [view](const Ref<ItemView>& ref) { return ref.get() == view; });
    _d.host->RemoveItemView(view);
}

// Lowers and forgets the targets that were not chosen, while the two kept views stay raised for
// the sequence. With booster, A, B and C listed and B chosen, A and C are lowered and two entries
// remain. A destroyed view's entry is erased without a Lower; if a keep pointer is null as well,
// that entry stays, and the clean-up skips it.
void MergeFieldViewBoosters::DropOtherTargets(ItemView* keep0, ItemView* keep1) {
    auto& targets = _boosterHelperData.targetCells;
    std::erase_if(targets, [&](const Ref<ItemView>& ref) {
        ItemView* view = ref.get();
        if (view == keep0 || view == keep1) return false;
        if (view) Lower(*view);
        return true;
    });
}

// The slots follow the field at once; only the views' pictures wait for the sequence.
task::Task<void> MergeFieldViewBoosters::HandleItemSplitDone(MergeField::SplitDoneData data) {
    // The lambda copies the data and returns the body's task, so nothing in it refers to the
    // stream's argument once the handler is suspended.
    auto body = [this, data] { return SplitBody(data); };
    co_await InteractionControlledScope("HandleItemSplitDone", body, true);
}

// Swaps the booster and the split item for the two results. The slots change before the first
// wait; the old views are released after the sequence.
task::Task<void> MergeFieldViewBoosters::SplitBody(MergeField::SplitDoneData data) {
    const task::CancellationToken ct = _d.host->viewCancellation();
    if (_d.boostersScreenTintView) _d.boostersScreenTintView->RemovePortals();
    // With a cell missing there is nothing to animate, but booster mode must still end, or the
    // tint and the no-disturb flag would stay on.
    if (!data.splitterCell || !data.targetCell || !data.firstNewCell || !data.secondNewCell) {
        CleanAndHideBoosterView();
        co_return;
    }
    // Both old views leave their slots before the new ones are set, so the order also holds if a
    // new cell has the same index as one of them. They are held as references because any view may
    // be destroyed during the wait.
    Ref<ItemView> boosterView = _d.host->TakeItemViewAt(data.splitterCell->index());
    Ref<ItemView> splitView = _d.host->TakeItemViewAt(data.targetCell->index());
    DropOtherTargets(boosterView.get(), splitView.get());
    Ref<ItemView> view0 = _d.host->CreateItemView(data.firstNewCell->itemReactive());
    Ref<ItemView> view1 = _d.host->CreateItemView(data.secondNewCell->itemReactive());
    _d.host->SetItemViewAt(data.firstNewCell->index(), view0.get());
    _d.host->SetItemViewAt(data.secondNewCell->index(), view1.get());
    // The results are not in the target list, so the clean-up will not lower them; the loop after
    // the sequence does.
    if (ItemView* v = view0.get()) Raise(*v);
    if (ItemView* v = view1.get()) Raise(*v);

    // The sequence needs all four views. If one is missing it is skipped, and the code goes
    // straight to the final state.
    if (boosterView && splitView && view0 && view1) {
        auto sequence = _d.animator->SplitItem(*boosterView.get(), *splitView.get(), *view0.get(), *view1.get(),
                                               *data.firstNewCell, *data.secondNewCell);
        co_await AwaitSequence(sequence, ct);
    }
    Release(splitView.get());
    Release(boosterView.get());
    // Sets the end state directly, so the results are active and in the item layer even when the
    // sequence was skipped or broke off early.
    for (const Ref<ItemView>& result : {view0, view1})
        if (ItemView* v = result.get()) {
            v->node().SetActive(true);
            Lower(*v);
        }
    CleanAndHideBoosterView();
}

task::Task<void> MergeFieldViewBoosters::HandleItemCloned(MergeField::ClonedData data) {
    auto body = [this, data] { return CloneBody(data); };
    co_await InteractionControlledScope("HandleItemCloned", body, true);
}

// Works like SplitBody, except that the copied item stays on the field: its view is read from its
// slot, not taken, and the booster's is the one view released.
task::Task<void> MergeFieldViewBoosters::CloneBody(MergeField::ClonedData data) {
    const task::CancellationToken ct = _d.host->viewCancellation();
    if (_d.boostersScreenTintView) _d.boostersScreenTintView->RemovePortals();
    if (!data.clonerCell || !data.targetCell || !data.newCell) {
        CleanAndHideBoosterView();
        co_return;
    }
    Ref<ItemView> boosterView = _d.host->TakeItemViewAt(data.clonerCell->index());
    Ref<ItemView> clonedView = _d.host->Item(data.targetCell->index());
    DropOtherTargets(boosterView.get(), clonedView.get());
    Ref<ItemView> cloneView = _d.host->CreateItemView(data.newCell->itemReactive());
    _d.host->SetItemViewAt(data.newCell->index(), cloneView.get());
    if (ItemView* v = cloneView.get()) Raise(*v);

    if (boosterView && clonedView && cloneView) {
        // Static, so the reference bound below stays valid across the wait when there is no tint
        // to supply anchors.
        static const MergeFieldAnimator::Anchors kNoAnchors;
        const MergeFieldAnimator::Anchors& anchors =
            _d.boostersScreenTintView ? _d.boostersScreenTintView->anchors() : kNoAnchors;
        auto sequence = _d.animator->CloneItem(*boosterView.get(), *clonedView.get(), *data.targetCell,
                                               *cloneView.get(), *data.newCell, anchors);
        co_await AwaitSequence(sequence, ct);
    }
    Release(boosterView.get());
    // The copied item's view is usually still in the target list and is then lowered again by the
    // clean-up. Lower just sets a layer, so the repeat has no effect.
    for (const Ref<ItemView>& shown : {cloneView, clonedView})
        if (ItemView* v = shown.get()) {
            v->node().SetActive(true);
            Lower(*v);
        }
    CleanAndHideBoosterView();
}

// Null when there is no pot table or index source, or when the index is negative, which here means
// no active pot.
Tools::IPotView* MergeFieldViewBoosters::ActivePotView() const {
    if (!_d.potTableRenderer || !_d.activePotIndex) return nullptr;
    const int index = _d.activePotIndex();
    return index < 0 ? nullptr : _d.potTableRenderer->Item(index);
}

task::Task<void> MergeFieldViewBoosters::HandleBrewSkip(MergeField::HexCell* skipperCell) {
    // The body gets an index instead of the cell pointer, with -1 standing for a null cell.
    const int index = skipperCell ? skipperCell->index() : -1;
    auto body = [this, index] { return BrewSkipBody(index); };
    co_await InteractionControlledScope("HandleBrewSkip", body, true);
}

task::Task<void> MergeFieldViewBoosters::BrewSkipBody(int skipperIndex) {
    const task::CancellationToken ct = _d.host->viewCancellation();
    if (_d.boostersScreenTintView) _d.boostersScreenTintView->RemovePortals();
    // The booster's view is taken from its slot whether or not a pot is active. Without a pot the
    // sequence is skipped and the view is still released below.
    Ref<ItemView> boosterView = skipperIndex >= 0 ? _d.host->TakeItemViewAt(skipperIndex) : nullptr;
    Tools::IPotView* pot = ActivePotView();
    if (boosterView && pot) {
        auto sequence = _d.animator->ApplyBrewSkipper(*boosterView.get(), *pot);
        co_await AwaitSequence(sequence, ct);
    }
    Release(boosterView.get());
    CleanAndHideBoosterView();
}

void MergeFieldViewBoosters::HandleItemProgressStateChange(const MergeField::ItemProgressStateChangeData& change) {
    // Records the change from locked to unlocked. An item that was already unlocked and changes in
    // another flag is not added, so its generator gets no second reveal.
    if (!HasUnlocked(change.prevState) && HasUnlocked(change.newState)) _newButUnshownItems.insert(change.itemId);
}

// True for an item that was unlocked but not yet revealed, is of generator type and counts as a
// real generator in the static data. Asking does not use up the entry; the two reveal handlers
// erase it.
bool MergeFieldViewBoosters::IsNewGenerator(const MergeField::ItemDescriptor& descriptor) const {
    if (!_newButUnshownItems.contains(descriptor.id)) return false;
    if (descriptor.type != MergeField::EItemType::Generator) return false;
    const MergeField::GeneratorConfig* config = nullptr;
    return Data::StaticDataServiceExtensions::IsRealGenerator(*_d.staticData, descriptor, config);
}

void MergeFieldViewBoosters::EnqueueUpgradeEvent(std::function<task::Task<void>()> flow) {
    // The queue may reach the event after the field view is gone.
    std::weak_ptr<int> alive = _alive;
    // The liveness check runs when the activator is called, not when it is queued. `flow` captures
    // `this`, so once the object is gone a completed task is returned in its place.
    auto activator = [alive, flow = std::move(flow)] { return alive.expired() ? task::CompletedTask() : flow(); };
    if (_d.orchestrator) {
        _d.orchestrator->EnqueueEvent(EGameEventType::Window, std::move(activator), 0);
        return;
    }
    // Without the queue nothing else can be on screen: the reveal plays at once.
    task::Forget(activator());
}

// Splits the work in two: the slot gets its new view at once, while the reveal and the upgrade
// window wait for their turn in the queue.
void MergeFieldViewBoosters::HandleNewGeneratorMerged(const std::shared_ptr<MergeField::FieldItem>& targetItem,
                                                      const MergeField::HexCell& targetCell) {
    if (!targetItem) return;
    const int index = targetCell.index();
    // Taken out of the slot but not released: the old view stays on screen until MergedRevealBody
    // has played the reveal and removes it.
    Ref<ItemView> oldView = _d.host->TakeItemViewAt(index);
    Ref<ItemView> newView = _d.host->CreateItemView(targetItem);
    if (ItemView* created = newView.get()) {
        if (ItemView* old = oldView.get()) created->node().setPosition(old->node().position());
        Raise(*created);
        // Hidden in its slot until the reveal shows it.
        created->node().setLocalScale({0, 0, 0});
        _d.host->SetItemViewAt(index, created);
    }
    // The id is erased when the reveal is queued, not when it plays, so IsNewGenerator answers
    // false for it from here on.
    _newButUnshownItems.erase(targetItem->descriptor().id);
    const MergeField::ItemDescriptor descriptor = targetItem->descriptor();
    EnqueueUpgradeEvent([this, descriptor, oldView, newView] {
        auto before = [this, oldView, newView] { return MergedRevealBody(oldView, newView); };
        return PlayUpgradeGeneratorEvent("HandleNewGeneratorMerged", descriptor, before);
    });
}

// The reveal may start long after it was queued, so each view is looked up through its reference
// again, both at the start and after the wait. If the old view is gone, the reveal plays from the
// new view's own position.
task::Task<void> MergeFieldViewBoosters::MergedRevealBody(Ref<ItemView> oldView, Ref<ItemView> newView) {
    if (ItemView* created = newView.get()) {
        if (ItemView* old = oldView.get())
            co_await _d.animator->PlayNewGeneratorEffect(*old, *created);
        else
            co_await _d.animator->PlayNewGeneratorEffect(created->node().position(), *created);
    }
    if (ItemView* old = oldView.get()) _d.host->RemoveItemView(old);
    if (ItemView* created = newView.get()) {
        created->node().SetActive(true);
        Lower(*created);
    }
}

void MergeFieldViewBoosters::HandleNewGeneratorFromPendingReward(const MergeField::HexCell& targetCell,
                                                                 platform::Vector3 startPosition, ItemView& newView) {
    std::shared_ptr<MergeField::FieldItem> item = newView.data();
    if (!item) return;
    _newButUnshownItems.erase(item->descriptor().id);
    const MergeField::ItemDescriptor descriptor = item->descriptor();
    // The cell is kept by address until the queued reveal runs, so it must live at least that
    // long. The view is held as a reference, which turns null if it is destroyed first.
    const MergeField::HexCell* cell = &targetCell;
    Ref<ItemView> shown(&newView);
    EnqueueUpgradeEvent([this, descriptor, cell, startPosition, shown] {
        auto before = [this, cell, startPosition, shown] { return PendingRevealBody(cell, startPosition, shown); };
        return PlayUpgradeGeneratorEvent("HandleNewGeneratorFromPendingReward", descriptor, before);
    });
}

task::Task<void> MergeFieldViewBoosters::PendingRevealBody(const MergeField::HexCell* targetCell,
                                                           platform::Vector3 startPosition, Ref<ItemView> newView) {
    // The flight is awaited before the reveal starts. The view is checked anew at each step,
    // because FlyToCellAsync also ends when the view is destroyed on the way.
    if (ItemView* view = newView.get()) co_await _d.animator->FlyToCellAsync(*view, *targetCell);
    if (ItemView* view = newView.get()) co_await _d.animator->PlayNewGeneratorEffect(startPosition, *view);
    if (ItemView* view = newView.get()) Lower(*view);
}

task::Task<void> MergeFieldViewBoosters::PlayUpgradeGeneratorEvent(std::string source,
                                                                    MergeField::ItemDescriptor generatorDesc,
                                                                    std::function<task::Task<void>()> asyncEventBeforeWindow) {
    // Fetched before the wait, because the host cannot be reached through this object afterwards
    // if the object is gone.
    const task::CancellationToken ct = _d.host->viewCancellation();
    std::weak_ptr<int> alive = _alive;
    // The scope covers the reveal and ends before the window opens, since the player needs input
    // to use and close the window.
    co_await InteractionControlledScope(source, asyncEventBeforeWindow, true);
    if (alive.expired() || ct.IsCancellationRequested()) co_return;
    co_await ShowGeneratorUpgradeWindow(generatorDesc);
}

task::Task<void> MergeFieldViewBoosters::ShowGeneratorUpgradeWindow(const MergeField::ItemDescriptor& descriptor) {
    // The chapter is queued without waiting for it, and this happens even when there is no window
    // service.
    if (descriptor.id == kNewStoneGeneratorId && _d.storyService)
        task::Forget(_d.storyService->EnqueueChapter(kNewStoneGeneratorChapter, -1));
    Core::IWindowService* windows = _d.windowService;
    // The returned task is already finished, so the flow that queued the reveal ends and the
    // orchestrator can move on.
    if (!windows) return task::CompletedTask();
    const std::type_index key = Core::WindowKey<Orders::GeneratorUpgradeWindowData>();
    // Watching before the open, so a window that closes at once is not missed.
    task::Task<std::type_index> closed = Core::ReactiveEx::UntilAsync<std::type_index>(
        windows->onWindowCloseRx(), [key](const std::type_index& closedKey) { return closedKey == key; },
        _d.host->viewCancellation());
    // Opening is not awaited; the returned task finishes when a window with this key closes. The
    // wait is also tied to the field view's cancellation, so it does not outlast the view.
    task::Forget(windows->OpenFor(Orders::GeneratorUpgradeWindowData(descriptor), "unknown"));
    return UntilClosed(std::move(closed));
}

void MergeFieldViewBoosters::HandleMortarLockState(EToolLockState state) {
    Tools::IMortarView* mortar = _d.mortarView;
    if (!mortar) return;
    mortar->SetState(state);
    // The tool is hidden until its queued unlock event plays, where UnlockMortar shows it again
    // and has it appear. Unlocked, which that flow sets in the inventory at its end, starts the
    // idle.
    if (state == EToolLockState::ReadyToUnlock) {
        mortar->transform().SetActive(false);
        EnqueueToolUnlock(EGameEventType::MortarUnlock, [this] { return UnlockMortar(); }, kMortarChapter);
    } else if (state == EToolLockState::Unlocked) {
        mortar->Idle();
    }
}

// Same path as the mortar, but without an idle step for the unlocked state.
void MergeFieldViewBoosters::HandleFlaskLockState(EToolLockState state) {
    Tools::IFlaskView* flask = _d.flaskView;
    if (!flask) return;
    flask->SetState(state);
    if (state == EToolLockState::ReadyToUnlock) {
        flask->transform().SetActive(false);
        EnqueueToolUnlock(EGameEventType::FlaskUnlock, [this] { return UnlockFlask(); }, kFlaskChapter);
    }
}

void MergeFieldViewBoosters::EnqueueToolUnlock(EGameEventType type, std::function<task::Task<void>()> flow,
                                               const char* chapter) {
    std::weak_ptr<int> alive = _alive;
    auto unlock = [alive, flow = std::move(flow)] { return alive.expired() ? task::CompletedTask() : flow(); };
    if (_d.orchestrator) {
        auto request = _d.orchestrator->EnqueueEvent(type, std::move(unlock), -1);
        // The chapter follows the task of the queued request, so it is added after the unlock has
        // played. If the queue returns no request, no chapter is added.
        if (request) task::Forget(AwaitThenChapter(request->task(), chapter));
        return;
    }
    task::Forget(AwaitThenChapter(unlock(), chapter));
}

task::Task<void> MergeFieldViewBoosters::AwaitThenChapter(task::Task<void> unlock, std::string chapter) {
    // Copied before the wait, since members may not be read afterwards until the liveness check
    // has passed. If the unlock throws, the exception passes through and the chapter is not
    // queued.
    Story::IStoryService* story = _d.storyService;
    std::weak_ptr<int> alive = _alive;
    co_await unlock;
    if (alive.expired() || !story) co_return;
    task::Forget(story->EnqueueChapter(chapter, 0));
}

task::Task<void> MergeFieldViewBoosters::UnlockMortar() {
    // Locals instead of members, because this object may be gone after the wait. The view is used
    // unchecked: HandleMortarLockState queues this flow after it has found one.
    Tools::IMortarView* mortar = _d.mortarView;
    Tools::IPlayerInventoryService* inventory = _d.playerInventory;
    mortar->transform().SetActive(true);
    auto appear = [mortar] { return mortar->Appear(); };
    co_await InteractionControlledScope("UnlockMortar", appear, true);
    // Set after the appearance has finished, so the inventory does not report the tool as unlocked
    // while it is still animating.
    if (inventory) inventory->SetMortarLockState(EToolLockState::Unlocked);
}

task::Task<void> MergeFieldViewBoosters::UnlockFlask() {
    Tools::IFlaskView* flask = _d.flaskView;
    Tools::IPlayerInventoryService* inventory = _d.playerInventory;
    flask->transform().SetActive(true);
    auto appear = [flask] { return flask->Appear(); };
    co_await InteractionControlledScope("UnlockFlask", appear, true);
    // As with the mortar, an exception from the appearance skips this line and leaves the lock
    // state as it was.
    if (inventory) inventory->SetFlaskLockState(EToolLockState::Unlocked);
}

} // namespace Orchardy::Scripts::MergeScreen
