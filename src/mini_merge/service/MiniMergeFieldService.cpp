/*
 * Carries out taps, drops and spawns on the merge board, mostly by finding an item's cell, running
 * a command on it and passing the command's callback on to a stream. TriggerItem and
 * MoveCapturedItemToTargetCell choose between collecting, producing, selecting, merging and
 * swapping, and the other methods do the chosen work. Side products take a slower path: board
 * events only set _drainPending, and a later frame tick empties the queue. Initialize has to run
 * first for that path and for the focus watcher, since both live on its subscriptions.
 */
#include "mini_merge/service/MiniMergeFieldService.h"

#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItemState.h"
#include "mini_merge/commands/MiniMergeMergeCommand.h"
#include "mini_merge/commands/MiniMergeProduceCommand.h"
#include "mini_merge/commands/MiniMergeRemoveCommand.h"
#include "mini_merge/commands/MiniMergeSelectionCommands.h"
#include "mini_merge/commands/MiniMergeSwapCommand.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemResolution.h"
#include "mini_merge/model/IMiniMergeSideProductFallback.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "platform/core/Log.h"
#include "platform/rx/Timers.h"
#include "rewards/currency/IEnergyStorage.h"

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ECellState;
using MergeField::ECellStateExtensions;
using MergeField::EItemType;
using MergeField::HexCoordinates;
using platform::Log;
using EActionStatus = MiniMergeFieldService::EActionStatus;

MiniMergeFieldService::MiniMergeFieldService(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (!_d.fieldState || !_d.config || !_d.itemCreator || !_d.progress)
        throw std::logic_error("[MiniMergeFieldService] needs its field state, skin, item creator and progress service");
    // The defaults are static objects, so each pointer is built on an empty owner and frees
    // nothing when released. Later code can then call both hooks without a null check.
    if (!_d.collectValueSource)
        _d.collectValueSource = std::shared_ptr<IMiniMergeCollectValueSource>(std::shared_ptr<void>(), &MiniMergeNullCollectValueSource::instance());
    if (!_d.collectGate)
        _d.collectGate = std::shared_ptr<IMiniMergeCollectGate>(std::shared_ptr<void>(), &MiniMergeInstantCollectGate::instance());
}

MiniMergeFieldService::~MiniMergeFieldService() { Dispose(); }

const IReadOnlyMiniMergeFieldState& MiniMergeFieldService::fieldState() const { return *_d.fieldState; }

void MiniMergeFieldService::Initialize() {
    if (_isInitialised.Value()) return;
    SubscribeItemChanges();
    if (_d.sideProductQueue) SubscribeSideProductDrain();
    // Set last, so whoever reacts to the flag finds the watchers already subscribed. Dispose
    // leaves it set, and a later Initialize therefore subscribes nothing.
    _isInitialised.SetValue(true);
}

void MiniMergeFieldService::Dispose() { _subscriptions.Dispose(); }

// Looks the cell up by the item's own coordinates. The result can be null or a cell that now holds
// something else, which is why callers that depend on it compare itemReactive() with the item.
MiniMergeCell* MiniMergeFieldService::CellOf(const MiniMergeFieldItem& item) const { return (*_d.fieldState)[item.coordinates]; }

bool MiniMergeFieldService::IsOnOpenCell(const MiniMergeFieldItem& item, MiniMergeCell*& cell) const {
    cell = CellOf(item);
    return cell && ECellStateExtensions::IsOpen(cell->stateReactive());
}

// --- taps -------------------------------------------------------------------

