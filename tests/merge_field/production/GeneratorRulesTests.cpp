/*
 * Checks GeneratorRules, mostly as the field service sees it: taps go in through
 * TryTriggerGenerator or TriggerItem, and results are read from cells, charges, energy and event
 * streams. MakeRules plugs the rules into the service, and a test that needs a window, a picker or
 * a remote switch passes a fake in Dependencies first. "Basket" is the usual subject: it costs 2
 * energy per charge, holds 4 charges and makes Leaf1. Energy, day and player level are set by the
 * tests, so each refusal or fallback can be brought about on purpose. The last test needs no rules
 * and reads the save record by itself.
 */
#include "RulesFixture.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "support/BoolRemoteConfig.h"
#include "merge_field/production/GeneratorOutOfChargeAnalyticMessage.h"
#include "merge_field/production/IChooseRewardWindowOpener.h"
#include "merge_field/production/IProductPicker.h"
#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/ICurrencyService.h"

#include "platform/rx/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <map>
#include "support/RecordDamage.h"
#include "merge_field/production/MergeFieldServiceSaveData.h"
#include <utility>

using namespace rulestest;
using namespace std::chrono_literals;

namespace {

// Opens nothing and notes the source of each request, so a test can count how often the window was
// asked for.
class FakeOutOfEnergy final : public Promotions::IOutOfEnergyWindowOpener {
public:
    void OpenOutOfEnergyWindow(const Promotions::OutOfEnergyWindowData& data) override { sources.push_back(data.source); }
    std::vector<std::string> sources;
};

// Stands in for a window that waits for the player. Open stores the callback and returns at once;
// the test later gives the player's answer through Choose, where nullopt means leaving without a
// pick. Choose needs an earlier Open, since calling an empty std::function throws.
class FakeChooseReward final : public IChooseRewardWindowOpener {
public:
    bool IsOpenOrOpening() const override { return isOpen; }
    void Open(std::vector<Rewards::RewardData> shown, std::string icon,
              std::function<void(const std::optional<std::string>&)> onResult) override {
        rewards = std::move(shown);
        chestIcon = std::move(icon);
        answer = std::move(onResult);
        isOpen = true;
    }
    void Choose(const std::optional<std::string>& id) {
        // Cleared before the callback runs, so code reached from the answer already sees the
        // window as closed.
        isOpen = false;
        answer(id);
    }
    bool isOpen = false;
    std::vector<Rewards::RewardData> rewards;
    std::string chestIcon;
    std::function<void(const std::optional<std::string>&)> answer;
};

// Names the same id whatever generator asks, so a product with that id must have come through the
// picker.
class FixedPicker final : public IProductPicker {
public:
    explicit FixedPicker(std::optional<std::string> id) : _id(std::move(id)) {}
    std::optional<std::string> PickVariantId(const GeneratorConfig&) override { return _id; }

private:
    std::optional<std::string> _id;
};

using FakeRemoteConfig = testsupport::BoolRemoteConfig;

class GeneratorRulesTest : public RulesTest {};

TEST_F(GeneratorRulesTest, TheServiceAnswersThroughTheRulesOnlyWhilePlugged) {
    auto basket = PutGenerator(0, 0, "Basket");
    GeneratorFieldItem* generator = nullptr;
    // Without rules the service still answers, with None, and does not fail.
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::None);
    MakeRules();
    EXPECT_EQ(service->GetGeneratorStatus(basket, generator), EActionStatus::Success);
    // Destroying the rules unplugs them, and the service goes back to None instead of calling an
    // object that is gone.
    rules.reset();
    EXPECT_EQ(service->GetGeneratorStatus(basket, generator), EActionStatus::None);
}

TEST_F(GeneratorRulesTest, RefusalsComeInOrderAndOnlyLackOfEnergyOpensTheWindow) {
    auto outOfEnergy = std::make_shared<FakeOutOfEnergy>();
    GeneratorRules::Dependencies deps;
    deps.outOfEnergyWindow = outOfEnergy;
    MakeRules(deps);
    auto basket = PutGenerator(0, 0, "Basket");

    SetEnergy(1); // below the base cost of 2
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::NoEnergy);
    EXPECT_EQ(outOfEnergy->sources, std::vector<std::string>{"auto"});
    // Energy is still short here, but the full field is noticed first. The window is therefore not
    // asked for again, and the count below stays at 1.
    FillRestWith("Leaf4");
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::NoSpace);
    basket->charges(0);
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::NoCharges);
    // The neighbour is a Leaf4, which is no generator, so it gets None rather than a refusal with
    // a reason.
    EXPECT_EQ(service->TryTriggerGenerator(Cell(1, 0).itemReactive()), EActionStatus::None);
    EXPECT_EQ(outOfEnergy->sources.size(), 1u);
    // The one unit set at the start is still there: refused taps cost nothing.
    EXPECT_EQ(energy->promisedAmount(), 1);
}

