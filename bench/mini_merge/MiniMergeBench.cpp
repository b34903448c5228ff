// What one merge, one generator tap on a full 7 x 9 board and one snapshot
// save and load of the mini-merge board cost, each against copying that
// board's state (its own Clone), timed in the same run so the ratios compare
// across machines. Making the items a merge or tap starts from is set-up, not timed.
#include "core/time/ServerTime.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "mini_merge/layout/MiniMergeFieldData.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "mini_merge/save/MiniMergePersistence.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/rx/Subject.h"
#include "rewards/currency/EnergyStorage.h"
#include "support/Against.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MiniMerge;

namespace {

// Times a merge, a generator tap and a snapshot round trip on a live mini-merge board, each beside
// a Clone of that board's state. Board builds the state from the test skin and a generated layout,
// then wires the field service and persistence around it. Each benchmark passes its set-up, work
// and check through AgainstStateCopy, which adds the clone as the common baseline. The checks put
// the board or the snapshot's target back to its starting point, so passes do not build on one
// another. Board also points the global clocks and current frame loop at its own members and
// withdraws them when it goes.
std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(FENNWICK_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped test skin with a crate that never runs dry.
std::shared_ptr<MiniMergeEventConfig> Skin() {
    auto skin = MiniMergeEventConfigReader::Parse(ReadAsset("assets/mini_merge/mini_merge_test.json"), "mini_merge_test");
    if (!skin) throw std::runtime_error("the test skin does not read");
    for (auto& generator : skin->tuning.generators)
        if (generator.id == "crate_1") generator.charges = 100000000;
    // The charges were changed in place after parsing, so whatever the config had cached from its
    // tuning has to be dropped before the skin is used.
    skin->InvalidateCaches();
    return skin;
}

// The 7 x 9 test layout, every cell Open and full of max-level shells except
// the crate's cell and the two cells the work uses.
std::string FullLayout() {
    // Writes 63 cells column by column: the crate at (0, 0), empty cells at (1, 0) and (2, 0), and
    // 60 shells. Numbers are written as strings.
    std::string rows = "[";
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 9; ++r) {
            const bool free = r == 0 && (c == 1 || c == 2);
            const std::string item = c == 0 && r == 0 ? "crate_1" : free ? "" : "shell_7";
            rows += "{\"cellX\":\"" + std::to_string(c) + "\",\"cellY\":\"" + std::to_string(r) + "\",\"cellState\":\"Open\",\"itemId\":\"" +
                    item + "\"},";
        }
    // Each cell ends with a comma, and the last one is overwritten to close the array. This relies
    // on at least one cell having been written.
    rows.back() = ']';
    return rows;
}

// The members' own initialisers run before the constructor body, in the order of declaration, so
// skin and layout are ready when Build uses them. A layout problem throws from the parser's
// callback and stops construction.
struct Board {
    Board() {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
        state = Build();
        creator = std::make_shared<MiniMergeItemCreator>(*state, skin);
        progress = std::make_shared<MiniMergeProgressService>(skin->tuning.levels);
        MiniMergeFieldService::Dependencies d;
        d.fieldState = state;
        d.config = skin;
        d.itemCreator = creator;
        d.energy = energy;
        d.progress = progress;
        d.sideProductQueue = queue;
        // Nothing here sends a tick, so the service does no per-frame work between the timed
        // calls.
        d.frameTick = tick.AsObservable();
        // Captures this, so the service draws from the Board's own seeded generator and the Board
        // must not be moved.
        d.random01 = [this] { return random.NextDouble(); };
        d.clipRandom = std::make_shared<platform::Random>(2);
        service = std::make_shared<MiniMergeFieldService>(std::move(d));
        service->Initialize();
        // Given the same queue as the service, so waiting side products are part of the snapshot.
        persistence = std::make_shared<MiniMergePersistence>(state, progress, skin, creator, "bench", queue);
        crate = std::dynamic_pointer_cast<MiniMergeGeneratorItem>(state->At(0, 0)->itemReactive());
    }
    // The service is disposed of while the loop and clocks are still set; the global pointers are
    // cleared before the members they point at are destroyed.
    ~Board() {
        service->Dispose();
        platform::FrameLoop::SetCurrent(nullptr);
        Core::ServerTime::ResetForTests();
    }
    // Each call gives a separate state over the shared skin and layout. The constructor uses it
    // for the live board, and the snapshot benchmark for a new target in each pass.
    std::shared_ptr<MiniMergeFieldState> Build() const {
        auto fresh = std::make_shared<MiniMergeFieldState>();
        fresh->InitializeFrom(skin, layout);
        return fresh;
    }
    MiniMergeCell& Cell(int c, int r) { return *state->At(c, r); }
    void Free(int c, int r) { Cell(c, r).itemReactive(nullptr); }
    // A fast machine taps more times in a run than the energy store holds: it
    // is topped up, untimed, before it runs out (the crate's charges are set
    // past any run).
    void Refuel() {
        if (energy->amount() < 10) energy->Add(1000000, "bench");
    }

