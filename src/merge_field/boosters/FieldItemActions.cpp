/*
 * Carries out the player's actions on single items, mostly as commands handed to the field
 * service, which runs and records them. Sell and Remove start from an item and find its cell by
 * coordinates; the tool actions start from the captured item and send it back when the tool
 * refuses it. Bubbles run on their own timers: WatchBubble subscribes to the end, and
 * OnBubbleExpired swaps the item for the reward. Popping a bubble and skipping a cooldown are paid
 * in gems and change nothing when the payment is refused.
 */
#include "merge_field/boosters/FieldItemActions.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "core/time/TimerV2.h"
#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "merge_field/commands/FeedItemToFlaskCommand.h"
#include "merge_field/commands/MillItemCommand.h"
#include "merge_field/commands/MoveItemToItemStorageCommand.h"
#include "merge_field/commands/ReleaseItemFromItemStorageCommand.h"
#include "merge_field/commands/RemoveItemCommand.h"
#include "merge_field/commands/SellItemCommand.h"
#include "merge_field/discovery/IItemDiscoveryService.h"
#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

namespace {
using Clips = Core::Audio::AudioPaths::MergeGroup;
// Items of this category are refused by the mill unless they carry the tutorial tag.
constexpr const char* kDustCategory = "DustItem";

// The tag lets an item through the mill whatever its type, and keeps its milling and feeding out
// of the player's own record.
bool IsTutorialItem(const FieldItem& item) { return item.tag == FieldItemActions::kMortarTutorialTag; }
} // namespace

// The service must not be null, since it is dereferenced at once, and it must outlive this object.
// The other three may be null, and each use checks for that.
FieldItemActions::FieldItemActions(Dependencies dependencies)
    : _service(*dependencies.service),
      _itemProgress(std::move(dependencies.itemProgress)),
      _flask(std::move(dependencies.flask)),
      _itemStorage(std::move(dependencies.itemStorage)) {
    // The watcher covers bubbles the service reports from now on; the pass below picks up those
    // already on the field.
    _service.SetBubbleWatcher([this](FieldItem& item) { WatchBubble(item); });
    WatchBubblesOnField();
    if (_itemStorage)
        _itemStorage->onItemReleaseFromStorageRx()
            .Subscribe([this](const Orders::StoredItemData& stored) { ReleaseFromStorage(stored); })
            .AddTo(_subscriptions);
    // The flask's value starts again at a break, so the feed before it can no longer be undone.
    if (_flask)
        _flask->onBrokenChangedRx()
            .Subscribe([this](bool broken) {
                // The selection is dropped on both signals, the break and the handing out of the
                // loot, but the last feed is forgotten only at the break.
                _service.Deselect();
                if (broken) _service.mutableFieldState().fedToFlaskItem().SetValue(nullptr);
            })
            .AddTo(_subscriptions);
}

FieldItemActions::~FieldItemActions() {
    // The watcher captures this object, so the service must let go of it here. The subscriptions
    // capture it too and are disposed for the same reason.
    _service.SetBubbleWatcher(nullptr);
    _subscriptions.Dispose();
}

// The sound service is optional; without one the actions run silently.
void FieldItemActions::PlaySound(const char* clip) const {
    if (auto* sound = _service.soundService()) sound->Play(clip);
}

// ---- Sell and delete --------------------------------------------------------

void FieldItemActions::Sell(std::shared_ptr<FieldItem> item) {
    // A null item and coordinates without a cell both end in the warning below. The command is
    // given the cell, not the item.
    HexCell* cell = item ? _service.mutableFieldState()[item->coordinates] : nullptr;
    if (!cell) {
        platform::Log::Warning("[FieldItemActions] Nothing to sell");
        return;
    }
    auto command = std::make_shared<SellItemCommand>(_service.mergeFieldConfig(), _service.currencyService().coinStorage(),
                                                     _service.mutableFieldState(), *cell);
    // Both streams are attached before the command is run, because running it is what raises the
    // first. A sale is announced as collected currency, its undo as a plain cell update.
    command->OnDone(&_service.mutableStreams().currencyCollectedRx);
    command->OnUndone(&_service.mutableStreams().cellItemUpdateRx);
    _service.AddAndExecute(command, MergeFieldService::ERecordTo::DevAndUser);
}

void FieldItemActions::Remove(std::shared_ptr<FieldItem> item, bool isWriteToHistory) {
    HexCell* cell = item ? _service.mutableFieldState()[item->coordinates] : nullptr;
    if (!cell) {
        platform::Log::Warning("[FieldItemActions] Nothing to delete");
        return;
    }
    // The callback lets an undo put the bubble back on the restored item with the given seconds.
    // It captures the service and not this object, so a command kept in the history does not
    // depend on this object's lifetime.
    auto command = std::make_shared<RemoveItemCommand>(
        _service.itemCreator(), _service.mutableFieldState(), *cell,
        [&service = _service](FieldItem& restored, int32_t seconds) { service.BubbleItem(restored, seconds); });
    command->OnExecuted(&_service.mutableStreams().cellItemUpdateRx);
    // A removal not meant for the player's history still goes to the Dev record, as the ones made
    // by ClearField do.
    _service.AddAndExecute(command, isWriteToHistory ? MergeFieldService::ERecordTo::DevAndUser
                                                     : MergeFieldService::ERecordTo::Dev);
}