EActionStatus MiniMergeFieldService::TriggerItem(const ItemPtr& item) {
    if (!item) return EActionStatus::None;
    const ItemPtr held = item; // the tap may empty the caller's handle
    _cellItemPinged.OnNext(held);
    const auto& descriptor = held->descriptor();
    MiniMergeCell* cell = nullptr;
    if (descriptor.type == EItemType::Currency) {
        // A currency item without a collect value, or on a cell that is not open, falls through to
        // plain selection at the end.
        if (_d.collectValueSource->GetCollectValue(descriptor.id) > 0 && IsOnOpenCell(*held, cell)) return RequestCollect(*cell, held);
    } else if (descriptor.type == EItemType::Generator) {
        return TryTriggerGenerator(held);
    } else {
        int level = 0;
        int points = 0;
        // The level must match exactly. With a rule of level 3 and 50 points, a level 3 item on an
        // open cell is removed for 50 points, while a level 2 item of that category is only
        // selected. This route does not ask the collect gate.
        if (_d.config->TryGetCollectRule(descriptor.categoryId, level, points) && descriptor.lvl == level && IsOnOpenCell(*held, cell))
            return CollectItem(*cell, held, points);
    }
    SelectItem(held, false);
    return EActionStatus::Success;
}

EActionStatus MiniMergeFieldService::GetGeneratorStatus(const ItemPtr& item, std::shared_ptr<MiniMergeGeneratorItem>& generator) const {
    generator = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(item);
    if (!generator) return EActionStatus::None;
    // The order of the checks decides which reason is reported: a generator with no charges on a
    // full board gives NoCharges, not NoSpace. Without an energy store only a cost of 0 or less
    // passes.
    if (generator->charges() < 1) return EActionStatus::NoCharges;
    if (!_d.fieldState->IsAnyCellEmptyAndOpen()) return EActionStatus::NoSpace;
    const int cost = generator->tuning().energyCostPerCharge;
    if (!(_d.energy ? _d.energy->IsEnough(cost) : cost <= 0)) return EActionStatus::NoEnergy;
    return EActionStatus::Success;
}

EActionStatus MiniMergeFieldService::TryTriggerGenerator(const ItemPtr& item) {
    std::shared_ptr<MiniMergeGeneratorItem> generator;
    EActionStatus status = GetGeneratorStatus(item, generator);
    if (status == EActionStatus::None) return status;
    if (status == EActionStatus::Success) status = ProduceWith(generator);
    // Refusals are announced as well as successes; only an item that is not a generator returned
    // earlier without a signal.
    _generatorTriggerStatus.OnNext({item, status});
    return status;
}

EActionStatus MiniMergeFieldService::ProduceWith(const std::shared_ptr<MiniMergeGeneratorItem>& generator) {
    if (!generator) return EActionStatus::None;
    auto command = std::make_shared<MiniMergeProduceCommand>(generator, *_d.itemCreator, _d.energy.get(), _d.random01);
    command->OnExecuted([this](HexCoordinates from, MiniMergeCell* cell) { _itemsProduced.OnNext({from, cell}); });
    command->Execute();
    // This method does not repeat the checks of GetGeneratorStatus, so the command's own result
    // decides. Recording after that keeps a command that produced nothing out of the history.
    if (!command->hasProduced()) return EActionStatus::None;
    Record(command);
    // A one-load generator leaves once spent; its owner frees it at teardown.
    if (generator->charges() == 0 && generator->tuning().cooldownSec == 0) {
        MiniMergeCell* cell = CellOf(*generator);
        // The cell is emptied only if it still holds this very generator. It is done directly
        // rather than through Remove, so no separate remove command enters a history.
        if (cell && cell->itemReactive() == generator) {
            cell->itemReactive(nullptr);
            _cellItemUpdate.OnNext(cell);
        }
    }
    return EActionStatus::Success;
}

// --- collect ----------------------------------------------------------------

