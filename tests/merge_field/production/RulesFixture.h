/*
 * Builds a small live field for the tap-rule tests: JSON tables feed fake static data, the field
 * state reads that data, and the item creator, field service and generator production all share
 * the one state. SetUp prepares everything except the rules, so a test calls MakeRules once it has
 * decided which dependencies to supply. After that it places items, sets energy, moves time on and
 * reads the cells back. Day and player level are read through lambdas, so changing those members
 * in mid-test takes effect at the next read.
 */
#pragma once
#include "merge_field/discovery/DiscoveryFixture.h"

#include "core/time/ServerTime.h"
#include "platform/core/Clock.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorProduction.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Random.h"
#include "rewards/currency/IEnergyStorage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rulestest {

using namespace discoverytest;

// Ids here are the ones the generator and booster tables below refer to, so renaming one means
// renaming it there too. Leaf is the longest chain, with four tiers.
inline const char* kRulesDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"l1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"l2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"l3"},
  {"id":"Leaf4","category":"Leaf","type":"Item","lvl":"4","localizationKey":"l4"},
  {"id":"Dust1","category":"DustItem","type":"Item","lvl":"1","localizationKey":"d1"},
  {"id":"Dust2","category":"DustItem","type":"Item","lvl":"2","localizationKey":"d2"},
  {"id":"Coin1","category":"CoinCurrency","type":"Currency","lvl":"1","localizationKey":"c1"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"b1"},
  {"id":"Seed","category":"Seeds","type":"Generator","lvl":"1","localizationKey":"s1"},
  {"id":"Chest","category":"Chests","type":"Generator","lvl":"1","localizationKey":"ch1"},
  {"id":"Splitter","category":"SplitterBooster","type":"Booster","lvl":"1","localizationKey":"sp1"},
  {"id":"Cloner","category":"ClonerBooster","type":"Booster","lvl":"1","localizationKey":"cl1"},
  {"id":"Skipper","category":"BrewSkipperBooster","type":"Booster","lvl":"1","localizationKey":"sk1"}
])";

// Basket cools down and may spend more per tap; Seed is a one-shot; Chest lets the player pick.
inline const char* kRulesGenerators = R"([
  {"generatorId":"Basket","cooldownSec":"60","charges":"4","energyCostPerCharge":"2","skipCost":"5",
   "isAllowEnergyCostModifier":"true","itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"Seed","cooldownSec":"0","charges":"1","energyCostPerCharge":"1","skipCost":"0",
   "itemId1":"Leaf1","itemChance1":"100"},
  {"generatorId":"Chest","cooldownSec":"0","charges":"3","energyCostPerCharge":"0","skipCost":"0",
   "selectionMode":"PlayerPick","itemId1":"Leaf2","itemChance1":"50","itemId2":"Leaf3","itemChance2":"50"}
])";

// Splitter accepts items only, while Cloner accepts generators as well. Skipper's time is
// deliberately fractional text, 90.7, not a whole number of seconds.
inline const char* kRulesBoosters = R"([
  {"boosterId":"Splitter","worksOnType1":"Item"},
  {"boosterId":"Cloner","worksOnType1":"Item","worksOnType2":"Generator"},
  {"boosterId":"Skipper","worksOnType1":"Item","timeSkipSec":"90.7"}
])";