void FieldItemActions::ClearField(bool clearGenerators) {
    for (const auto& cell : _service.mutableFieldState().cells()) {
        if (!cell) continue;
        const ECellState state = cell->stateReactive();
        // The state changes whether or not the cell has an item, and even when a generator in it
        // is kept. Other states, such as Special, are left as they are.
        if (state == ECellState::SemiBlocked || state == ECellState::Blocked) cell->stateReactive(ECellState::Open);
        const auto item = cell->itemReactive();
        if (item && (clearGenerators || item->descriptor().type != EItemType::Generator)) Remove(item, false);
    }
}

// ---- Tools ------------------------------------------------------------------

void FieldItemActions::SendCapturedItemBack() { _service.MoveCapturedItemToTargetCell(nullptr); }

// Returns false both when nothing is captured and when the item is refused, but only a refused
// item is sent back. For example, a bubbled item goes back to the field unless it carries the
// tutorial tag.
bool FieldItemActions::TryToMillCapturedItem() {
    const auto item = _service.mutableFieldState().capturedItem().Value();
    if (!item) return false;
    const ItemDescriptor& descriptor = item->descriptor();
    // Without item progress the last condition always holds, so type, category and bubble alone
    // decide.
    const bool grindable = descriptor.type == EItemType::Item && descriptor.categoryId != kDustCategory &&
                           !item->isBubbled() && (!_itemProgress || _itemProgress->IsProducible(descriptor));
    if (!grindable && !IsTutorialItem(*item)) {
        SendCapturedItemBack();
        return false;
    }
    if (auto* broker = _service.broker()) broker->Publish(MortarUsedAnalyticMessage{descriptor});
    auto command = std::make_shared<MillItemCommand>(_service.itemCreator(), _service.mutableFieldState(), item);
    command->OnExecuted(&_service.mutableStreams().itemMilledRx);
    // A tutorial item's milling goes to the Dev record alone; any other is recorded for the player
    // as well.
    _service.AddAndExecute(command, IsTutorialItem(*item) ? MergeFieldService::ERecordTo::Dev
                                                          : MergeFieldService::ERecordTo::DevAndUser);
    return true;
}

EFlaskFeedStatus FieldItemActions::TryToFeedFlaskWithCapturedItem() {
    const auto item = _service.mutableFieldState().capturedItem().Value();
    if (!item) return EFlaskFeedStatus::UnknownSource;
    // A missing flask gives the same status as having no captured item, but here the item is sent
    // back first.
    const EFlaskFeedStatus status = _flask ? _flask->GetFeedStatus(*item) : EFlaskFeedStatus::UnknownSource;
    if (status != EFlaskFeedStatus::Succes) {
        SendCapturedItemBack();
        return status;
    }
    // Published before the command runs, since the message carries the flask as it was before the
    // feed. After the command the three values would already include this item.
    if (auto* broker = _service.broker())
        broker->Publish(FlaskFedAnalyticMessage{_flask->valueProgress(), _flask->stage(), _flask->progress(), item->descriptor()});
    auto command = std::make_shared<FeedItemToFlaskCommand>(_service.mutableFieldState(), *_flask);
    command->OnDone(&_service.mutableStreams().itemFedToFlaskRx);
    command->OnUndone(&_service.mutableStreams().cellItemUpdateRx);
    _service.AddAndExecute(command, IsTutorialItem(*item) ? MergeFieldService::ERecordTo::Dev
                                                          : MergeFieldService::ERecordTo::DevAndUser);
    return EFlaskFeedStatus::Succes;
}

EActionStatus FieldItemActions::MoveCapturedItemToItemStorage() {
    const auto item = _service.mutableFieldState().capturedItem().Value();
    if (!item) return EActionStatus::None;
    // A missing storage reads as a full one, so the caller needs no separate case for it.
    const EActionStatus status = _itemStorage ? _itemStorage->GetStoreStatus(*item) : EActionStatus::StorageFull;
    if (status != EActionStatus::Success) {
        SendCapturedItemBack();
        return status;
    }
    auto command = std::make_shared<MoveItemToItemStorageCommand>(*_itemStorage, _service.mutableFieldState());
    command->OnExecuted(&_service.mutableStreams().itemToFromStorageRx);
    // Storing an item is recorded for Dev only, unlike milling or feeding an ordinary item, which
    // the player's record gets too.
    _service.ExecuteAndAdd(command, MergeFieldService::ERecordTo::Dev);
    return status;
}

