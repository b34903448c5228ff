// What one merge, one generator tap and one full-board save and reload cost,
// timed in the same run so the figures compare across machines. A merge and
// a tap are measured against the same work done in the plainest way, on a
// board of plain structs; the save and reload against copying the board's
// record. Making the items a merge or tap starts from is set-up, not timed.
#include "merge_field/model/FieldFixture.h"

#include "core/time/ServerTime.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldStateSaveData.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/production/GeneratorProduction.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "support/Against.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace fieldtest;

namespace {

// Times a merge, a tap and a save with reload on a live merge field. Board wires the real service,
// item creator and generator rules over fake data, while PlainBoard holds the same layout as bare
// structs. The merge and tap benchmarks hand fwbench::TimeAgainst a set-up, a piece of work and a
// check for each of the two boards; the save benchmark needs Board alone and copies its record as
// the baseline. The merge and tap checks empty the working cells again, so the next pass starts
// from the same full board. Board points the process-wide clocks and current frame loop at its own
// members, and takes them down in its destructor.
constexpr int kWidth = 9;
constexpr int kHeight = 11;

// The category names must match the ones AddLeafChain looks for, since a descriptor of another
// category would get no ItemConfig. The leaves form the chain Leaf1 to Leaf4, which
// PlainBoard::next repeats by hand: a change here has to be made there too.
const char* kDescriptors = R"([
  {"id":"Leaf1","category":"Leaf","type":"Item","lvl":"1","localizationKey":"l1"},
  {"id":"Leaf2","category":"Leaf","type":"Item","lvl":"2","localizationKey":"l2"},
  {"id":"Leaf3","category":"Leaf","type":"Item","lvl":"3","localizationKey":"l3"},
  {"id":"Leaf4","category":"Leaf","type":"Item","lvl":"4","localizationKey":"l4"},
  {"id":"Basket","category":"Baskets","type":"Generator","lvl":"1","localizationKey":"b1"}
])";
// Leaf1 is the only product listed, so a tap yields the same item that PlainBoard::Tap puts down.
// The cost of one energy per charge is likewise what the plain tap subtracts.
const char* kGenerators = R"([
  {"generatorId":"Basket","cooldownSec":"60","charges":"1000000","energyCostPerCharge":"1","skipCost":"5",
   "itemId1":"Leaf1","itemChance1":"100"}
])";

// A full board of level-4 leaves around a basket, with two free cells for the work.
struct Board {
    // Nothing here advances this clock, so every pass of a benchmark sees the same time.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 55)}};
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<FakeStaticData> data = std::make_shared<FakeStaticData>(OpenLayout(kWidth, kHeight), kDescriptors, kGenerators);
    std::shared_ptr<MergeFieldConfig> config = MakeConfig(kWidth, kHeight);
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>(20);
    std::shared_ptr<MergeFieldState> state;
    std::shared_ptr<Rewards::CurrencyService> currency;
    std::shared_ptr<MergeScreenItemCreator> creator;
    std::unique_ptr<MergeFieldService> service;
    std::shared_ptr<GeneratorProduction> production;
    std::unique_ptr<GeneratorRules> rules;
    std::shared_ptr<GeneratorFieldItem> basket;

    // The order matters: clocks and frame loop are in place before any service is built, and the
    // item chains are in the config before MakeState hands that config to the state. The service
    // and the production share one creator and one state, so a tapped item lands on the board that
    // the service works on.
    Board() {
        Core::ServerTime::SetClocks(&clock, &clock);
        platform::FrameLoop::SetCurrent(&loop);
        AddLeafChain();
        state = MakeState();
        currency = std::make_shared<Rewards::CurrencyService>(&loop, &broker);
        currency->LoadDefaults();
        creator = std::make_shared<MergeScreenItemCreator>(state, config, data);
        MergeFieldService::Dependencies deps;
        deps.itemCreator = creator;
        deps.fieldState = state;
        deps.currencyService = currency;
        deps.staticDataService = data;
        deps.mergeFieldConfig = config;
        deps.broker = &broker;
        deps.currentDay = [] { return 1; }; // no bubbled copies to disturb the merges
        service = std::make_unique<MergeFieldService>(std::move(deps));
        service->Initialize();
        // This pointer shares ownership of the currency service but points at the energy storage
        // inside it, so the storage stays alive for as long as the production holds it.
        std::shared_ptr<Rewards::ICurrencyStorage> energy(currency, &currency->energyStorage());
        production = std::make_shared<GeneratorProduction>(state, creator, config, data, energy,
                                                           std::make_shared<platform::Random>(1), [] { return 5; });
        GeneratorRules::Dependencies ruleDeps;
        ruleDeps.service = service.get();
        ruleDeps.production = production;
        rules = std::make_unique<GeneratorRules>(std::move(ruleDeps));
        // The basket goes in before the fill, which skips occupied cells and so leaves it at (0,
        // 0). The fill also covers the two working cells, which are then emptied again.
        basket = std::dynamic_pointer_cast<GeneratorFieldItem>(creator->CreateItemAt(*state->At(0, 0), "Basket"));
        for (const auto& cell : state->cells())
            if (cell && !cell->hasItem()) creator->CreateItemAt(*cell, "Leaf4");
        Free(1, 0);
        Free(2, 0);
    }
    // The rules hold a raw pointer to the service, so they go first. The service is disposed of
    // while the loop and clocks still stand; only then are the global pointers to this object's
    // members dropped, before the members themselves are destroyed.
    ~Board() {
        rules.reset();
        service->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
        Core::ServerTime::ResetForTests();
    }

