/*
 * Carries out one production of a generator: draw a product, choose the spend tier, apply boost
 * and luck to its level, spend energy and charges, then place the item near the generator.
 * GetGeneratorStatus is a separate check that Produce does not repeat, so callers ask it first.
 * ProduceWith and ProduceOnce both lead to Produce and turn its exceptions into log lines, so
 * their callers are not told of a failure. Results go out through two subjects, one for produced
 * items and one for the cell that a spent generator has left.
 */
#include "merge_field/production/GeneratorProduction.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorOutOfChargeAnalyticMessage.h"
#include "merge_field/production/ProductionTier.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/ICurrencyStorage.h"

namespace Orchardy::Scripts::MergeField {

namespace {
constexpr const char* kSpendSource = "ItemProduce";
// Inclusive: day 2 is still introductory, day 3 is not.
constexpr int32_t kLastIntroductoryDay = 2;
} // namespace

GeneratorProduction::GeneratorProduction(std::shared_ptr<MergeFieldState> fieldState,
                                         std::shared_ptr<MergeScreenItemCreator> itemCreator,
                                         std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                                         std::shared_ptr<const Data::IStaticDataService> staticDataService,
                                         std::shared_ptr<Rewards::ICurrencyStorage> energyStorage,
                                         std::shared_ptr<platform::Random> random, std::function<int32_t()> currentDay)
    : _fieldState(std::move(fieldState)), _itemCreator(std::move(itemCreator)), _config(std::move(mergeFieldConfig)),
      _staticData(std::move(staticDataService)), _energy(std::move(energyStorage)), _random(std::move(random)),
      _currentDay(std::move(currentDay)) {
    // currentDay is left out of this check because it is optional; IsIntroductoryDay tests it on
    // use.
    if (!_fieldState || !_itemCreator || !_config || !_staticData || !_energy || !_random)
        throw std::invalid_argument("GeneratorProduction needs the field, the item creator, tables, energy and a random source");
}

GeneratorProduction::~GeneratorProduction() = default;

EActionStatus GeneratorProduction::GetGeneratorStatus(const std::shared_ptr<FieldItem>& item,
                                                      GeneratorFieldItem*& generator) const {
    // A null item also ends as None, since the cast of a null pointer is null. For the other
    // statuses the out parameter is set, even when the answer is a refusal.
    generator = dynamic_cast<GeneratorFieldItem*>(item.get());
    if (!generator) return EActionStatus::None;
    if (generator->charges() < 1) return EActionStatus::NoCharges;
    // A chest's pick needs neither space nor energy.
    if (generator->config().selectionMode == ESelectionMode::PlayerPick) return EActionStatus::Success;
    // The index is discarded; only whether there is room counts here, and the cell is searched for
    // again when the product is placed.
    int32_t cellIndex = -1;
    if (!_fieldState->GetEmptyCellSpiral(generator->coordinates, cellIndex)) return EActionStatus::NoSpace;
    // Compared with the base cost only. Whether a dearer tier is used is decided later, in
    // Produce.
    if (_energy->amount() < generator->baseEnergyCostPerCharge()) return EActionStatus::NoEnergy;
    return EActionStatus::Success;
}

void GeneratorProduction::ProduceWith(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId) {
    // Does not throw when the production fails with a std::exception, so the removal check below
    // runs either way.
    ProduceOnce(generator, overrideProductId);
    RemoveIfSpentOneShot(generator);
}

void GeneratorProduction::ProduceOnce(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId) {
    try {
        Produce(generator, overrideProductId);
    } catch (const std::exception& e) {
        platform::Log::Error("Error executing ProduceItemCommand: {}", e.what());
    }
}

// With no day source the first operand is false and the empty function is not called.
bool GeneratorProduction::IsIntroductoryDay() const { return _currentDay && _currentDay() <= kLastIntroductoryDay; }

void GeneratorProduction::Produce(GeneratorFieldItem& generator, const std::optional<std::string>& overrideProductId) {
    const GeneratorConfig& config = generator.config();
    // With an override the generator's own draw is not made at all.
    const std::string rolledId = overrideProductId ? *overrideProductId : generator.NextProductId(*_random);
    // Must be read before TrySpendCharge: it speaks about the next charge, which would be a
    // different one after spending. An overridden product can be lucky too if the mode is Random.
    const bool isLuckyEligible = config.selectionMode == ESelectionMode::Random && !generator.isNextChargeHighestQuality();
    const int32_t baseCost = generator.baseEnergyCostPerCharge();

    // The first days are for learning: generators that cool down cost no charges.
    if (IsIntroductoryDay() && config.cooldownSec != 0) {
        int32_t chainLvlCount = 0;
        const Product product = Resolve(generator, rolledId, isLuckyEligible, 0, chainLvlCount);
        _energy->TrySpend(baseCost, kSpendSource);
        generator.TrySpendCharge(0);
        Place(generator, product);
        return;
    }

    const ItemDescriptor& rolled = _staticData->itemDescriptors()[rolledId];
    // The tier is chosen from the level as drawn, before luck, and its boost is then an input to
    // Resolve.
    const ProductionTier tier =
        ProductionTier::Choose(generator.energySpendMode().Value(), baseCost, _energy->promisedAmount(),
                               generator.charges(), rolled.lvl, ChainLvlCount(rolledId));
    int32_t chainLvlCount = 0;
    // Resolved before anything is spent, so an id missing from the tables throws with energy and
    // charges untouched. A failure in Place comes after the spending.
    const Product product = Resolve(generator, rolledId, isLuckyEligible, tier.lvlBoost, chainLvlCount);
    _energy->TrySpend(tier.cost, kSpendSource);
    generator.TrySpendCharge(tier.charges);
    // Tested after the spending, so it reports the production that used up the last charge.
    if (generator.charges() == 0 && _broker) _broker->Publish(GeneratorOutOfChargeAnalyticMessage{generator.descriptor().id});
    Place(generator, product);
}

// The chain length is the number of item configurations in the product's category.
int32_t GeneratorProduction::ChainLvlCount(const std::string& productId) const {
    const ItemDescriptor& descriptor = _staticData->itemDescriptors()[productId];
    return static_cast<int32_t>(_config->GetItemCategoryConfig(descriptor.categoryId).itemConfigs.size());
}

// Turns the drawn id into the final one by moving its level within the same category, so neither
// boost nor luck can change the category. The length of the chain is also returned through
// chainLvlCount.
GeneratorProduction::Product GeneratorProduction::Resolve(const GeneratorFieldItem& generator,
                                                          const std::string& rolledId, bool isLuckyEligible,
                                                          int32_t lvlBoost, int32_t& chainLvlCount) const {
    const GeneratorConfig& config = generator.config();
    const ItemDescriptor& rolled = _staticData->itemDescriptors()[rolledId];
    const ItemCategoryConfig& category = _config->GetItemCategoryConfig(rolled.categoryId);
    chainLvlCount = static_cast<int32_t>(category.itemConfigs.size());
    // The random source is used only for eligible draws. The draw is scaled by 100 to suit
    // RollLuckyBonus, so 0.25 is passed as 25.
    const int32_t bonus = isLuckyEligible ? config.RollLuckyBonus(static_cast<float>(_random->NextDouble() * 100)) : 0;
    // The top regular level is looked up only when there is a bonus to apply; otherwise 0 is
    // passed.
    const int32_t topLvl =
        bonus >= 1 ? config.GetTopRegularLvl(rolled.categoryId, _staticData->itemDescriptors().descriptors()) : 0;
    const ResolvedLevel level =
        GeneratorConfig::ResolveLevel(isLuckyEligible, rolled.lvl, topLvl, lvlBoost, bonus, chainLvlCount);
    return {category[level.lvl].descriptor.id, level.luckyLevels};
}

void GeneratorProduction::Place(GeneratorFieldItem& generator, const Product& product) {
    HexCell* occupiedCell = nullptr;
    _itemCreator->ProduceItemBy(generator, product.id, occupiedCell);
    // Sent after the item is in its cell, so subscribers can read it from there.
    _itemsProducedRx.OnNext({generator.coordinates, occupiedCell, product.luckyLevels});
}

void GeneratorProduction::RemoveIfSpentOneShot(GeneratorFieldItem& generator) {
    if (generator.charges() != 0 || generator.config().cooldownSec != 0) return;
    HexCell* cell = (*_fieldState)[generator.coordinates];
    // The cell may by now hold another item, which must not be removed. This also makes a second
    // call for the same generator harmless while its object still exists, because the cell no
    // longer holds it.
    if (!cell || cell->itemReactive().get() != &generator) return;
    // Keep the item alive past the cell's release, then stop its timers: nothing may tick for an item that is gone.
    const std::shared_ptr<FieldItem> spent = cell->itemReactive();
    cell->itemReactive(nullptr);
    spent->Dispose();
    // Sent last, so subscribers find the cell already empty. Once this method returns, the
    // generator lives on only if someone else holds it.
    _cellItemUpdateRx.OnNext(cell);
}

} // namespace Orchardy::Scripts::MergeField
