/*
 * Restores saved items onto the field, turns drops into merges, swaps or returns, rolls for extra
 * items after a merge, and reports the results through `_streams`. A drop starts from the captured
 * item, whose coordinates give the source cell, and DropOnCell picks the outcome. Merges and swaps
 * run as command objects offered to the histories, while collecting an item or moving items to the
 * pot empties the cells directly. Subscriptions to the cells catch changes from either path and
 * keep focus and undo offers in step. Generator taps go to rules plugged in from outside.
 */
#include "merge_field/service/MergeFieldService.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/commands/DeselectCommand.h"
#include "merge_field/commands/FocusCommand.h"
#include "merge_field/commands/MergeCellItemsCommand.h"
#include "merge_field/commands/SavedItemRestorer.h"
#include "merge_field/commands/SelectCommand.h"
#include "merge_field/commands/SwapCellItemsCommand.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/service/IGeneratorRules.h"
#include "platform/core/Log.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/service/IPendingRewardService.h"
#include "core/reporting/DebugExtension.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

namespace {

// An empty id counts as blank, because all_of is true for an empty range. The unsigned char
// parameter matters: std::isspace is undefined for negative char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool IsOpenOrSpecial(const HexCell& cell) {
    return cell.stateReactive() == ECellState::Open || cell.stateReactive() == ECellState::Special;
}

} // namespace

MergeFieldService::MergeFieldService(Dependencies dependencies)
    : _itemCreator(std::move(dependencies.itemCreator)),
      _fieldState(std::move(dependencies.fieldState)),
      _currencyService(std::move(dependencies.currencyService)),
      _staticData(std::move(dependencies.staticDataService)),
      _config(std::move(dependencies.mergeFieldConfig)),
      _soundService(std::move(dependencies.soundService)),
      _itemDiscovery(std::move(dependencies.itemDiscovery)),
      _pendingRewards(std::move(dependencies.pendingRewards)),
      _broker(dependencies.broker),
      _currentDay(std::move(dependencies.currentDay)),
      _preparedOrderId(std::move(dependencies.preparedOrderId)),
      _random(dependencies.randomSeed)
#ifdef FENNWICK_DEV_TOOLS
      ,
      _isDevHistoryEnabled(dependencies.devHistoryLength > 0),
      _commandDevHistory(dependencies.devHistoryLength)
#endif
{
    // Checks the members, not `dependencies`, whose pointers the initialisers have already moved
    // out. A missing reward stack or discovery service is no error: the steps that need it are
    // skipped.
    if (!_itemCreator || !_fieldState || !_currencyService || !_staticData || !_config)
        throw std::invalid_argument("MergeFieldService: item creator, field state, currencies, static data and field config are required");
    _itemCreator->SetEnergySpendModeSource(&_energySpendMode);
}

// The subscribed lambdas capture `this`, so they are cut off before the members they use are
// destroyed.
MergeFieldService::~MergeFieldService() { _subscriptions.Dispose(); }

const IReadOnlyMergeFieldState& MergeFieldService::fieldState() const { return *_fieldState; }

// ---- Life cycle -------------------------------------------------------------

void MergeFieldService::Initialize() {
    // Restoring comes before subscribing, so loaded items do not reach OnCellItemChanged as
    // landings. The initialised flag is raised last, when both are done.
    RestoreLoadedItems();
    SubscribeToCellItems();
    _fieldState->onCellDataReloadedRx().Subscribe([this](const rx::Unit&) { ReapplyGeneratorTimers(); }).AddTo(_subscriptions);
    if (_itemDiscovery)
        _itemDiscovery->onItemStateChangeRx()
            .Subscribe([this](const ItemProgressStateChangeData& change) { _streams.itemProgressStateChangeRx.OnNext(change); })
            .AddTo(_subscriptions);
    _isInitialised.SetValue(true);
}

void MergeFieldService::Dispose() {
    _subscriptions.Dispose();
    _streams.itemHighlightRequestedRx.OnCompleted();
    _streams.itemCollectRequestedRx.OnCompleted();
}