    std::shared_ptr<MergeFieldState> MakeState() const {
        auto fresh = std::make_shared<MergeFieldState>(config, data, progress);
        fresh->LoadDefaults();
        fresh->Initialize();
        return fresh;
    }
    // Groups the fake data's descriptors into one chain per category: with kDescriptors, four
    // configs under Leaf and one under Baskets.
    void AddLeafChain() {
        for (const char* category : {"Leaf", "Baskets"}) {
            auto chain = std::make_shared<ItemCategoryConfig>();
            chain->id = category;
            for (const auto& [id, descriptor] : data->itemDescriptors().descriptors()) {
                if (descriptor.categoryId != category) continue;
                auto item = std::make_shared<ItemConfig>();
                item->descriptor = descriptor;
                item->data = Data::ItemConfigData{};
                item->data->id = id;
                chain->itemConfigs.push_back(item);
            }
            config->categoryConfigs.push_back(chain);
        }
        // Called once both chains are in, because categoryConfigs was filled directly above.
        config->RebuildItemConfigs();
    }
    HexCell& Cell(int c, int r) { return *state->At(c, r); }
    void Free(int c, int r) { Cell(c, r).itemReactive(nullptr); }
    // A fast machine taps more times in a run than the basket holds: its
    // energy and charges are topped up, untimed, before they run out.
    void Refuel() {
        auto& energy = currency->energyStorage();
        // Refuel runs ahead of each tap and a tap costs one energy and one charge, so a floor of
        // 10 is enough to carry the next one.
        if (energy.promisedAmount() < 10) energy.Add(1000, "bench");
        if (basket->charges() < 10) basket->charges(1000000);
    }
};

// The floor: the same board as plain structs and the same steps in the
// plainest code. A cell holds an item or nothing; each change of a cell is
// told to one observer, as the field's reactive cells tell theirs.
struct PlainItem {
    std::string id;
    int level = 0;
};

// Cells are numbered in one row of 99. Index 0 stands for the basket and stays empty, 1 and 2 are
// the working cells, and 3 to 98 hold 96 top-level leaves.
struct PlainBoard {
    std::vector<std::unique_ptr<PlainItem>> cells = std::vector<std::unique_ptr<PlainItem>>(kWidth * kHeight);
    // Leaf4 has no entry, which is how Merge knows the end of the chain and refuses two of them.
    std::unordered_map<std::string, std::string> next{{"Leaf1", "Leaf2"}, {"Leaf2", "Leaf3"}, {"Leaf3", "Leaf4"}};
    // The observer captures this, so a PlainBoard must stay where it was built; a copy would go on
    // reporting to the first object. Summing the cell numbers gives each call an effect: filling
    // cells 3 to 98 leaves changes at 4848.
    std::function<void(int)> changed = [this](int cell) { changes += cell; };
    long changes = 0;
    int energy = 1000;
    int charges = 1000000;

    PlainBoard() {
        for (int i = 3; i < kWidth * kHeight; ++i) Put(i, "Leaf4", 4);
    }
    void Put(int cell, std::string id, int level) {
        cells[cell] = std::make_unique<PlainItem>(PlainItem{std::move(id), level});
        changed(cell);
    }
    void Clear(int cell) {
        cells[cell].reset();
        changed(cell);
    }
    // Both cells must be different. For Leaf1 in cells 1 and 2, Merge(1, 2) finds Leaf2, works out
    // level 2, empties cell 1 and replaces the item in cell 2, telling the observer twice. A
    // refusal changes nothing.
    bool Merge(int from, int to) {
        // These refer to the slots, not to the items, so a is null once Clear(from) has run. The
        // next id and the level are therefore looked up beforehand.
        const auto& a = cells[from];
        const auto& b = cells[to];
        if (!a || !b || a->id != b->id) return false;
        const auto up = next.find(a->id);
        if (up == next.end()) return false;
        const int level = b->level + 1;
        Clear(from);
        Put(to, up->second, level);
        return true;
    }
    bool Tap() {
        if (energy < 1 || charges < 1) return false;
        // The search skips the basket's cell 0. Energy and a charge are spent only after a free
        // cell turns up, so a tap on a full board costs nothing.
        for (int i = 1; i < kWidth * kHeight; ++i) {
            if (cells[i]) continue;
            --energy;
            --charges;
            Put(i, "Leaf1", 1);
            return true;
        }
        return false;
    }
};