EActionStatus MiniMergeFieldService::RequestCollect(MiniMergeCell& cell, const ItemPtr& item) {
    // A gate that approves later finds this frame gone: the result lives on the heap.
    auto result = std::make_shared<EActionStatus>(EActionStatus::Success);
    MiniMergeCell* target = &cell;
    const ItemPtr held = item;
    // An instant gate fills in the result before the return below; with a later approval the
    // caller has already received Success. The callback keeps the item alive but holds plain
    // pointers to the service and the cell, so both must still exist when it runs. It passes 0
    // because a currency item adds no progress points.
    _d.collectGate->RequestCollect(cell, held, [this, result, target, held] { *result = CollectItem(*target, held, 0); });
    return *result;
}

EActionStatus MiniMergeFieldService::CollectItem(MiniMergeCell& cell, const ItemPtr& item, int points) {
    // Repeated here because a delayed approval may arrive after the item has left the cell;
    // nothing is then removed, scored or announced.
    if (!item || cell.itemReactive() != item) return EActionStatus::None;
    const ItemPtr held = item;
    // Removal comes before the points and the announcement, so listeners to the collect see both
    // already done. Passing false keeps collects out of the player's Undo.
    Remove(held, false);
    _d.progress->AddPoints(points);
    _itemCollected.OnNext({&cell, held, points});
    return EActionStatus::Success;
}

void MiniMergeFieldService::Remove(const ItemPtr& item, bool isWriteToHistory) {
    if (!item) return;
    MiniMergeCell* cell = CellOf(*item);
    if (!cell) return;
    // The command receives the cell, not the item, so a caller must make sure that the item still
    // sits there, as CollectItem does. When asked for, the same command object enters both
    // histories.
    auto command = std::make_shared<MiniMergeRemoveCommand>(*cell, *_d.itemCreator, *_d.fieldState);
    command->OnExecuted([this](MiniMergeCell* changed) { _cellItemUpdate.OnNext(changed); });
    Record(command);
    if (isWriteToHistory) _playerHistory.Add(command);
    command->Execute();
}

// --- selection --------------------------------------------------------------

void MiniMergeFieldService::SelectItem(const ItemPtr& item, bool withPing) {
    if (_d.fieldState->selectedItem().Value() == item) return;
    if (withPing) _cellItemPinged.OnNext(item);
    auto command = std::make_shared<MiniMergeSelectCommand>(item, *_d.fieldState);
    command->Execute();
    Record(command);
}

void MiniMergeFieldService::FocusOnItem(const ItemPtr& item) {
    if (_d.fieldState->focusedItem().Value() == item) return;
    auto command = std::make_shared<MiniMergeFocusCommand>(item, *_d.fieldState);
    command->Execute();
    Record(command);
}

// Runs on a temporary and is not recorded, unlike selecting and focusing.
void MiniMergeFieldService::Deselect() { MiniMergeDeselectCommand(*_d.fieldState).Execute(); }

// --- drops ------------------------------------------------------------------

void MiniMergeFieldService::MoveCapturedItemToTargetCell(MiniMergeCell* targetCell) {
    const ItemPtr captured = _d.fieldState->capturedItem().Value();
    MiniMergeCell* source = captured ? CellOf(*captured) : nullptr;
    if (!source) return;
    if (targetCell && targetCell != source && targetCell->stateReactive() != ECellState::Blocked) {
        // Merging is tried before swapping, since two matching items would otherwise just trade
        // places.
        if (targetCell->hasItem() && _d.fieldState->CanMerge(source, targetCell)) {
            Merge(*source, *targetCell);
            return;
        }
        // A semi-blocked cell accepts a merge but no swap, so a drop there that cannot merge goes
        // back. An empty target also takes this branch, which makes the swap a plain move.
        if (targetCell->stateReactive() != ECellState::SemiBlocked) {
            auto command = std::make_shared<MiniMergeSwapCommand>(*source, *targetCell);
            command->OnExecuted([this](MiniMergeCell* a, MiniMergeCell* b) { _cellItemsSwapped.OnNext({a, b}); });
            Record(command);
            command->Execute();
            return;
        }
    }
    _cellItemReturned.OnNext(source);
}

