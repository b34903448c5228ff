// One frame of the stand-alone board scene with every open cell of the 7 x 9
// test board full, while merges (each undone a few frames later, so the
// board stays full) and collect bursts play, as ratios to the same frame at
// rest and to the 16.7 ms of a 60 Hz frame, in one run. Goal: below 1/16 of
// the frame. The frame is the scene's update (input, views, tweens, effects),
// drawing left out: the renderer's cost is measured by bench_render_sprites.
#include "core/time/ServerTime.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "mini_merge/install/MiniMergeInstaller.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/install/MiniMergeTestScene.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Container.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/OutputSize.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "support/Report.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::MiniMerge;
using Clock = std::chrono::steady_clock;

constexpr double kFrameNanos = 1e9 / 60.0;
constexpr double kGoalNanos = kFrameNanos / 16;
constexpr int kFramesPerAction = 5;
constexpr float kFrame = 1.0f / 60.0f;

// Every cell of 7 x 9 open and full: shells to merge, a column of last-level
// shells to collect, and the crate.
std::string FullLayout() {
    std::string rows = "[";
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 9; ++r) {
            const std::string item = c == 6 ? "shell_7" : (c == 3 && r == 0 ? "crate_1" : "shell_1");
            rows += "{\"cellX\":\"" + std::to_string(c) + "\",\"cellY\":\"" + std::to_string(r) +
                    "\",\"cellState\":\"Open\",\"itemId\":\"" + item + "\"},";
        }
    rows.back() = ']';
    return rows;
}

struct FullBoard {
    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime{std::chrono::hours(24 * 365 * 56)}};
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input{backend, loop, {1080, 1920}};
    platform::render::TextureCache textures;
    std::unique_ptr<MiniMergeBoardContent> content;
    platform::scene::Scene& scene = scenes.CreateScene(MiniMergeTestScene::kName);
    MiniMergeTestScene::Built built;
    std::shared_ptr<MiniMergeFieldState> state;
    std::shared_ptr<MiniMergeFieldService> service;
    bool merged = false;
    int merges = 0, collects = 0;

    FullBoard() {
        platform::FrameLoop::SetCurrent(&loop);
        Core::ServerTime::SetClocks(&clock, &clock);
        platform::render::OutputSize::Of(loop.world()).Set({1080, 1920});
        ui.MakeCurrent();
        ui.SetScreenSize({1080, 1920});
        content = MiniMergeBoardContent::Load(std::string(FENNWICK_SOURCE_DIR) + "/assets", textures);
        if (!content) throw std::runtime_error("no board content");
        built = MiniMergeTestScene::Build(scene, *content, nullptr, [this](di::Container&, MiniMergeInstaller& board) {
            board.SetRuntimeConfig(content->testSkin, MiniMergeFieldData::Parse(FullLayout(), [](const std::string& p) {
                                       throw std::runtime_error(p);
                                   }),
                                   "");
        });
        state = built.container->Resolve<MiniMergeFieldState>();
        service = built.container->Resolve<MiniMergeFieldService>();
        loop.Step(2, kFrame);
    }
    ~FullBoard() {
        built.container.reset();
        Core::ServerTime::ResetForTests();
        platform::FrameLoop::SetCurrent(nullptr);
    }

    // A merge of two shells as a drop merges them, undone the next time so
    // the board stays full and the pair is there again.
    void MergeOrUndo() {
        if (merged) {
            merged = false;
            // The history holds the selections around the merge too.
            for (int step = 0; step < 5 && state->TryGetCellByOffset({1, 4})->isEmpty(); ++step) service->UndoDev();
            return;
        }
        MiniMergeCell* a = state->TryGetCellByOffset({1, 4});
        MiniMergeCell* b = state->TryGetCellByOffset({1, 5});
        if (!state->CanMerge(a, b)) throw std::runtime_error("no pair to merge");
        state->capturedItem().SetValue(a->itemReactive());
        service->MoveCapturedItemToTargetCell(b);
        state->capturedItem().SetValue(nullptr);
        merged = true;
        ++merges;
    }
    // A last-level shell tapped away (its copies burst out) and put back.
    void CollectAndRefill() {
        MiniMergeCell* cell = state->TryGetCellByOffset({6, collects % 9});
        if (!cell || !cell->hasItem()) throw std::runtime_error("no shell to collect");
        if (service->TriggerItem(cell->itemReactive()) != MiniMergeFieldService::EActionStatus::Success)
            throw std::runtime_error("the collect was refused");
        if (!service->TrySpawnItem("shell_7", std::nullopt, cell->coordinates())) throw std::runtime_error("no room to refill");
        ++collects;
    }
};

enum class Play { Rest, Merge, Collect };

double FrameNanos(FullBoard& board, int frames, Play play) {
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        if (i % kFramesPerAction == 0) {
            if (play == Play::Merge) board.MergeOrUndo();
            if (play == Play::Collect) board.CollectAndRefill();
        }
        const auto start = Clock::now();
        board.loop.Step(1, kFrame);
        total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    return total / frames;
}

void BM_MiniMergeBoardFrameFullBoardDuringMergesAndCollects(benchmark::State& state) {
    FullBoard board;
    double resting = 0, merging = 0, collecting = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        resting += FrameNanos(board, 30, Play::Rest);
        merging += FrameNanos(board, 30, Play::Merge);
        board.loop.Step(60, kFrame);
        collecting += FrameNanos(board, 30, Play::Collect);
        board.loop.Step(120, kFrame);  // the copies land before the next rest
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    fwbench::ReportRatio(state, {"frame_merging_ns", merging}, {"frame_at_rest_ns", resting}, "merge_ratio_vs_at_rest", n);
    fwbench::ReportRatio(state, {"frame_collecting_ns", collecting}, {"frame_at_rest_ns", resting}, "collect_ratio_vs_at_rest", n);
    state.counters["merge_fraction_of_16_7ms"] = merging / rounds / kFrameNanos;
    state.counters["collect_fraction_of_16_7ms"] = collecting / rounds / kFrameNanos;
    state.counters["ratio_vs_goal"] = std::max(merging, collecting) / rounds / kGoalNanos;
    state.counters["merges"] = board.merges;
    state.counters["collects"] = board.collects;
}
BENCHMARK(BM_MiniMergeBoardFrameFullBoardDuringMergesAndCollects)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
