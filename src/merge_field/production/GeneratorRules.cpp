/*
 * Decides what a tap on a field item does: a generator produces or offers a choice, a currency
 * item is paid out, and a booster only reports whether it is working. A generator tap runs through
 * the status check and RunGenerator to Produce, which hands a command to the service, while a
 * player's pick finishes later in the window's callback. The constructor forwards the production's
 * events into the service's streams and registers this object with the service; the destructor
 * undoes both. The service's energy spend mode is also saved and restored here, with a fallback
 * when the saved mode may not be used.
 */
#include "merge_field/production/GeneratorRules.h"

#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "merge_field/commands/ProduceItemCommand.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorProduction.h"
#include "merge_field/production/IChooseRewardWindowOpener.h"
#include "merge_field/production/IProductPicker.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Log.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

namespace {
constexpr const char* kCollectSource = "FieldItemCollected";
} // namespace

// The service is held by reference and used again in the destructor, so it must be non-null and
// outlive this object. The production is required too; the remaining dependencies are tested where
// they are used and may be empty.
GeneratorRules::GeneratorRules(Dependencies dependencies)
    : _service(*dependencies.service),
      _production(std::move(dependencies.production)),
      _remoteConfig(std::move(dependencies.remoteConfig)),
      _playerLevel(std::move(dependencies.playerLevel)),
      _outOfEnergyWindow(std::move(dependencies.outOfEnergyWindow)),
      _chooseRewardWindow(std::move(dependencies.chooseRewardWindow)),
      _questHelperPicker(std::move(dependencies.questHelperPicker)),
      _ordersHelperPicker(std::move(dependencies.ordersHelperPicker)) {
    if (!_production) throw std::invalid_argument("GeneratorRules needs the production");
    _production->SetBroker(_service.broker());
    auto& streams = _service.mutableStreams();
    // These handlers capture the service's streams, not this object. The subscriptions are kept so
    // that the destructor can end them.
    _production->itemsProducedRx()
        .Subscribe([&streams](const ItemProducedData& data) { streams.itemsProducedCommandRx.OnNext(data); })
        .AddTo(_subscriptions);
    _production->cellItemUpdateRx()
        .Subscribe([&streams](HexCell* cell) { streams.cellItemUpdateRx.OnNext(cell); })
        .AddTo(_subscriptions);
    // Registered last, when the forwarding is already in place.
    _service.SetGeneratorRules(this);
}

GeneratorRules::~GeneratorRules() {
    *_alive = false;
    // The service lets go of this object first, so it cannot call into it during teardown. The
    // subscriptions are then ended explicitly because the production is shared and may live longer
    // than this object.
    _service.SetGeneratorRules(nullptr);
    _subscriptions.Dispose();
}

void GeneratorRules::RegisterPersistence(Core::PersistentRegistry& registry) {
    // The record carries the service's name, since what GetSave and LoadSave handle is the
    // service's energy spend mode.
    registry.Manual<GeneratorRules>("MergeFieldService");
}

// ---- Taps -------------------------------------------------------------------

EActionStatus GeneratorRules::TriggerItem(std::shared_ptr<FieldItem> item) {
    // Sent before the null check, so subscribers also hear of a tap that had no item, as a null
    // pointer.
    _service.mutableStreams().cellItemPingedRx.OnNext(item);
    if (!item) return EActionStatus::None;
    // The branch follows the descriptor's type, but the object's class was chosen from the
    // configuration tables. The two can differ, so the branches cast and answer None when the
    // class does not fit.
    switch (item->descriptor().type) {
    case EItemType::Generator: return TryTriggerGenerator(item);
    case EItemType::Currency: return PayOutCurrency(item);
    case EItemType::Booster: {
        auto* booster = dynamic_cast<BoosterFieldItem*>(item.get());
        // Nothing is started for a booster; Success only says that it is working.
        return booster && booster->isWorking() ? EActionStatus::Success : EActionStatus::None;
    }
    default: return EActionStatus::None;
    }
}

EActionStatus GeneratorRules::GetGeneratorStatus(const std::shared_ptr<FieldItem>& item, GeneratorFieldItem*& generator) {
    // The reference may point at a cell's own slot, so a copy keeps the item alive during the
    // check.
    const std::shared_ptr<FieldItem> held = item;
    return _production->GetGeneratorStatus(held, generator);
}

