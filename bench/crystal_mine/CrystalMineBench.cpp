// The crystal mine's window drawn while its conveyor slides and a claimed
// mission's reward hops over its burst, against the same window standing
// still, measured in the same run in alternating rounds. The app is booted
// to gameplay over its local stand-ins with a mine run from the data
// folder's schedule; every frame is drawn to an off-screen 1080x1920
// surface. Each round reaches one more mission, opens the window, which
// claims it, and times the frames of the claim; then the idle window's.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/RemoteValues.h"
#include "support/Report.h"

#include "core/time/ServerTime.h"
#include "events/crystal_mine/CrystalMineSpecialEvent.h"
#include "events/crystal_mine/CrystalMineWindowData.h"
#include "events/crystal_mine/views/CrystalMineMainWindow.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Mine = Orchardy::Scripts::Events::CrystalMine;

constexpr int kFramesPerRound = 45;

struct OpenMine {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::shared_ptr<Mine::CrystalMineSpecialEvent> mine;
    int64_t drawn = 0;

    OpenMine() {
        Core::ServerTime::ResetForTests();
        Core::ServerTime::SetClocks(&app.clock, &app.clock);
        const auto now = app.clock.UtcNow();
        const std::string schedule = fwbench::OneRunSchedule("CrystalMineSpecialEvent", "crystal_mine_river", now - std::chrono::hours(1),
                                                             now + std::chrono::hours(72));
        fwbench::WriteRemoteValues(app.root, {{"event_calendar_schedule", schedule}, {"crystal_mine_min_level", 1}});
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        mine = app.boot->container().Resolve<Mine::CrystalMineSpecialEvent>();
        app.StepFrames(120);
        if (!mine->isEventActiveRx().Value()) throw std::runtime_error("the mine's run did not start");
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
    }
    ~OpenMine() {
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    Core::IWindowService& windows() { return *app.boot->container().Resolve<Core::IWindowService>(); }
    Mine::CrystalMineMainWindow* Window() { return fwbench::FindWindow<Mine::CrystalMineMainWindow>(windows(), "CrystalMineMainWindow"); }
    // The next mission reached and the window opened on it: its claim starts.
    void StartClaim() {
        fwbench::CloseOpenWindows(app, windows());
        const auto* config = mine->config();
        const int next = mine->claimedMissionIndexRx().Value();
        mine->Count(Mine::CrystalMineRun::TargetsBefore(*config, next + 1) - mine->currency(), Mine::ECrystalMineSource::Merge);
        Core::DebugExtension::ForgetWithReport(windows().OpenFor(Core::WindowKey<Mine::CrystalMineMainWindowData>(),
                                                                 std::make_shared<Mine::CrystalMineMainWindowData>(false), "bench"));
        for (int frame = 0; frame < 600 && !(Window() && Window()->isClaiming()); ++frame) app.StepFrames(1);
        if (!Window() || !Window()->isClaiming()) throw std::runtime_error("the window did not claim");
    }
    void WaitIdle() {
        for (int frame = 0; frame < 1200 && Window() && Window()->isClaiming(); ++frame) app.StepFrames(1);
        app.StepFrames(60);
    }
    // Only the timed rounds are drawn, so the waits between them stay short.
    double FrameNanos() { return fwbench::MeanDrawnFrameNanos(app, *device, kFramesPerRound, drawn); }
};

void BM_CrystalMineWindowFrameWhileTheConveyorSlidesOverStill(benchmark::State& state) {
    OpenMine screen;
    double sliding = 0, still = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        screen.StartClaim();
        screen.app.StepFrames(50);
        sliding += screen.FrameNanos();
        screen.WaitIdle();
        still += screen.FrameNanos();
        ++rounds;
    }
    if (screen.drawn == 0) state.SkipWithError("no frame was drawn");
    fwbench::ReportRatio(state, {"frame_sliding_ns", sliding}, {"frame_still_ns", still}, "ratio_vs_still", static_cast<double>(rounds));
}
// The river variant has ten missions: four rounds leave the grand prize, which would end the run, far ahead.
BENCHMARK(BM_CrystalMineWindowFrameWhileTheConveyorSlidesOverStill)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
