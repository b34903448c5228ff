// One frame of the event board opened over the tower at 1080x1920, drawn on
// the software device, while the board is busy (its idle hint nudging a pair
// and a value tag over a coin) against the same board at rest, measured in
// the same run. The board comes from a tokens run the calendar started from
// a data-folder schedule and is opened by a tap on the tower's badge.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/RemoteValues.h"
#include "support/Report.h"

#include "core/time/ServerTime.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/views/MiniMergeValueTagView.h"
#include "merge_field/model/HexCoordinates.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeItemView.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/view/Camera.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Board = Orchardy::Scripts::MiniMerge;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;

// Each half of a round averages this many frames, so the four iterations registered below time 4 x
// 45 = 180 frames at rest and 180 busy.
constexpr int kFramesPerRound = 45;

// Boots the app, opens the board through the tower's badge and keeps both alive for every round.
// Setup failures throw, so a constructed object has an enabled board camera, which the lookups
// below depend on. The device is declared after the app and is therefore destroyed before it.
struct OpenBoard {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    int64_t drawn = 0;

    OpenBoard() {
        Core::ServerTime::ResetForTests();
        // The server time reads the app's own clock, the same one the schedule below is computed
        // from, so the run's window and the game's idea of now agree.
        Core::ServerTime::SetClocks(&app.clock, &app.clock);
        const auto now = app.clock.UtcNow();
        // The run began an hour before the clock's now and ends four hours after it, so it is
        // already under way at boot and stays open while the rounds step frames.
        const std::string schedule = fwbench::OneRunSchedule("MiniMergeTokensSpecialEvent", "mm_bakery", now - std::chrono::hours(1),
                                                             now + std::chrono::hours(4));
        fwbench::WriteRemoteValues(app.root, {{"event_calendar_schedule", schedule},
                                              {"mini_merge_tokens_enabled", true},
                                              {"mini_merge_tokens_min_level", 1}});
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        app.WaitForPromisedChapters();
        // Windows left open by the boot are closed first so that the later tap is meant for the
        // badge.
        fwbench::CloseOpenWindows(app, *app.boot->container().Resolve<Core::IWindowService>());
        app.StepFrames(60);
        if (!app.boot->container().Resolve<MM::MiniMergeTokensEvent>()->isActivated()) throw std::runtime_error("the tokens run did not start");
        platform::scene::Node* badge = FindAnywhere(MM::MiniMergeTowerBadge::ADDRESS);
        if (!badge) throw std::runtime_error("no board badge on the tower");
        app.Tap(appscreens::CentreOf(badge->GetComponent<MM::MiniMergeTowerBadge>()->button()->node()));
        // Steps one frame at a time and stops as soon as the camera is enabled, giving up after
        // 600 frames. The check is repeated afterwards because the loop ends the same way on
        // success and on timeout.
        for (int frame = 0; frame < 600 && !BoardReady(); ++frame) app.StepFrames(1);
        if (!BoardReady()) throw std::runtime_error("the board did not open");
        app.StepFrames(90);
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
    }
    ~OpenBoard() {
        app.EndRun();
        // The clocks point into the app member, so they are cleared here, before the members are
        // destroyed.
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    platform::scene::Scene* BoardScene() { return app.engine.scenes().GetSceneByName("MiniMergeScene_A"); }
    // Returns the first match in root order, testing each root's own name before its descendants.
    // A null scene yields an empty list and so nullptr, which lets BoardReady be polled before the
    // board's scene exists.
    static platform::scene::Node* FindIn(platform::scene::Scene* scene, const char* name) {
        for (platform::scene::Node* root : scene ? scene->GetRootNodes() : std::vector<platform::scene::Node*>{})
            if (platform::scene::Node* found = root->name() == name ? root : root->FindChildRecursive(name)) return found;
        return nullptr;
    }
    platform::scene::Node* FindAnywhere(const char* name) {
        for (size_t i = 0; i < app.engine.scenes().sceneCount(); ++i)
            if (platform::scene::Node* found = FindIn(app.engine.scenes().GetSceneAt(i), name)) return found;
        return nullptr;
    }
    platform::view::Camera* BoardCamera() {
        platform::scene::Node* node = FindIn(BoardScene(), "MiniMergeCamera");
        return node ? node->GetComponent<platform::view::Camera>() : nullptr;
    }
    bool BoardReady() {
        platform::view::Camera* camera = BoardCamera();
        return camera && camera->enabled();
    }
    // Dereferences the scene directly, so it may be called only once the board is open.
    di::Container& Scene() { return *BoardScene()->containerAs<di::Container>(); }
    // Gives the first cell holding that item id, or nullptr. The pointer names the cell, not the
    // item, and the field state keeps ownership.
    Board::MiniMergeCell* CellWith(const std::string& id) {
        for (const auto& cell : Scene().Resolve<Board::MiniMergeFieldState>()->cells())
            if (cell && cell->itemReactive() && cell->itemReactive()->descriptor().id == id) return cell.get();
        return nullptr;
    }
    platform::Vector2 ScreenOf(const Board::MiniMergeCell& cell) {
        const platform::Vector3 at = Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(cell.coordinates());
        return BoardCamera()->camera().WorldToScreenPoint({at.x, at.y});
    }
    // Whether any board item stands off its cell's centre: the idle hint is playing.
    bool HintPlaying() {
        // Views are looked up by the cell's index, so position i in the state's cells and in the
        // field view must mean the same cell.
        auto* field = FindIn(BoardScene(), "MiniMergeFieldView")->GetComponent<Board::MiniMergeFieldView>();
        const auto& cells = Scene().Resolve<Board::MiniMergeFieldState>()->cells();
        for (size_t i = 0; i < cells.size(); ++i) {
            const auto& cell = cells[i];
            if (!cell || !cell->itemReactive()) continue;
            Board::MiniMergeItemView* view = (*field)[static_cast<int>(i)];
            if (!view) continue;
            const platform::Vector3 rest = Orchardy::Scripts::MergeField::HexCoordinates::ToPosition(cell->coordinates());
            const platform::Vector3 at = view->node().localPosition();
            // The tolerance absorbs rounding: an offset of 0.0005 counts as resting, 0.002 as
            // moving. Any displacement in x or y counts, whatever caused it.
            if (std::abs(at.x - rest.x) > 0.001f || std::abs(at.y - rest.y) > 0.001f) return true;
        }
        return false;
    }
    double FrameNanos() { return fwbench::MeanDrawnFrameNanos(app, *device, kFramesPerRound, drawn); }
};

void BM_BusyBoardOverTheTowerAgainstTheBoardAtRest(benchmark::State& state) {
    OpenBoard board;
    auto& field = *board.Scene().Resolve<Board::MiniMergeFieldService>();
    if (!field.TrySpawnItem("mm_coin_2")) {
        state.SkipWithError("no room for a coin");
        return;
    }
    board.app.StepFrames(60);
    Board::MiniMergeCell* coin = board.CellWith("mm_coin_2");
    Board::MiniMergeCell* pastry = board.CellWith("mm_pastry_1");
    auto* tag = OpenBoard::FindIn(board.BoardScene(), "HudRoot")->GetComponentInChildren<MM::MiniMergeValueTagView>(true);
    if (!coin || !pastry || !tag) {
        state.SkipWithError("the board lacks its coin, a pastry or its value tag");
        return;
    }
    double rest = 0, busy = 0;
    int64_t rounds = 0, restHinting = 0;
    for (auto _ : state) {
        // A tap on a pastry ends any hint and restarts the idle wait.
        board.app.Tap(board.ScreenOf(*pastry));
        // From the second round on, the tag is still up from the previous busy half and would
        // otherwise be drawn in the rest frames.
        tag->Hide();
        board.app.StepFrames(20);
        // Sampled 20 frames after the tap, just before timing. The idle wait must outlast 20 + 45
        // = 65 frames for the rest half to stay free of hints.
        restHinting += board.HintPlaying() ? 1 : 0;
        rest += board.FrameNanos();
        // Waits up to 1200 frames, 20 seconds at 60 frames a second, untimed by the busy sum, and
        // leaves on the first frame with a displaced item.
        for (int frame = 0; frame < 60 * 20 && !board.HintPlaying(); ++frame) board.app.StepFrames(1);
        if (!board.HintPlaying()) {
            state.SkipWithError("no idle hint played");
            return;
        }
        tag->Setup({Orchardy::Scripts::MergeField::HexCoordinatesExtension::GetOuterTop(coin->coordinates()), &board.BoardCamera()->camera(), 3,
                    "CoinCurrency"});
        busy += board.FrameNanos();
        // Counted only after both halves are summed, so the two totals cover the same number of
        // rounds.
        ++rounds;
    }
    fwbench::ReportRatio(state, {"busy_frame_ns", busy}, {"rest_frame_ns", rest}, "busy_over_rest", static_cast<double>(rounds));
    state.counters["frames_drawn"] = static_cast<double>(board.drawn);
    if (restHinting > 0) state.SkipWithError("the board was not at rest when measured at rest");
}
// The iteration count is fixed because each round includes a long idle wait. That wait is also
// inside the library's own time per iteration, so the result to read is the reported ratio.
BENCHMARK(BM_BusyBoardOverTheTowerAgainstTheBoardAtRest)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
BENCHMARK_MAIN();