void BM_Merge(benchmark::State& bench) {
    Board board;
    PlainBoard plain;
    bool merged = false;
    fwbench::TimeAgainst(
        bench, "ratio_to_plain",
        [&] {
            board.creator->CreateItemAt(board.Cell(1, 0), "Leaf1");
            board.creator->CreateItemAt(board.Cell(2, 0), "Leaf1");
            // The move takes its source from the captured item and is told only the target, so the
            // leaf at (1, 0) has to be captured first.
            board.state->capturedItem().SetValue(board.Cell(1, 0).itemReactive());
        },
        [&] { board.service->MoveCapturedItemToTargetCell(&board.Cell(2, 0)); },
        [&] {
            // This name hides the outer flag, which belongs to the plain side alone.
            const auto& merged = board.Cell(2, 0).itemReactive();
            if (!merged || merged->descriptor().id != "Leaf2") bench.SkipWithError("the leaves did not merge");
            board.Free(1, 0);
            board.Free(2, 0);
        },
        [&] {
            plain.Put(1, "Leaf1", 1);
            plain.Put(2, "Leaf1", 1);
        },
        [&] { merged = plain.Merge(1, 2); },
        [&] {
            if (!merged) bench.SkipWithError("the plain leaves did not merge");
            plain.Clear(2);
        });
}

void BM_GeneratorTap(benchmark::State& bench) {
    Board board;
    PlainBoard plain;
    bool tapped = false;
    fwbench::TimeAgainst(
        bench, "ratio_to_plain", [&] { board.Refuel(); }, [&] { board.rules->TriggerItem(board.basket); },
        [&] {
            // The product may land in either free cell, so both are looked at and both are
            // emptied. The plain tap takes the first free cell, so its check clears only cell 1.
            if (!board.Cell(1, 0).hasItem() && !board.Cell(2, 0).hasItem()) bench.SkipWithError("the basket produced nothing");
            board.Free(1, 0);
            board.Free(2, 0);
        },
        [&] {
            plain.energy = 1000;
            if (plain.charges < 10) plain.charges = 1000000;
        },
        [&] { tapped = plain.Tap(); },
        [&] {
            if (!tapped) bench.SkipWithError("the plain basket produced nothing");
            plain.Clear(1);
        });
}

void BM_FullBoardSaveAndReload(benchmark::State& bench) {
    Board board;
    std::shared_ptr<MergeFieldState> reloaded;
    // Taken once, before timing, so the baseline measures copying the record and not gathering it
    // from the board.
    const MergeFieldStateSaveData record = *board.state->GetSave();
    // Dropping the previous pass's state in the set-up keeps its destruction out of the reload's
    // work.
    fwbench::TimeAgainst(
        bench, "ratio_to_state_copy", [&] { reloaded.reset(); },
        [&] {
            const std::string text = nlohmann::json(*board.state->GetSave()).dump();
            // Parsed back from the text, this record hides the outer one, so the reload really
            // depends on what was written.
            const auto record = nlohmann::json::parse(text).get<MergeFieldStateSaveData>();
            reloaded = std::make_shared<MergeFieldState>(board.config, board.data, board.progress);
            reloaded->LoadSave(record, 1);
            reloaded->Initialize();
            // The items come back onto their cells as the field service restores them.
            MergeScreenItemCreator restorer(reloaded, board.config, board.data);
            // Cells saved without an item, such as the two working cells, are skipped, as are
            // offsets for which the new state has no cell.
            for (const auto& [offset, cellRecord] : reloaded->cellsLoadedData())
                if (cellRecord.itemState)
                    if (HexCell* cell = reloaded->At(offset.first, offset.second))
                        restorer.CreateItemAt(*cell, *cellRecord.itemState);
            benchmark::DoNotOptimize(reloaded);
        },
        [] {}, [] {},
        [&] {
            MergeFieldStateSaveData copy = record;
            benchmark::DoNotOptimize(copy);
        },
        [] {});
}

} // namespace

// With manual time the library counts only the durations it is handed for each pass, which lets
// the set-up and checks stay out of the figures.
BENCHMARK(BM_Merge)->UseManualTime();
BENCHMARK(BM_GeneratorTap)->UseManualTime();
BENCHMARK(BM_FullBoardSaveAndReload)->UseManualTime();
BENCHMARK_MAIN();