void FieldItemActions::ReleaseFromStorage(const Orders::StoredItemData& stored) {
    // Gives the cell that received the item, or null when the field has no empty cell or the item
    // could not be made from its state. The state is copied into the callback because the command
    // can hold it after the published data is gone.
    auto place = [this, state = stored.state]() -> HexCell* {
        HexCell* cell = _service.mutableFieldState().TryGetFirstEmptyCell();
        if (!cell) return nullptr;
        return _service.CreateFieldItemFromState(state, cell) ? cell : nullptr;
    };
    // The storage is used without a check because this method is called only from the subscription
    // made when a storage exists.
    auto command = std::make_shared<ReleaseItemFromItemStorageCommand>(*_itemStorage, std::move(place), stored.slotIndex);
    command->OnExecuted(&_service.mutableStreams().itemToFromStorageRx);
    _service.ExecuteAndAdd(command, MergeFieldService::ERecordTo::Dev);
}

// ---- Bubbles and cooldowns --------------------------------------------------

void FieldItemActions::WatchBubblesOnField() {
    // Cells may be null and may be empty, so both are checked before the item is read.
    for (const auto& cell : _service.mutableFieldState().cells())
        if (cell && cell->hasItem() && cell->itemReactive()->isBubbled()) WatchBubble(*cell->itemReactive());
}

void FieldItemActions::WatchBubble(FieldItem& item) {
    BubbleState* bubble = item.bubbleState();
    // An item without a bubble is skipped, so callers may pass any item.
    if (!bubble) return;
    // The bubble belongs to the item; the end is looked up by the item's place when it fires.
    bubble->timer()
        .onTimerEndRx()
        .Subscribe([this, target = &item](const rx::Unit&) { OnBubbleExpired(*target); })
        .AddTo(_subscriptions);
}

void FieldItemActions::OnBubbleExpired(FieldItem& item) {
    HexCell* cell = _service.mutableFieldState()[item.coordinates];
    // The coordinates are read when the timer fires, so an item moved in the meantime is found at
    // its new place. If that cell now holds a different item or none, nothing is replaced.
    if (!cell || cell->itemReactive().get() != &item) return;
    // Keep the item alive past its cell: its own bubble timer is raising this end.
    const std::shared_ptr<FieldItem> expired = cell->itemReactive();
    // The cell is emptied before the reward is created, because the reward goes into this same
    // cell. Subscribers get one update for the emptied cell and a second once the reward lies in
    // it; if creation fails, the cell stays empty and only the first is sent.
    cell->itemReactive(nullptr);
    auto& streams = _service.mutableStreams();
    streams.cellItemUpdateRx.OnNext(cell);
    std::shared_ptr<FieldItem> reward;
    if (!_service.itemCreator().TryCreateItemAt(*cell, _service.mergeFieldConfig().expiredBubbleReward, reward)) {
        platform::Log::Error("TurnBonusItemIntoCoin: Failed to create expired bubble reward item");
        return;
    }
    streams.cellItemUpdateRx.OnNext(cell);
}

bool FieldItemActions::TryPopBubble(std::shared_ptr<FieldItem> item) {
    if (!item || !item->isBubbled()) return false;
    const ItemConfig* config = _service.mergeFieldConfig().TryGetItemConfig(item->descriptor().id);
    // An item without config or data costs 0 gems, and the spend is still asked for with that
    // amount.
    const int32_t cost = config && config->data ? config->data->bubblePopCost : 0;
    // Payment comes before the bubble is removed, so a refused spend leaves the item bubbled and
    // plays no sound.
    if (!_service.currencyService().gemsStorage().TrySpend(cost, "PopBubble")) return false;
    PlaySound(Clips::SellGemsClip);
    item->RemoveBubble();
    // Set after the bubble is gone, so whoever observes the property finds an unbubbled item.
    _service.mutableFieldState().poppedBubbleOnItem().SetValue(item);
    return true;
}

void FieldItemActions::SellBubble(std::shared_ptr<FieldItem> item) {
    if (!item || !item->bubbleState()) return;
    PlaySound(Clips::SellMoneyClip);
    // No reward is made here. Ending the timer early leads to OnBubbleExpired through the
    // subscription made in WatchBubble, so a sold bubble and an expired one take the same path.
    item->bubbleState()->timer().Stop(true);
}

bool FieldItemActions::SkipCooldown(GeneratorFieldItem& generator) {
    // The spend is labelled by generator category: a category "Tree" gives "GeneratorSkip_Tree".
    const std::string source = "GeneratorSkip_" + generator.descriptor().categoryId;
    // The price is the skip cost left at the moment of the call. When the spend is refused, the
    // cooldown runs on.
    if (!_service.currencyService().gemsStorage().TrySpend(generator.skipCostLeft().Value(), source)) return false;
    PlaySound(Clips::SellGemsClip);
    generator.SkipCooldown();
    return true;
}

} // namespace Orchardy::Scripts::MergeField