void MergeFieldService::RestoreLoadedItems() {
    const auto [width, height] = _fieldState->cellCount();
    for (const auto& [offset, record] : _fieldState->cellsLoadedData()) {
        if (record.state == static_cast<int32_t>(ECellState::Removed) || !record.itemState) continue;
        const auto [column, row] = offset;
        // A saved position can lie outside the present grid: with a width of 7, column 7 fails
        // `column < width`. Such an item is passed on with a null cell, which makes
        // CreateFieldItemFromState look for another place.
        const bool inGrid = column >= 0 && row >= 0 && column < width && row < height;
        CreateFieldItemFromState(*record.itemState, inGrid ? _fieldState->At(column, row) : nullptr);
    }
}

std::shared_ptr<FieldItem> MergeFieldService::CreateFieldItemFromState(const FieldItemState& itemState, HexCell* cell) {
    // The given cell is a preference: if it is null or occupied, the first empty one is used. An
    // item relocated early may take the place of a later record, whose item is then relocated in
    // turn.
    if (!cell || cell->hasItem()) cell = _fieldState->TryGetFirstEmptyCell();
    if (!cell) {
        // A full board after a layout change: the item waits for room instead of being lost.
        if (_pendingRewards) _pendingRewards->AddReward(Rewards::PendingRewardData(itemState.itemId, 1, Rewards::ERewardType::General));
        Core::DebugExtension::ReportErrorAsException("[MergeFieldService] No room for saved item " + itemState.itemId +
                                                   "; it waits with the pending rewards");
        return nullptr;
    }
    // Bubbles are restored through BubbleItem so that the watcher hears of them as it does of new
    // ones. A watcher set after Initialize misses the restored ones.
    auto item = SavedItemRestorer::Restore(*_itemCreator, *cell, itemState,
                                           [this](FieldItem& restored, int32_t seconds) { BubbleItem(restored, seconds); });
    // The test looks at the cell where the item really landed, not the one it was saved in, and
    // Sleep follows the restore.
    if (auto* generator = dynamic_cast<GeneratorFieldItem*>(item.get()); generator && !IsOpenOrSpecial(*cell))
        generator->Sleep();
    return item;
}

void MergeFieldService::SubscribeToCellItems() {
    for (const auto& cell : _fieldState->cells()) {
        if (!cell) continue;
        // Each cell remembers its last item, seeded with what stands there now, because the stream
        // delivers the new value without the old one.
        auto previous = std::make_shared<std::shared_ptr<FieldItem>>(cell->itemReactive());
        bool first = true;
        cell->itemRx()
            .Subscribe([this, previous, first](const std::shared_ptr<FieldItem>& current) mutable {
                // The stream starts with the item already standing there: no change.
                if (first) {
                    first = false;
                    return;
                }
                // The remembered item is updated before the handler runs, so a change to the same
                // cell from inside the handler is compared with the right one.
                auto before = std::exchange(*previous, current);
                OnCellItemChanged(before, current);
            })
            .AddTo(_subscriptions);
    }
}

// Tells departures from landings. An item replaced by null leads to Deselect, but only if it held
// the focus; null to null does nothing. An item arriving in the cell, also in place of another,
// withdraws the four undo offers.
void MergeFieldService::OnCellItemChanged(const std::shared_ptr<FieldItem>& previous,
                                          const std::shared_ptr<FieldItem>& current) {
    if (previous && !current) {
        if (previous == _fieldState->focusedItem().Value()) Deselect();
        return;
    }
    if (!current) return;
    // Any landing ends the info box's undo offer.
    _fieldState->soldItem().SetValue(nullptr);
    _fieldState->removedItem().SetValue(nullptr);
    _fieldState->fedToFlaskItem().SetValue(nullptr);
    _fieldState->grindedItem().SetValue(nullptr);
}

// Runs when cell data is loaded again. Saved cooldowns go to generators already standing on the
// field, matched by position; no item is created or moved. Records saved as neither Open nor
// Special are passed over.
void MergeFieldService::ReapplyGeneratorTimers() {
    const auto [width, height] = _fieldState->cellCount();
    for (const auto& [offset, record] : _fieldState->cellsLoadedData()) {
        if (!record.itemState) continue;
        if (record.state != static_cast<int32_t>(ECellState::Open) && record.state != static_cast<int32_t>(ECellState::Special)) continue;
        const auto [column, row] = offset;
        if (column < 0 || row < 0 || column >= width || row >= height) continue;
        HexCell* cell = _fieldState->At(column, row);
        if (!cell) continue;
        if (auto* generator = dynamic_cast<GeneratorFieldItem*>(cell->itemReactive().get()))
            generator->SetCooldowns(*record.itemState);
    }
}