// A chain without its next level is a content fault: the drop returns and the
// board keeps both items rather than losing them.
void MiniMergeFieldService::Merge(MiniMergeCell& source, MiniMergeCell& target) {
    const ItemPtr a = source.itemReactive();
    const ItemPtr b = target.itemReactive();
    const auto& descriptor = a->descriptor();
    // Checked before any command exists: two level 4 items need a level 5 in the same chain, and
    // without it neither cell is touched.
    if (!_d.itemCreator->TryResolveDescriptor(descriptor.categoryId, descriptor.lvl + 1)) {
        Log::Error("[MiniMergeFieldService] '{}' and '{}' cannot merge: no item of level {} in chain '{}' (config '{}', additional item "
                   "source included) — the item goes back to its cell.",
                   descriptor.id, b->descriptor().id, descriptor.lvl + 1, descriptor.categoryId, _d.config->name());
        _cellItemReturned.OnNext(&source);
        return;
    }
    auto command = std::make_shared<MiniMergeMergeCommand>(source, target, *_d.itemCreator, _d.sound.get(), _d.clipRandom);
    command->OnExecuted([this](MiniMergeCell* s, MiniMergeCell* t) { _cellItemsMerged.OnNext({s, t}); });
    command->OnResultCreated([this](const ItemPtr& result) { _itemMergedResult.OnNext(result); });
    Record(command);
    command->Execute();
    const ItemPtr result = target.itemReactive();
    // Queued side products may still name one of the merged items as their source. Left so, the
    // source test in DrainSideProducts would not find that item on its cell. The merge signal only
    // sets a flag and the drain waits for a tick, which leaves time to point them at the result
    // here.
    if (_d.sideProductQueue) _d.sideProductQueue->RepointSources(a.get(), b.get(), result);
    SelectItem(result, false);
}

// --- spawning ---------------------------------------------------------------

bool MiniMergeFieldService::TrySpawnItem(const std::string& itemId, std::optional<platform::Vector3> spawnOrigin,
                                         std::optional<HexCoordinates> spiralCenter) {
    if (!_d.itemCreator->TryResolveDescriptor(itemId)) {
        Log::Error("MiniMergeFieldService.TrySpawnItem: unknown item id '{}' in config '{}' — nothing spawned", itemId, _d.config->name());
        return false;
    }
    int index = -1;
    // A full board returns false without a log entry, unlike an unknown id, which is reported as
    // an error above.
    if (!_d.fieldState->GetEmptyCellSpiral(spiralCenter.value_or(_d.fieldState->defaultSpawnCenter()), index)) return false;
    MiniMergeCell* cell = (*_d.fieldState)[index];
    ItemPtr item;
    if (!_d.itemCreator->TryCreateItemAt(*cell, itemId, item)) return false;
    // Exactly one of the two streams fires. Side products come with an origin, so placing them
    // does not by itself request another drain.
    if (spawnOrigin) _itemSpawnedFromOrigin.OnNext({cell, *spawnOrigin});
    else _cellItemUpdate.OnNext(cell);
    return true;
}

void MiniMergeFieldService::ClearField(bool clearGenerators) {
    for (const auto& cell : _d.fieldState->cells()) {
        if (!cell) continue;
        const ECellState state = cell->stateReactive();
        // Blocked cells are opened before the item checks, so this also reaches empty cells and
        // those whose generator is kept.
        if (state == ECellState::SemiBlocked || state == ECellState::Blocked) cell->stateReactive(ECellState::Open);
        const ItemPtr item = cell->itemReactive();
        if (!item) continue;
        if (!clearGenerators && item->descriptor().type == EItemType::Generator) continue;
        Remove(item, false);
    }
}

void MiniMergeFieldService::HighlightItems(const std::string& itemId, bool includeProducerGenerators) {
    if (itemId.find_first_not_of(" \t\r\n") == std::string::npos) return;
    _itemHighlightRequested.OnNext({itemId, includeProducerGenerators});
}