TEST_F(GeneratorRulesTest, ATapProducesThroughAnUndoableNothingCommandOfTheDeveloperHistory) {
    MakeRules();
    auto basket = PutGenerator(0, 0, "Basket");
    SetEnergy(10);
    std::vector<ItemProducedData> produced;
    auto sub = service->streams().itemsProducedCommandRx.Subscribe([&](const ItemProducedData& d) { produced.push_back(d); });

    EXPECT_EQ(rules->TriggerItem(basket), EActionStatus::Success);
    ASSERT_EQ(produced.size(), 1u);
    ASSERT_NE(produced[0].occupiedCell, nullptr);
    EXPECT_EQ(produced[0].occupiedCell->itemReactive()->descriptor().id, "Leaf1");
    // One charge at the base cost: 10 - 2 = 8.
    EXPECT_EQ(energy->promisedAmount(), 8);
    EXPECT_EQ(basket->charges(), 3);
#ifdef FENNWICK_DEV_TOOLS
    ASSERT_EQ(service->commandDevHistory().historyCount(), 1u);
    // The undo reports success but takes nothing back: the leaf stays on the field and the energy
    // stays at 8.
    EXPECT_TRUE(service->UndoDev());
    EXPECT_EQ(Count("Leaf1"), 1);
    EXPECT_EQ(energy->promisedAmount(), 8);
#endif
    EXPECT_FALSE(service->Undo()); // production is not the player's to undo
}

TEST_F(GeneratorRulesTest, SpendModesFallBackWhenEnergyIsShort) {
    MakeRules();
    auto basket = PutGenerator(0, 0, "Basket");
    // The basket already stands on the field when the mode changes, and it follows the change.
    service->mutableEnergySpendMode().SetValue(EEnergySpendMode::X4);
    ASSERT_EQ(basket->energySpendMode().Value(), EEnergySpendMode::X4);

    // X4 costs 4 x 2 = 8, exactly what there is, and uses all 4 charges at once.
    SetEnergy(8); // 4 x the base cost: X4 lifts the leaf two levels
    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(Count("Leaf3"), 1);
    EXPECT_EQ(energy->promisedAmount(), 0);
    EXPECT_EQ(basket->charges(), 0);

    // Refills the generator without waiting. One Default tap later 3 charges are left, so it was
    // back at 4.
    basket->SkipCooldown();
    // X2 would need 4, so the tap falls back to the base cost and leaves 3 - 2 = 1.
    SetEnergy(3); // between 1x and 2x: Default
    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(Count("Leaf1"), 1);
    EXPECT_EQ(energy->promisedAmount(), 1);
    EXPECT_EQ(basket->charges(), 3);
}

TEST_F(GeneratorRulesTest, TheLastChargeIsReportedAndTheGeneratorCoolsDownOnTheClock) {
    MakeRules();
    std::vector<GeneratorOutOfChargeAnalyticMessage> outOfCharge;
    auto sub = world.broker.Receive<GeneratorOutOfChargeAnalyticMessage>().Subscribe(
        [&](const GeneratorOutOfChargeAnalyticMessage& m) { outOfCharge.push_back(m); });
    auto basket = PutGenerator(0, 0, "Basket");
    // Far more than the 8 that four taps cost, so the fifth can fail for lack of charges alone.
    SetEnergy(100);
    for (int tap = 0; tap < 4; ++tap) ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    // One message for four taps: the report belongs to the tap that uses up the last charge, not
    // to each tap. The refused tap that follows comes after this check.
    EXPECT_EQ(outOfCharge, std::vector<GeneratorOutOfChargeAnalyticMessage>{{"Basket"}});
    EXPECT_EQ(IdAt(0, 0), "Basket");
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::NoCharges);

    // 30 seconds are too few, and 61 in total are enough. Both checks tap the generator, so the
    // refill shows up without any call that asks for it.
    Pass(30s);
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::NoCharges);
    Pass(31s);
    EXPECT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
}