// ---- Generators (rules plugged in by production) ----------------------------

EActionStatus MergeFieldService::TryTriggerGenerator(const std::shared_ptr<FieldItem>& item) {
    if (!_generatorRules) {
        platform::Log::Warning("[MergeFieldService] No production rules plugged in; generator tap ignored");
        return EActionStatus::None;
    }
    return _generatorRules->TryTriggerGenerator(item);
}

// `generator` is an answer of its own: null means the item is no generator. Without plugged-in
// rules it is set while the status is still None, so the status alone does not tell the two cases
// apart.
EActionStatus MergeFieldService::GetGeneratorStatus(const std::shared_ptr<FieldItem>& item,
                                                    GeneratorFieldItem*& generator) {
    generator = dynamic_cast<GeneratorFieldItem*>(item.get());
    if (!generator) return EActionStatus::None;
    if (!_generatorRules) {
        platform::Log::Warning("[MergeFieldService] No production rules plugged in; generator status unknown");
        return EActionStatus::None;
    }
    return _generatorRules->GetGeneratorStatus(item, generator);
}

// ---- Requests ---------------------------------------------------------------

void MergeFieldService::HighlightItems(const std::string& itemId, bool includeProducerGenerators) {
    if (IsBlank(itemId)) return;
    _streams.itemHighlightRequestedRx.OnNext({itemId, includeProducerGenerators});
}

void MergeFieldService::CollectItem(std::shared_ptr<FieldItem> item, platform::Rect target,
                                    std::function<void()> onCollected) {
    // The flight may end after the field state is gone. The weak pointer lets the callback notice
    // that and skip the cell, while `onCollected` still runs. Until the callback is called, the
    // item stays in its cell.
    std::weak_ptr<MergeFieldState> weakState = _fieldState;
    auto onArrived = [weakState, item, onCollected = std::move(onCollected)] {
        if (auto state = weakState.lock(); state && item) {
            HexCell* cell = (*state)[item->coordinates];
            // The item may have been moved or merged while it flew.
            if (cell && cell->itemReactive() == item) {
                item->Dispose();
                cell->itemReactive(nullptr);
            }
        }
        if (onCollected) onCollected();
    };
    _streams.itemCollectRequestedRx.OnNext({item, target, std::move(onArrived)});
}

void MergeFieldService::CurrencyRewardFromMerge(const CellCurrencyRewardData& data) {
    _streams.currencyRewardedRx.OnNext(data);
}

EActionStatus MergeFieldService::TryPlacePendingRewardItem(const std::string& itemId, platform::Vector3 position,
                                                           const std::optional<std::string>& flightFlavor) {
    const auto& descriptors = _staticData->itemDescriptors().descriptors();
    auto found = descriptors.find(itemId);
    if (found == descriptors.end()) {
        Core::DebugExtension::ReportErrorAsException("[MergeFieldService] Unknown pending reward item " + itemId);
        return EActionStatus::None;
    }
    // The creator fills in `cell` on success. Sound and event come after it, so a placement
    // refused with NoSpace is neither heard nor shown, and subscribers find the item already in
    // place.
    HexCell* cell = nullptr;
    if (!_itemCreator->TryCreateItemInEmptyCell(found->second, cell)) return EActionStatus::NoSpace;
    if (_soundService) _soundService->Play(Core::Audio::AudioPaths::MergeGroup::RewardFlyingClip_2);
    _streams.itemPlaceFromPendingRewardRx.OnNext({cell, position, flightFlavor});
    return EActionStatus::Success;
}

// ---- Selection --------------------------------------------------------------

void MergeFieldService::SelectItem(std::shared_ptr<FieldItem> item, bool isWriteToHistory) {
    if (item == _fieldState->selectedItem().Value()) return;
    auto command = std::make_shared<SelectCommand>(item, *_fieldState);
    ExecuteAndAdd(command, isWriteToHistory ? ERecordTo::Dev : ERecordTo::Nowhere);
}

