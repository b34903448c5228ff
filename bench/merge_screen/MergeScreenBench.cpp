// One frame of the merge screen as the player sees it: the app booted to
// gameplay over its local stand-ins, the screen opened from the console, the
// first pot opened, the orders panel holding the open orders, the idle hints
// switched on, the board filled to its last cell and a merge playing in every
// frame measured (a pair is merged or its merge undone every few frames).
// Reported against the same board at rest, measured in the same run, as a
// fraction of a 60 fps frame and of the goal, a sixteenth of that frame. Each merge is taken back by the developer undo
// a few frames later, which plays through the same handler, so the full board
// keeps its pair. The frame is the game's side of it: input,
// tasks, views, tweens, effects and layout; drawing is the device's and is
// measured by bench_render_sprites.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/Report.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/service/EActionStatus.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/hints/HintService.h"
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;

constexpr double kFrameNanos = 1e9 / 60.0;
// The merge screen's share of a frame: the rest is the drawing's and the device's.
constexpr double kGoalNanos = kFrameNanos / 16;
constexpr const char* kFiller = "PlantItem1";
// Frames between two merges: the result's appearance lasts about 20.
constexpr int kFramesPerMerge = 4;

struct FullBoard {
    appscreens::InProcessApp app{{1080, 1920}};
    di::Container* scene = nullptr;

    FullBoard() {
        // The opening chapters end first, as they do before a player reaches the merge screen.
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        // Merges are taken back through the developer history, which the console switches on.
        app.engine.debugOptions().SetBool("Merge field", "Developer undo/redo history", true);
        fwbench::OpenMergeScreen(app);
        scene = app.engine.scenes().activeScene()->containerAs<di::Container>().get();
        // A pot reward opens the first pot, as the first chapter does; its table then plays its idle loop.
        app.boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        app.StepFrames(90);
        if (!PotOpen()) throw std::runtime_error("the first pot did not open");
        if (OpenOrders() == 0) throw std::runtime_error("the orders panel has no open order");
        if (!scene->Resolve<Orders::HintService>()->isActive()) throw std::runtime_error("the idle hints are off");
        Fill();
        app.StepFrames(120);
    }
    ~FullBoard() { app.EndRun(); }

    Field::MergeFieldService& service() { return *scene->Resolve<Field::MergeFieldService>(); }
    Field::MergeFieldState& state() { return *scene->Resolve<Field::MergeFieldState>(); }

    bool PotOpen() {
        auto pot = scene->Resolve<Tools::IPotTableService>()->activePotRx().Value();
        return pot && pot->isUnlocked();
    }
    int OpenOrders() {
        int open = 0;
        for (const auto& [id, order] : scene->Resolve<Orders::IOrdersService>()->ordersRx())
            open += order && order->status() == Orders::EOrderStatus::Open ? 1 : 0;
        return open;
    }

    void Fill() {
        while (service().TryPlacePendingRewardItem(kFiller, {0, 0, 0}, std::nullopt) == Field::EActionStatus::Success) {}
    }

    // Merges a pair, then takes it back with the developer undo (the same handler plays both), so the
    // board stays full and the same pair is there for the next merge.
    bool MergeOrUndo() {
        if (_merged) {
            _merged = false;
            return service().UndoDev();
        }
        _merged = MergeAPair();
        merges += _merged ? 1 : 0;
        return _merged;
    }
    bool _merged = false;
    int merges = 0;

    // Two neighbouring fillers merged as the player's drop merges them.
    bool MergeAPair() {
        for (const auto& cell : state().cells()) {
            if (!cell || !cell->hasItem() || cell->itemReactive()->descriptor().id != kFiller) continue;
            for (int slot = 0; slot < 6; ++slot) {
                Field::HexCell* other = (*cell)[static_cast<Field::HexDirection>(slot)];
                if (!other || !other->hasItem() || other->itemReactive()->descriptor().id != kFiller ||
                    !state().CanMerge(cell.get(), other))
                    continue;
                state().capturedItem().SetValue(cell->itemReactive());
                service().MoveCapturedItemToTargetCell(other);
                state().capturedItem().SetValue(nullptr);
                return true;
            }
        }
        return false;
    }
};

double FrameNanos(FullBoard& board, int frames, bool merging) {
    return fwbench::MeanFrameNanos(board.app, frames, [&](int i) {
        if (merging && i % kFramesPerMerge == 0 && !board.MergeOrUndo()) throw std::runtime_error("no pair to merge or merge to undo");
    });
}

void BM_MergeScreenFrameFullBoardDuringAMerge(benchmark::State& state) {
    FullBoard board;
    double merging = 0, resting = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        resting += FrameNanos(board, 30, false);
        merging += FrameNanos(board, 30, true);
        board.app.StepFrames(60);  // the last merges settle before the next rest
        ++rounds;
    }
    fwbench::ReportRatio(state, {"frame_merging_ns", merging}, {"frame_at_rest_ns", resting}, "ratio_vs_at_rest", static_cast<double>(rounds));
    state.counters["merges"] = board.merges;
    state.counters["fraction_of_16_7ms"] = merging / rounds / kFrameNanos;
    state.counters["ratio_vs_goal"] = merging / rounds / kGoalNanos;
    state.counters["open_orders"] = board.OpenOrders();
}
BENCHMARK(BM_MergeScreenFrameFullBoardDuringAMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same full board with the mouse over the field: frames in which it stays
// where it is, against frames in which it moves a few pixels every frame (no
// button down, so nothing is dragged). A still pointer over an interface that
// did not change needs no new raycast; a moving one needs one a frame, shared
// by the event system and the merge screen's own pointer checks. Goal: the
// still frame at most half the moving one.
void BM_MergeScreenFramePointerStillOverMoving(benchmark::State& state) {
    FullBoard board;
    platform::ui::UiSystem* ui = platform::ui::UiSystem::Current(board.app.loop.world());
    if (!ui) throw std::runtime_error("no interface system");
    const platform::Vector2 centre{540, 960};
    board.app.backend.MoveTo(centre).NextFrame();
    board.app.StepFrames(30);
    double still = 0, moving = 0;
    uint64_t stillWalks = 0, movingWalks = 0;
    int64_t rounds = 0;
    constexpr int kFrames = 60;
    for (auto _ : state) {
        uint64_t before = ui->sharedRaycastWalks();
        still += FrameNanos(board, kFrames, false);
        stillWalks += ui->sharedRaycastWalks() - before;
        before = ui->sharedRaycastWalks();
        moving += fwbench::MeanFrameNanos(board.app, kFrames, [&](int i) {
            const float dx = static_cast<float>((i % 8) * 3);
            board.app.backend.MoveTo({centre.x + dx, centre.y}).NextFrame();
        });
        movingWalks += ui->sharedRaycastWalks() - before;
        board.app.backend.MoveTo(centre).NextFrame();
        board.app.StepFrames(10);
        ++rounds;
    }
    const double ratio = fwbench::ReportRatio(state, {"frame_still_ns", still}, {"frame_moving_ns", moving}, "ratio_still_vs_moving",
                                              static_cast<double>(rounds));
    state.counters["ratio_vs_goal"] = ratio / 0.5;
    state.counters["raycasts_per_still_frame"] = static_cast<double>(stillWalks) / static_cast<double>(rounds * kFrames);
    state.counters["raycasts_per_moving_frame"] = static_cast<double>(movingWalks) / static_cast<double>(rounds * kFrames);
}
BENCHMARK(BM_MergeScreenFramePointerStillOverMoving)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