EActionStatus GeneratorRules::TryTriggerGenerator(const std::shared_ptr<FieldItem>& handle) {
    // A production can empty the cell that the handle refers to. This copy keeps the generator
    // valid until the tap is finished.
    const std::shared_ptr<FieldItem> item = handle;
    GeneratorFieldItem* generator = nullptr;
    const EActionStatus status = GetGeneratorStatus(item, generator);
    switch (status) {
    case EActionStatus::None:
    case EActionStatus::NoSpace:
    case EActionStatus::NoCharges: return status;
    case EActionStatus::NoEnergy:
        // Lack of energy is the one refusal that opens a window here; the others are only returned
        // to the caller.
        if (_outOfEnergyWindow) _outOfEnergyWindow->OpenOutOfEnergyWindow({"auto"});
        return status;
    // The static cast is valid because Success is returned only after the dynamic cast to
    // GeneratorFieldItem succeeded.
    case EActionStatus::Success: return RunGenerator(std::static_pointer_cast<GeneratorFieldItem>(item));
    default: throw std::out_of_range("Generator status " + std::to_string(static_cast<int>(status)) + " not handled");
    }
}

EActionStatus GeneratorRules::RunGenerator(const std::shared_ptr<GeneratorFieldItem>& generator) {
    const GeneratorConfig& config = generator->config();
    switch (config.selectionMode) {
    // No override, so the generator makes its own draw.
    case ESelectionMode::Random: Produce(generator, std::nullopt); return EActionStatus::Success;
    case ESelectionMode::PlayerPick: return StartPlayerPick(generator);
    case ESelectionMode::QuestHelper:
        // A missing picker, or one that returns no id, falls back to the generator's own draw. The
        // orders helper below works the same way.
        Produce(generator, _questHelperPicker ? _questHelperPicker->PickVariantId(config) : std::nullopt);
        return EActionStatus::Success;
    case ESelectionMode::OrdersHelper:
        Produce(generator, _ordersHelperPicker ? _ordersHelperPicker->PickVariantId(config) : std::nullopt);
        return EActionStatus::Success;
    }
    // Reached only for a value without a case, as each case above returns.
    throw std::out_of_range("Selection mode " + std::to_string(static_cast<int>(config.selectionMode)) + " not handled");
}

void GeneratorRules::Produce(const std::shared_ptr<GeneratorFieldItem>& generator,
                             const std::optional<std::string>& overrideProductId) {
    auto command = std::make_shared<ProduceItemCommand>(*_production, generator, overrideProductId);
    _service.AddAndExecute(command, MergeFieldService::ERecordTo::Dev);
    // Comes after the command, because only then have the charges been spent. A generator with
    // charges left or with a cooldown stays on the field.
    _production->RemoveIfSpentOneShot(*generator);
}

// ---- Chests -----------------------------------------------------------------

EActionStatus GeneratorRules::StartPlayerPick(const std::shared_ptr<GeneratorFieldItem>& generator) {
    if (!_chooseRewardWindow) {
        platform::Log::Warning("[GeneratorRules] No choose-your-reward window; chest {} ignored", generator->descriptor().id);
        return EActionStatus::None;
    }
    // A second tap while the window is opening or open is ignored, so one chest does not get two
    // pending picks.
    if (_chooseRewardWindow->IsOpenOrOpening()) return EActionStatus::None;
    std::vector<Rewards::RewardData> rewards;
    for (const auto& variant : generator->config().productVariants)
        if (!variant.id.empty()) rewards.emplace_back(variant.id, 1, "General");
    if (rewards.empty()) {
        platform::Log::Error("PlayerPick generator {} has no product variants", generator->config().id);
        return EActionStatus::Success;
    }
    const ItemConfig* chest = _service.mergeFieldConfig().TryGetItemConfig(generator->descriptor().id);
    // The callback may arrive after this object is gone, so it carries a weak pointer and tests it
    // before touching `this`. The generator is captured as a shared pointer and stays alive as
    // long as the callback does.
    std::weak_ptr<bool> alive = _alive;
    _chooseRewardWindow->Open(std::move(rewards), chest ? chest->sprite : std::string{},
                              [this, alive, generator](const std::optional<std::string>& chosenId) {
                                  if (alive.lock()) FinishPlayerPick(generator, chosenId);
                              });
    // Success means the window was asked to open. No charge is spent until FinishPlayerPick
    // receives a choice.
    return EActionStatus::Success;
}