void MergeFieldService::FocusOnItem(std::shared_ptr<FieldItem> item) {
    if (item == _fieldState->focusedItem().Value()) return;
    ExecuteAndAdd(std::make_shared<FocusCommand>(item, *_fieldState), ERecordTo::Dev);
}

void MergeFieldService::Deselect() { DeselectCommand(*_fieldState).Execute(); }

// ---- Histories --------------------------------------------------------------

void MergeFieldService::Record(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo) {
    if (recordTo == ERecordTo::Nowhere) return;
#ifdef FENNWICK_DEV_TOOLS
    if (_isDevHistoryEnabled) _commandDevHistory.Add(command);
#endif
    if (recordTo == ERecordTo::DevAndUser) _commandHistory.Add(command);
}

void MergeFieldService::AddAndExecute(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo) {
    Record(command, recordTo);
    command->Execute();
}

void MergeFieldService::ExecuteAndAdd(const std::shared_ptr<IFieldCommand>& command, ERecordTo recordTo) {
    command->Execute();
    Record(command, recordTo);
}

bool MergeFieldService::Undo() { return _commandHistory.Undo(); }

#ifdef FENNWICK_DEV_TOOLS
bool MergeFieldService::UndoDev() { return _commandDevHistory.Undo(); }
bool MergeFieldService::RedoDev() { return _commandDevHistory.Redo(); }
#endif

// ---- Drops ------------------------------------------------------------------

HexCell* MergeFieldService::CapturedItemCell() const {
    const auto& captured = _fieldState->capturedItem().Value();
    if (!captured) {
        platform::Log::Warning("[MergeFieldService] A drop without a captured item");
        return nullptr;
    }
    return (*_fieldState)[captured->coordinates];
}

void MergeFieldService::MoveCapturedItemToTargetCell(HexCell* targetCell) {
    HexCell* source = CapturedItemCell();
    if (!source) return;
    DropOnCell(*source, targetCell);
}

// Merging is tried first and without the open test, so an item on a cell that is neither Open nor
// Special can be merged onto if CanMerge agrees, but not swapped away. A null target, the source
// itself, a Blocked cell and whatever fits neither rule end in the return event, with the field
// unchanged.
void MergeFieldService::DropOnCell(HexCell& source, HexCell* target) {
    if (target && target != &source && target->stateReactive() != ECellState::Blocked) {
        if (target->hasItem() && _fieldState->CanMerge(&source, target)) {
            Merge(source, *target);
            return;
        }
        if (IsOpenOrSpecial(*target)) {
            Swap(source, *target);
            return;
        }
    }
    _streams.cellItemReturnedRx.OnNext(&source);
}

void MergeFieldService::Merge(HexCell& source, HexCell& target) {
    auto command = std::make_shared<MergeCellItemsCommand>(source, target, *_itemCreator, _soundService.get(), _broker,
                                                           _random);
    command->OnExecuted(&_streams.cellItemsMergedRx);
    AddAndExecute(command, ERecordTo::Dev);
    auto merged = target.itemReactive();
    if (!merged) return;
    SelectItem(merged, false);
    if (!TrySpawnBubbleItem(*merged, target)) TrySpawnBonusItems(target);
}

void MergeFieldService::Swap(HexCell& source, HexCell& target) {
    auto command = std::make_shared<SwapCellItemsCommand>(source, target);
    command->OnExecuted(&_streams.cellItemsSwappedRx);
    AddAndExecute(command, ERecordTo::Dev);
}

// Before day 3 there is no roll, and without a day source the day counts as 1. After that the
// item's chance in percent decides: at 25, a draw of 0.20 gives 20 and passes, while 0.25 gives 25
// and fails. An item without config data has chance 0, which a draw of zero or more cannot pass.
bool MergeFieldService::TrySpawnBubbleItem(const FieldItem& item, HexCell& center) {
    const int32_t day = _currentDay ? _currentDay() : 1;
    if (day < 3) return false;
    const ItemConfig* config = _config->TryGetItemConfig(item.descriptor().id);
    const int32_t chance = config && config->data ? config->data->bubbleCloneChance : 0;
    if (_random.NextDouble() * 100.0 >= chance) return false;
    HexCell* cell = nullptr;
    if (!_itemCreator->TryCreateItemInNearestEmptyCell(item.descriptor(), center.coordinates(), cell)) return true;
    BubbleItem(*cell->itemReactive(), _config->bubbleExpireTimeSec);
    _streams.itemsProducedCommandRx.OnNext({center.coordinates(), cell, 0});
    return true;
}

