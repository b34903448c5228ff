/*
 * Checks which production tier a tap gets, and what GeneratorProduction then does to the field,
 * the generator and the energy. The tier cases call ProductionTier::Choose directly. The other
 * tests use a fixture that joins the field state, the item creator, an energy storage and the
 * production object over a strip of three cells. Tests steer it through the mode property, which
 * the creator is given as its source, and through the day, which production reads by a callback.
 * Results are read from the cells, the charges, the energy and the two event streams.
 */
#include "merge_field/discovery/DiscoveryFixture.h"

#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorProduction.h"
#include "merge_field/production/ProductionTier.h"
#include "platform/core/Random.h"
#include "rewards/currency/IEnergyStorage.h"

#include <gtest/gtest.h>

using namespace discoverytest;

namespace {

TEST(ProductionTierTest, FallsBackOneTierAtATime) {
    using M = EEnergySpendMode;
    struct Case { M mode; int energy, charges, lvl, chain; ProductionTier expected; };
    // The base cost is 10, and an expected tier lists energy, charges and levels gained: X4 is 40,
    // 4 and 2, X2 is 20, 2 and 1, Default is 10, 1 and 0. A tier has to fit the energy, the
    // charges and the chain at once. At level 9 of 10, X4 would reach level 11 and is dropped,
    // while X2 reaches exactly 10 and stays.
    const Case cases[] = {
        {M::X4, 40, 4, 3, 10, {40, 4, 2}},
        {M::X4, 15, 4, 3, 10, {10, 1, 0}},  // energy between 1x and 2x: Default
        {M::X4, 25, 4, 3, 10, {20, 2, 1}},  // X2 fits where X4 does not
        {M::X4, 40, 3, 3, 10, {20, 2, 1}},  // too few charges for X4
        {M::X4, 40, 4, 9, 10, {20, 2, 1}},  // no room for two levels
        {M::X2, 40, 4, 10, 10, {10, 1, 0}}, // already the chain's top
        {M::Default, 40, 4, 3, 10, {10, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProductionTier::Choose(c.mode, 10, c.energy, c.charges, c.lvl, c.chain), c.expected)
            << static_cast<int>(c.mode) << " " << c.energy << " " << c.charges << " " << c.lvl;
}

// Basket1 has a cooldown and lets the spend mode change its cost. Basket2 has no cooldown and one
// charge, which makes it a one-shot. Each lists a single product, so what comes out does not
// depend on the random draw.
const char* kProductionGenerators = R"([
  {"generatorId":"Basket1","cooldownSec":"60","charges":"4","energyCostPerCharge":"1","skipCost":"5",
   "isAllowEnergyCostModifier":"true","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"Basket2","cooldownSec":"0","charges":"1","energyCostPerCharge":"1","skipCost":"0",
   "itemId1":"Flower1","itemChance1":"100"}
])";

class GeneratorProductionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data, config and state that the world was built with, for one cell, are replaced
        // here by a set for three cells. Whatever is built below has to use the replaced objects,
        // or it would work on a different field from the one the tests look at.
        world.data = std::make_shared<FakeStaticData>(OpenLayout(3, 1), discoverytest::kDescriptors, kProductionGenerators);
        world.config = MakeConfig(3, 1);
        AddCategories(*world.config, *world.data);
        world.state = std::make_shared<MergeFieldState>(world.config, world.data, world.progress);
        world.state->LoadDefaults();
        world.state->Initialize();
        creator = std::make_shared<MergeScreenItemCreator>(world.state, world.config, world.data);
        // Set before a test creates its first generator, so that generators made by this creator
        // follow the fixture's mode.
        creator->SetEnergySpendModeSource(&mode);
        // This pointer refers to the energy storage but shares ownership of the whole currency
        // service, so the storage cannot outlive the service that holds it.
        energy = std::shared_ptr<Rewards::ICurrencyStorage>(world.currency, &world.currency->energyStorage());
        production = std::make_unique<GeneratorProduction>(world.state, creator, world.config, world.data, energy,
                                                           std::make_shared<platform::Random>(3), [this] { return day; });
        produced = production->itemsProducedRx().Subscribe([this](const ItemProducedData& d) { landed.push_back(d); });
    }
    // Gives null when the id does not make a generator.
    std::shared_ptr<GeneratorFieldItem> Generator(int column, const std::string& id) {
        auto item = creator->CreateItemAt(*world.state->At(column, 0), id);
        return std::dynamic_pointer_cast<GeneratorFieldItem>(item);
    }
    std::string ItemAt(int column) {
        const auto& item = world.state->At(column, 0)->itemReactive();
        return item ? item->descriptor().id : "";
    }

    DiscoveryWorld world{1, 1, OpenLayout(1, 1)};
    rx::ReactiveProperty<EEnergySpendMode> mode{EEnergySpendMode::Default};
    std::shared_ptr<MergeScreenItemCreator> creator;
    std::shared_ptr<Rewards::ICurrencyStorage> energy;
    std::unique_ptr<GeneratorProduction> production;
    // Day 5 lies past the introductory days, so charges and spend modes work normally. Tests that
    // want the early rules set 2, and since the callback reads this field when it is called, the
    // change works after SetUp too.
    int day = 5;
    std::vector<ItemProducedData> landed;
    // Declared last and so destroyed first, before the vector its callback writes to.
    rx::Disposable produced;
};