void GeneratorRules::FinishPlayerPick(const std::shared_ptr<GeneratorFieldItem>& generator,
                                      const std::optional<std::string>& chosenId) {
    // Without a chosen id the test stops at the first operand, so closing the window without a
    // pick costs nothing.
    if (!chosenId || !generator->TrySpendCharge(1)) return;
    HexCell* cell = _service.mutableFieldState()[generator->coordinates];
    // The field may have changed while the window was open, so the cell must still hold this very
    // chest.
    if (!cell || cell->itemReactive() != generator) {
        platform::Log::Warning("[GeneratorRules] Chest {} left its cell before the pick", generator->descriptor().id);
        return;
    }
    // The chosen item takes the chest's place: one pick empties a chest whatever charges it had left.
    cell->itemReactive(nullptr);
    // Disposed only after the cell has let it go. The shared pointer keeps the object itself
    // valid, which the coordinates and the call to ProduceItemAtOwnCell below rely on.
    generator->Dispose();
    auto& streams = _service.mutableStreams();
    // The cell is announced as empty before the product is placed, so subscribers see the chest
    // leave and then the new item arrive.
    streams.cellItemUpdateRx.OnNext(cell);
    HexCell* occupied = nullptr;
    _service.itemCreator().ProduceItemAtOwnCell(*generator, *chosenId, occupied);
    // Sent straight to the stream because this path bypasses GeneratorProduction. The lucky levels
    // are 0, as a picked item involves no roll.
    streams.itemsProducedCommandRx.OnNext({generator->coordinates, occupied, 0});
}

// ---- Currency ---------------------------------------------------------------

EActionStatus GeneratorRules::PayOutCurrency(const std::shared_ptr<FieldItem>& item) {
    // The item's category serves as the currency name. The lookup comes before any change, so an
    // unknown currency leaves the item on the field.
    auto storage = _service.currencyService().TryGetStorageByCurrencyName(item->descriptor().categoryId);
    if (!storage) return EActionStatus::None;
    HexCell* cell = _service.mutableFieldState()[item->coordinates];
    if (cell) cell->itemReactive(nullptr);
    const ItemConfig* config = _service.mergeFieldConfig().TryGetItemConfig(item->descriptor().id);
    // An item without a configuration or without data pays 0.
    const int32_t amount = config && config->data ? config->data->amount : 0;
    // The full amount is promised at once, while the balance grows only as the receiver of the
    // message calls onStep. For an amount of 10, steps of 4 and 6 bring the balance up to what was
    // promised.
    storage->AddPromised(amount, kCollectSource);
    CellCollectableItemData collected;
    collected.cell = cell;
    // The collectable is entry 1 of the storage's own category, whatever the level of the tapped
    // item.
    collected.collectable = _service.mergeFieldConfig().GetItemCategoryConfig(storage->id())[1].descriptor;
    // Capturing the storage by shared pointer keeps it alive until the last step has been
    // delivered.
    collected.onStep = [storage](int32_t step) { storage->AddToBalance(step); };
    collected.amount = amount;
    _service.mutableStreams().currencyCollectedRx.OnNext(collected);
    item->Dispose();
    return EActionStatus::Success;
}

// ---- Energy mode and record -------------------------------------------------

bool GeneratorRules::isEnergyModeEnabled() const {
    // Without a remote configuration the built-in default decides.
    return _remoteConfig ? _remoteConfig->GetBoolValue(kEnergyModeEnabledKey, kEnergyModeEnabledDefault)
                         : kEnergyModeEnabledDefault;
}

int32_t GeneratorRules::energyModeMinLevel() const {
    return _remoteConfig ? static_cast<int32_t>(_remoteConfig->GetLongValue(kEnergyModeMinLevelKey, kEnergyModeMinLevelDefault))
                         : kEnergyModeMinLevelDefault;
}

bool GeneratorRules::isEnergyModeUnlocked() const {
    // With no source for the player's level the mode stays locked. A level equal to the minimum
    // already unlocks it.
    return isEnergyModeEnabled() && _playerLevel && _playerLevel() >= energyModeMinLevel();
}

std::optional<MergeFieldServiceSaveData> GeneratorRules::GetSave() {
    return MergeFieldServiceSaveData{static_cast<int32_t>(_service.energySpendMode().Value())};
}

void GeneratorRules::LoadSave(const MergeFieldServiceSaveData& save, int) {
    // The stored number is checked before the cast, so a value below 0 or above X4 never becomes
    // an enum value. Whatever lies between is cast as it is, so the enum must have no gaps there.
    const bool known = save.energySpendMode >= 0 && save.energySpendMode <= static_cast<int32_t>(EEnergySpendMode::X4);
    // A known mode is still dropped to Default if it is locked now, for example because the
    // feature was switched off remotely. The remote configuration and the player's level must
    // therefore be ready before this record is loaded.
    const auto mode = known && isEnergyModeUnlocked() ? static_cast<EEnergySpendMode>(save.energySpendMode)
                                                      : EEnergySpendMode::Default;
    _service.mutableEnergySpendMode().SetValue(mode);
}

void GeneratorRules::LoadDefaults() { _service.mutableEnergySpendMode().SetValue(EEnergySpendMode::Default); }

} // namespace Orchardy::Scripts::MergeField