TEST_F(GeneratorRulesTest, OnTheFirstDaysOnlyGeneratorsThatCoolDownKeepTheirCharges) {
    MakeRules();
    day = 2;
    // The two differ in their cooldown: on day 2 the basket keeps its 4 charges, while the seed
    // spends its charge and disappears.
    auto basket = PutGenerator(0, 0, "Basket");
    auto seed = PutGenerator(3, 1, "Seed");
    SetEnergy(10);
    std::vector<HexCell*> updated;
    auto sub = service->streams().cellItemUpdateRx.Subscribe([&](HexCell* c) { updated.push_back(c); });

    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(basket->charges(), 4);
    EXPECT_EQ(basket->totalUsedCharges(), 1);
    // Energy is still paid on the first days: 10 - 2 = 8.
    EXPECT_EQ(energy->promisedAmount(), 8);

    ASSERT_EQ(service->TryTriggerGenerator(seed), EActionStatus::Success);
    EXPECT_EQ(IdAt(3, 1), ""); // the spent one-shot leaves the field
    // The basket's tap reported no cell here; the cell left empty by the seed is the whole list.
    EXPECT_EQ(updated, std::vector<HexCell*>{&Cell(3, 1)});
    EXPECT_EQ(Count("Leaf1"), 2);
}

TEST_F(GeneratorRulesTest, SteeredGeneratorsProduceWhatTheirPickerNames) {
    GeneratorRules::Dependencies deps;
    // The quest picker alone is supplied. The second half of the test relies on the orders picker
    // being absent.
    deps.questHelperPicker = std::make_shared<FixedPicker>("Leaf2");
    MakeRules(deps);
    auto basket = PutGenerator(0, 0, "Basket");
    // Changes the config that the placed generator already holds, so the next tap works with the
    // new mode.
    const_cast<GeneratorConfig&>(basket->config()).selectionMode = ESelectionMode::QuestHelper;
    SetEnergy(10);
    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(Count("Leaf2"), 1);
    // No orders picker: the generator draws from its own chances.
    const_cast<GeneratorConfig&>(basket->config()).selectionMode = ESelectionMode::OrdersHelper;
    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(Count("Leaf1"), 1);
}

TEST_F(GeneratorRulesTest, AChestPickTakesTheChestsCellWithoutEnergy) {
    auto window = std::make_shared<FakeChooseReward>();
    GeneratorRules::Dependencies deps;
    deps.chooseRewardWindow = window;
    MakeRules(deps);
    world.config->GetItemConfig("Chest").sprite = "chest_icon";
    auto chest = PutGenerator(1, 0, "Chest");
    // With no energy at all the chest still opens, so a pick is not stopped by the energy check.
    SetEnergy(0);

    // Success here means that the window was opened. Nothing is produced until the player answers.
    ASSERT_EQ(service->TryTriggerGenerator(chest), EActionStatus::Success);
    ASSERT_EQ(window->rewards.size(), 2u);
    EXPECT_EQ(window->rewards[0].id(), "Leaf2");
    EXPECT_EQ(window->chestIcon, "chest_icon");
    EXPECT_EQ(service->TryTriggerGenerator(chest), EActionStatus::None); // already open

    // Leaving without a pick changes nothing: the chest stays with its 3 charges and can be opened
    // again.
    window->Choose(std::nullopt);
    EXPECT_EQ(IdAt(1, 0), "Chest");
    EXPECT_EQ(chest->charges(), 3);

    ASSERT_EQ(service->TryTriggerGenerator(chest), EActionStatus::Success);
    // The chosen item takes over the chest's own cell, so the chest is gone although it still had
    // charges.
    window->Choose("Leaf3");
    EXPECT_EQ(IdAt(1, 0), "Leaf3");
    EXPECT_EQ(Count("Chest"), 0);
    EXPECT_EQ(energy->promisedAmount(), 0);
}

TEST_F(GeneratorRulesTest, ATappedCoinPaysIntoItsStorage) {
    MakeRules();
    world.config->GetItemConfig("Coin1").data->amount = 7;
    auto coin = Put(2, 0, "Coin1");
    auto& coins = world.currency->coinStorage();
    // The balance is read first and compared by difference, so the test does not depend on what
    // the storage starts with.
    const int32_t before = coins.promisedAmount();
    std::vector<CellCollectableItemData> collected;
    auto sub = service->streams().currencyCollectedRx.Subscribe([&](const CellCollectableItemData& d) { collected.push_back(d); });

    EXPECT_EQ(rules->TriggerItem(coin), EActionStatus::Success);
    EXPECT_EQ(IdAt(2, 0), "");
    EXPECT_EQ(coins.promisedAmount(), before + 7);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].collectable.id, "Coin1");
    EXPECT_EQ(collected[0].amount, 7);
    // A plain leaf is neither a generator nor something to collect, so triggering it gives None.
    EXPECT_EQ(rules->TriggerItem(Put(3, 0, "Leaf1")), EActionStatus::None);
}