    // Stands still for the whole run, so results do not depend on time passing.
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 56)}};
    platform::FrameLoop loop;
    std::shared_ptr<MiniMergeEventConfig> skin = Skin();
    MiniMergeFieldData layout = MiniMergeFieldData::Parse(FullLayout(), [](const std::string& problem) { throw std::runtime_error(problem); });
    std::shared_ptr<MiniMergeFieldState> state;
    std::shared_ptr<MiniMergeItemCreator> creator;
    std::shared_ptr<MiniMergeProgressService> progress;
    std::shared_ptr<Rewards::EnergyStorage> energy = std::make_shared<Rewards::EnergyStorage>(1000000, 1000000, 0, "MiniMergeCurrency");
    std::shared_ptr<MiniMergeSideProductQueue> queue = std::make_shared<MiniMergeSideProductQueue>();
    rx::Subject<rx::Unit> tick;
    // Declared ahead of service, and so destroyed after it, because the service's random01
    // callback reads it.
    platform::Random random{1};
    std::shared_ptr<MiniMergeFieldService> service;
    std::shared_ptr<MiniMergePersistence> persistence;
    std::shared_ptr<MiniMergeGeneratorItem> crate;
};

// Times `work` after its untimed set-up and, in the same loop, a copy of the
// board's state; reports their ratio.
template <class Setup, class Work, class Check>
void AgainstStateCopy(benchmark::State& bench, Board& board, Setup setup, Work work, Check check) {
    // The first three callables belong to the measured work and the last three to the baseline,
    // which needs neither set-up nor check. The clone is returned, so it is destroyed after the
    // lambda has ended and not inside it.
    fwbench::TimeAgainst(
        bench, "ratio_to_state_copy", setup, work, check, [] {},
        [&] {
            auto copy = board.state->Clone();
            benchmark::DoNotOptimize(copy);
            return copy;
        },
        [] {});
}

void BM_Merge(benchmark::State& bench) {
    Board board;
    AgainstStateCopy(
        bench, board,
        [&] {
            board.creator->CreateItemAt(board.Cell(1, 0), "shell_1");
            board.creator->CreateItemAt(board.Cell(2, 0), "shell_1");
            board.state->capturedItem().SetValue(board.Cell(1, 0).itemReactive());
        },
        [&] { board.service->MoveCapturedItemToTargetCell(&board.Cell(2, 0)); },
        [&] {
            const auto& merged = board.Cell(2, 0).itemReactive();
            if (!merged || merged->descriptor().id != "shell_2") bench.SkipWithError("the shells did not merge");
            // Lets go of the captured shell, so the next pass starts with nothing held. Only (2,
            // 0) needs emptying, as a successful merge has already cleared (1, 0).
            board.state->capturedItem().SetValue(nullptr);
            board.Free(2, 0);
        });
}

void BM_GeneratorTapOnAFullBoard(benchmark::State& bench) {
    Board board;
    // With this cell filled, (1, 0) is the only place a product can go, so the check looks at and
    // frees that cell alone. The filler stays for the whole run.
    board.creator->CreateItemAt(board.Cell(2, 0), "shell_7"); // one free cell left
    AgainstStateCopy(
        bench, board, [&] { board.Refuel(); }, [&] { board.service->TriggerItem(board.crate); },
        [&] {
            if (!board.Cell(1, 0).hasItem()) bench.SkipWithError("the crate produced nothing");
            board.Free(1, 0);
        });
}

void BM_SnapshotSaveAndLoad(benchmark::State& bench) {
    Board board;
    // Puts one side product in the queue, so the snapshot has an entry to write and read back
    // beyond the cells.
    board.queue->Enqueue("berry_2", board.Cell(3, 3).itemReactive());
    std::shared_ptr<MiniMergeFieldState> fresh;
    std::shared_ptr<MiniMergeItemCreator> freshCreator;
    std::shared_ptr<MiniMergeProgressService> freshProgress;
    std::shared_ptr<MiniMergePersistence> freshPersistence;
    AgainstStateCopy(
        bench, board,
        [&] {
            // The load needs an unused target each time, built here so that its cost stays out of
            // the work. Its separate queue keeps loaded side products from piling up in the live
            // board's queue.
            fresh = board.Build();
            freshCreator = std::make_shared<MiniMergeItemCreator>(*fresh, board.skin);
            freshProgress = std::make_shared<MiniMergeProgressService>(board.skin->tuning.levels);
            freshPersistence = std::make_shared<MiniMergePersistence>(fresh, freshProgress, board.skin, freshCreator, "bench",
                                                                      std::make_shared<MiniMergeSideProductQueue>());
        },
        [&] {
            // The snapshot goes through JSON text and back, so the figure covers writing and
            // parsing as well as gathering and applying the state.
            const std::string text = nlohmann::json(*board.persistence->GetSave()).dump();
            freshPersistence->LoadSave(nlohmann::json::parse(text).get<MiniMergeFieldStateSaveData>(), 1);
        },
        [&] {
            // (6, 8) is the last cell the layout writes, the corner farthest from the crate.
            if (fresh->At(6, 8)->itemReactive()->descriptor().id != "shell_7") bench.SkipWithError("the snapshot did not load");
            // Released in the reverse order of building: the persistence was given the other
            // objects, and the creator was built on *fresh, so the state goes last.
            freshPersistence.reset();
            freshProgress.reset();
            freshCreator.reset();
            fresh.reset();
        });
}

} // namespace

// Manual time makes the library use the durations reported for each pass, not the whole loop with
// its set-up and baseline.
BENCHMARK(BM_Merge)->UseManualTime();
BENCHMARK(BM_GeneratorTapOnAFullBoard)->UseManualTime();
BENCHMARK(BM_SnapshotSaveAndLoad)->UseManualTime();
BENCHMARK_MAIN();