// A 4 x 2 open field with the real wallet, the field service, production and the tap rules.
class RulesTest : public ::testing::Test {
protected:
    // The order matters: clocks first, then data and config, then the state built from them, then
    // the objects that hold the state.
    void SetUp() override {
        Core::ServerTime::SetClocks(&clock, &clock);
        // The world member starts as a 1 x 1 field; its data, config and state are all replaced
        // here by the 4 x 2 ones.
        world.data = std::make_shared<FakeStaticData>(OpenLayout(4, 2), kRulesDescriptors, kRulesGenerators, kRulesBoosters);
        world.config = MakeConfig(4, 2);
        AddCategories(*world.config, *world.data);
        world.config->expiredBubbleReward = "Coin1";
        world.state = std::make_shared<MergeFieldState>(world.config, world.data, world.progress);
        // Cells are filled from the layout before Initialize runs, and only then do the creator
        // and the service get the state.
        world.state->LoadDefaults();
        world.state->Initialize();
        creator = std::make_shared<MergeScreenItemCreator>(world.state, world.config, world.data);
        MergeFieldService::Dependencies deps;
        deps.itemCreator = creator;
        deps.fieldState = world.state;
        deps.currencyService = world.currency;
        deps.staticDataService = world.data;
        deps.mergeFieldConfig = world.config;
        deps.broker = &world.broker;
        deps.currentDay = [this] { return day; };
        // The rules' tests walk the developer history; the game keeps none unless asked.
        deps.devHistoryLength = 100;
        service = std::make_unique<MergeFieldService>(std::move(deps));
        service->Initialize();
        // An aliasing pointer: it points at the energy storage inside the wallet but shares
        // ownership of the wallet, so the storage can't outlive its owner.
        energy = std::shared_ptr<Rewards::ICurrencyStorage>(world.currency, &world.currency->energyStorage());
        // The fixed seed makes the production rolls repeat from run to run.
        production = std::make_shared<GeneratorProduction>(world.state, creator, world.config, world.data, energy,
                                                           std::make_shared<platform::Random>(11), [this] { return day; });
    }
    // The rules hold a raw pointer to the service, so they go first. The clocks are reset last,
    // after the service has been disposed.
    void TearDown() override {
        rules.reset();
        service->Dispose();
        Core::ServerTime::ResetForTests();
    }

    // Time passes on the game clock and the loop ticks the timers.
    void Pass(std::chrono::seconds s) {
        // The clock moves before the loop runs, so the timers see the new time when they tick. The
        // loop itself covers just 61/60 of a second whatever `s` is: Pass(60s) moves the clock by
        // a minute and the loop by about 1.02 s.
        clock.Advance(s);
        world.loop.Step(61, 1.0 / 60.0);
    }

    // Service and production are overwritten even if the caller filled them in; the player level
    // is supplied only when the caller left it empty. Calling this again replaces the earlier
    // rules.
    void MakeRules(GeneratorRules::Dependencies deps = {}) {
        deps.service = service.get();
        deps.production = production;
        if (!deps.playerLevel) deps.playerLevel = [this] { return playerLevel; };
        rules = std::make_unique<GeneratorRules>(std::move(deps));
    }

    // Spends the whole promised amount before adding, so the argument is a level to reach and not
    // an increase: from 30, SetEnergy(5) leaves 5.
    void SetEnergy(int32_t amount) {
        energy->TrySpend(energy->promisedAmount(), "test");
        energy->Add(amount, "test");
    }
    // Dereferences without a check, so the coordinates must name an existing cell: columns 0 to 3,
    // rows 0 to 1.
    HexCell& Cell(int c, int r) { return *world.state->At(c, r); }
    std::shared_ptr<FieldItem> Put(int c, int r, const std::string& id) { return creator->CreateItemAt(Cell(c, r), id); }
    // Null when the created item isn't a generator, for example with "Leaf1".
    std::shared_ptr<GeneratorFieldItem> PutGenerator(int c, int r, const std::string& id) {
        return std::dynamic_pointer_cast<GeneratorFieldItem>(Put(c, r, id));
    }
    std::string IdAt(int c, int r) {
        const auto& item = Cell(c, r).itemReactive();
        return item ? item->descriptor().id : "";
    }
    int Count(const std::string& id) {
        int n = 0;
        for (const auto& cell : world.state->cells())
            if (cell && cell->hasItem() && cell->itemReactive()->descriptor().id == id) ++n;
        return n;
    }
    // Takes every existing cell without an item, and leaves the occupied ones as they are.
    void FillRestWith(const std::string& id) {
        for (const auto& cell : world.state->cells())
            if (cell && !cell->hasItem()) creator->CreateItemAt(*cell, id);
    }

    // Members are destroyed in reverse order, so the clock and the world outlive the service,
    // production and rules that use them.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    DiscoveryWorld world{1, 1, OpenLayout(1, 1)};
    std::shared_ptr<MergeScreenItemCreator> creator;
    std::unique_ptr<MergeFieldService> service;
    std::shared_ptr<Rewards::ICurrencyStorage> energy;
    std::shared_ptr<GeneratorProduction> production;
    std::unique_ptr<GeneratorRules> rules;
    int32_t day = 5;
    int32_t playerLevel = 20;
};

} // namespace rulestest