TEST_F(GeneratorRulesTest, TheSavedSpendModeComesBackOnlyWhileTheModeIsUnlocked) {
    MakeRules();
    struct Case { int32_t level; int32_t saved; EEnergySpendMode expected; };
    // The saved numbers map as 1 to X2 and 2 to X4. Level 15 is accepted and 14 is not, which puts
    // the minimum at 15. The value 9 fails at level 20, so a high level does not excuse a number
    // that is no mode.
    const Case cases[] = {
        {20, 2, EEnergySpendMode::X4},
        {15, 1, EEnergySpendMode::X2},
        {14, 2, EEnergySpendMode::Default}, // below the minimum level
        {20, 9, EEnergySpendMode::Default}, // not a mode
    };
    for (const auto& c : cases) {
        // Set before LoadSave, because loading decides whether the saved mode may come back.
        playerLevel = c.level;
        rules->LoadSave({c.saved}, 1);
        EXPECT_EQ(service->energySpendMode().Value(), c.expected) << c.level << " " << c.saved;
        // A save holds the mode in force, not the one that was loaded: the 2 loaded at level 14 is
        // written back as Default.
        EXPECT_EQ(rules->GetSave()->energySpendMode, static_cast<int32_t>(c.expected));
    }
    rules->LoadDefaults();
    EXPECT_EQ(service->energySpendMode().Value(), EEnergySpendMode::Default);
}

// The remote switch turned off locks the mode whatever the player's level: a
// saved X2 or X4 comes back as Default and taps spend one charge at base cost.
TEST_F(GeneratorRulesTest, TheRemoteSwitchOffLoadsEverySavedModeAsDefault) {
    auto remote = std::make_shared<FakeRemoteConfig>();
    GeneratorRules::Dependencies deps;
    deps.remoteConfig = remote;
    MakeRules(deps);
    // High enough to rule out the level as a reason for a lock, so each result depends on the
    // switch.
    playerLevel = 99;
    struct Case { bool enabled; EEnergySpendMode saved; EEnergySpendMode expected; };
    const Case cases[] = {
        {true, EEnergySpendMode::X4, EEnergySpendMode::X4}, // the same player with the switch on
        {false, EEnergySpendMode::X2, EEnergySpendMode::Default},
        {false, EEnergySpendMode::X4, EEnergySpendMode::Default},
        {false, EEnergySpendMode::Default, EEnergySpendMode::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " saved " << static_cast<int>(c.saved));
        // The same rules object sees each new value, so the switch is read again and not fixed
        // when the rules are made.
        remote->bools[GeneratorRules::kEnergyModeEnabledKey] = c.enabled;
        EXPECT_EQ(rules->isEnergyModeEnabled(), c.enabled);
        EXPECT_EQ(rules->isEnergyModeUnlocked(), c.enabled);
        rules->LoadSave({static_cast<int32_t>(c.saved)}, 1);
        EXPECT_EQ(service->energySpendMode().Value(), c.expected);
        EXPECT_EQ(rules->GetSave()->energySpendMode, static_cast<int32_t>(c.expected));
    }

    // Loaded while off, a generator that allows the modifier produces at the Default tier.
    rules->LoadSave({static_cast<int32_t>(EEnergySpendMode::X4)}, 1);
    auto basket = PutGenerator(0, 0, "Basket");
    EXPECT_EQ(basket->energySpendMode().Value(), EEnergySpendMode::Default);
    // X4 would take all 8 and give Leaf3. At the base cost the tap leaves 8 - 2 = 6 and 3 of the 4
    // charges.
    SetEnergy(8); // enough for X4
    ASSERT_EQ(service->TryTriggerGenerator(basket), EActionStatus::Success);
    EXPECT_EQ(Count("Leaf1"), 1);
    EXPECT_EQ(Count("Leaf3"), 0);
    EXPECT_EQ(energy->promisedAmount(), 6);
    EXPECT_EQ(basket->charges(), 3);
}


// The saved spend mode is one of the three or the record is damage (kept
// aside with the player's choice), never quietly the plain mode.
TEST(MergeFieldServiceRecord, ASpendModeThatIsNoneOfTheModesIsDamageNamedByItsMember) {
    // Each pair is a record and the damage text expected from reading it. A record without the
    // member is valid, and 3 and -1 lie just outside the modes on either side.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"energySpendMode":2})", ""},
        {R"({})", ""},
        {R"({"energySpendMode":3})", "energySpendMode: 3 is no energy spend mode"},
        {R"({"energySpendMode":-1})", "energySpendMode: -1 is no energy spend mode"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        // Starts from a number that is no mode, so a read that left the member untouched would
        // show up. The record without the member must end at 0, not at 7.
        MergeFieldServiceSaveData save{7};
        EXPECT_EQ(testsupport::EnumDamageReading(text, save), damage);
        if (!*damage) {
            EXPECT_EQ(save.energySpendMode, nlohmann::json::parse(text).value("energySpendMode", 0));
        }
    }
}

} // namespace