// Entries are rolled one by one in table order until one wins and finds a cell. With chances 10
// and 50, draws of 0.30 and 0.40 skip the first (30 >= 10) and take the second (40 < 50). A winner
// with an unknown id or no room does not end the search.
bool MergeFieldService::TrySpawnBonusItems(HexCell& center) {
    const auto& descriptors = _staticData->itemDescriptors().descriptors();
    for (const auto& [source, entries] : _config->mergeBonusItemsData()) {
        for (const auto& entry : entries) {
            if (_random.NextDouble() * 100.0 >= entry.chance) continue;
            auto descriptor = descriptors.find(entry.itemId);
            if (descriptor == descriptors.end()) {
                platform::Log::Warning("[MergeFieldService] Bonus item {} of {} is not an item", entry.itemId, source);
                continue;
            }
            HexCell* cell = nullptr;
            if (!_itemCreator->TryCreateItemInNearestEmptyCell(descriptor->second, center.coordinates(), cell)) continue;
            _streams.itemsProducedCommandRx.OnNext({center.coordinates(), cell, 0});
            return true;
        }
    }
    return false;
}

// The bubble exists before the watcher is called, so the watcher can read it. Calling CreateBubble
// directly would bypass the watcher.
void MergeFieldService::BubbleItem(FieldItem& item, int32_t seconds) {
    item.CreateBubble(seconds);
    if (_bubbleWatcher) _bubbleWatcher(item);
}

// True does not mean that the item moved: one already on a Special cell is returned there, with
// the craft trigger if the prepared order id is 0 or higher. From elsewhere it goes to the first
// free pot. With none free it is returned and the result is false.
bool MergeFieldService::MoveCapturedItemToSpecialCell() {
    HexCell* source = CapturedItemCell();
    if (!source) return false;
    if (source->stateReactive() == ECellState::Special) {
        const int32_t prepared = _preparedOrderId ? _preparedOrderId() : -1;
        if (prepared >= 0)
            _streams.cellItemReturnedWithStartCraftTriggerRx.OnNext(source);
        else
            DropOnCell(*source, nullptr);
        return true;
    }
    for (HexCell* pot : _fieldState->specialCells()) {
        if (!pot || pot->hasItem()) continue;
        DropOnCell(*source, pot);
        return true;
    }
    DropOnCell(*source, nullptr);
    return false;
}

void MergeFieldService::MoveItemsToPot() {
    std::vector<HexCell*> moved;
    for (const auto& cell : _fieldState->cells()) {
        if (!cell || cell->stateReactive() != ECellState::Special || cell->isEmpty()) continue;
        // The capture is cleared before the cell is emptied, so no captured item is left pointing
        // at a cell it no longer stands in.
        if (cell->itemReactive() == _fieldState->capturedItem().Value()) _fieldState->capturedItem().SetValue(nullptr);
        moved.push_back(cell.get());
        cell->itemReactive(nullptr);
    }
    _streams.cellItemsMovedToPotRx.OnNext(moved);
}

// `itemsToMove` is a private copy, and each match strikes out one id, so duplicates count: for two
// "a" and three cells holding "a", the first two are emptied and the third is kept. Ids without a
// match are passed over silently.
void MergeFieldService::MoveItemsToPot(std::vector<std::string> itemsToMove) {
    std::vector<HexCell*> moved;
    for (const auto& cell : _fieldState->cells()) {
        if (itemsToMove.empty()) break;
        if (!cell || !IsOpenOrSpecial(*cell) || cell->isEmpty() || !cell->itemReactive()->IsCraftable()) continue;
        auto wanted = std::find(itemsToMove.begin(), itemsToMove.end(), cell->itemReactive()->descriptor().id);
        if (wanted == itemsToMove.end()) continue;
        itemsToMove.erase(wanted);
        moved.push_back(cell.get());
        cell->itemReactive(nullptr);
    }
    _streams.cellItemsMovedToPotRx.OnNext(moved);
}

} // namespace Orchardy::Scripts::MergeField