TEST_F(GeneratorProductionTest, StatusChecksChargesBeforeSpaceAndSpaceBeforeEnergy) {
    auto basket = Generator(0, "Basket1");
    GeneratorFieldItem* generator = nullptr;
    EXPECT_EQ(production->GetGeneratorStatus(basket, generator), EActionStatus::Success);
    EXPECT_EQ(generator, basket.get());

    // The conditions pile up from here on and are not undone, so each new status shows that its
    // check comes before the earlier ones.
    energy->TrySpend(energy->promisedAmount(), "test");
    EXPECT_EQ(production->GetGeneratorStatus(basket, generator), EActionStatus::NoEnergy);
    // The strip is full now while the energy is still gone, and the answer changes from NoEnergy
    // to NoSpace.
    Generator(1, "Basket2");
    Generator(2, "Basket2");
    EXPECT_EQ(production->GetGeneratorStatus(basket, generator), EActionStatus::NoSpace);
    basket->charges(0);
    EXPECT_EQ(production->GetGeneratorStatus(basket, generator), EActionStatus::NoCharges);
    // A null item is accepted and gives None. It also clears the out pointer, which still held the
    // basket from the call before.
    EXPECT_EQ(production->GetGeneratorStatus(nullptr, generator), EActionStatus::None);
    EXPECT_EQ(generator, nullptr);
}

TEST_F(GeneratorProductionTest, X4SpendsFourChargesAndLiftsTheProductTwoLevels) {
    mode.SetValue(EEnergySpendMode::X4);
    auto basket = Generator(0, "Basket1");
    const int before = energy->promisedAmount();
    // No override is given, so the product comes from the generator's table: Leaf1 lifted by two
    // levels is Leaf3. At a base cost of 1, X4 takes 4 energy and all 4 charges.
    production->ProduceWith(*basket, std::nullopt);
    EXPECT_EQ(ItemAt(1), "Leaf3");
    EXPECT_EQ(basket->charges(), 0);
    EXPECT_EQ(energy->promisedAmount(), before - 4);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0].occupiedCell, world.state->At(1, 0));
    EXPECT_EQ(ItemAt(0), "Basket1") << "a generator with a cooldown stays and cools down";
}

TEST_F(GeneratorProductionTest, IntroductoryDaysCostNoChargesOfGeneratorsThatCoolDown) {
    day = 2;
    // X4 would cost 4 energy and give Leaf3. On day 2 the tap costs 1 and gives Leaf1 instead,
    // although the mode itself is still set.
    mode.SetValue(EEnergySpendMode::X4);
    auto basket = Generator(0, "Basket1");
    const int before = energy->promisedAmount();
    production->ProduceWith(*basket, std::nullopt);
    EXPECT_EQ(ItemAt(1), "Leaf1") << "no spend mode on those days";
    EXPECT_EQ(basket->charges(), 4);
    // The use is counted even though no charge was taken, so the total cannot be derived from the
    // charges left.
    EXPECT_EQ(basket->totalUsedCharges(), 1);
    EXPECT_EQ(energy->promisedAmount(), before - 1);
}

TEST_F(GeneratorProductionTest, SpentOneShotGeneratorLeavesTheFieldDisposed) {
    day = 2; // a one-shot spends its charge even on the first days
    auto box = Generator(0, "Basket2");
    int orderMarks = 0;
    // Subscribing delivers the current value at once; Skip(1) drops it, so the counter sees later
    // changes alone.
    auto marks = box->stateRx().AsObservable().Skip(1).Subscribe([&](auto) { ++orderMarks; });
    std::vector<HexCell*> updated;
    auto sub = production->cellItemUpdateRx().Subscribe([&](HexCell* c) { updated.push_back(c); });

    production->ProduceWith(*box, std::optional<std::string>("Flower2"));
    EXPECT_EQ(ItemAt(0), "") << "the spent box is gone";
    EXPECT_EQ(ItemAt(1), "Flower2") << "the override is produced";
    // This stream names the cell that was emptied, not the one that received the product.
    EXPECT_EQ(updated, std::vector<HexCell*>{world.state->At(0, 0)});
    // Disposed: whoever still followed the removed box hears nothing more from it.
    box->stateRx().SetValue(Orders::EIngredientMatchState::Matched);
    EXPECT_EQ(orderMarks, 0);
}

} // namespace