MiniMergeFieldService::ItemPtr MiniMergeFieldService::CreateFieldItemFromState(const MergeField::FieldItemState& itemState,
                                                                               MiniMergeCell*& cell) {
    // The parameter works both ways: a null pointer is replaced by the chosen cell, so the caller
    // learns where the item went.
    if (!cell) cell = &_d.fieldState->GetFirstEmptyCell();
    return _d.itemCreator->CreateItemAt(*cell, itemState);
}

// --- watchers ---------------------------------------------------------------

void MiniMergeFieldService::SubscribeItemChanges() {
    std::vector<rx::Observable<rx::Pair<ItemPtr>>> changes;
    // Pairwise pairs each value with the one before it, so a cell's first value triggers nothing.
    // The cells are gathered once, here.
    for (const auto& cell : _d.fieldState->cells())
        if (cell) changes.push_back(cell->itemRx().Pairwise());
    rx::Observable<rx::Pair<ItemPtr>>::Merge(std::move(changes))
        .Subscribe([this](const rx::Pair<ItemPtr>& change) {
            // An emptied cell drops the focus if its former item had it. Any new item in a cell
            // instead clears the remembered removed item.
            if (!change.current) {
                if (change.previous && change.previous == _d.fieldState->focusedItem().Value()) Deselect();
                return;
            }
            _d.fieldState->removedItem().SetValue(nullptr);
        })
        .AddTo(_subscriptions);
}

void MiniMergeFieldService::SubscribeSideProductDrain() {
    auto signal = [this](auto&&...) { _drainPending = true; };
    _cellItemUpdate.AsObservable().Subscribe([signal](MiniMergeCell*) { signal(); }).AddTo(_subscriptions);
    _cellItemsMerged.AsObservable().Subscribe([signal](const CellPair&) { signal(); }).AddTo(_subscriptions);
    _d.sideProductQueue->enqueued().Subscribe([signal](rx::Unit) { signal(); }).AddTo(_subscriptions);
    // Starts as true so that products queued before the subscription are handled on the first
    // tick.
    _drainPending = true;
    rx::Observable<rx::Unit> tick = _d.frameTick ? *_d.frameTick : rx::Interval(0, rx::TimeMode::Unscaled).AsUnitObservable();
    tick.Subscribe([this](rx::Unit) {
            if (!_drainPending) return;
            // Cleared before draining, so an event raised during the drain sets it again and gets
            // its own pass on a later tick. Several events between two ticks share one pass.
            _drainPending = false;
            DrainSideProducts();
        })
        .AddTo(_subscriptions);
}

void MiniMergeFieldService::DrainSideProducts() {
    if (_d.sideProductQueue->isEmpty()) return;
    // The queue gets four callbacks: whether the source still sits on its cell, whether the id is
    // known, how to spawn it, and where to send it otherwise. The spawn starts at the source's
    // position and searches outwards from its coordinates, so a product lands near the item it
    // came from.
    _d.sideProductQueue->Drain(
        [this](const ItemPtr& source) {
            const MiniMergeCell* cell = CellOf(*source);
            return cell && cell->itemReactive() == source;
        },
        [this](const std::string& id) { return _d.itemCreator->TryResolveDescriptor(id) != nullptr; },
        [this](const std::string& id, const ItemPtr& source) {
            return TrySpawnItem(id, HexCoordinates::ToPosition(source->coordinates), source->coordinates);
        },
        [this](const std::string& id) { SendToFallback(id); });
}

void MiniMergeFieldService::SendToFallback(const std::string& itemId) {
    if (_d.sideProductFallback) {
        _d.sideProductFallback->Send(itemId);
        return;
    }
    Log::Error("[MiniMergeFieldService] side product '{}' lost its source and no IMiniMergeSideProductFallback is bound — dropped.", itemId);
}

} // namespace Orchardy::Scripts::MiniMerge
