// The login rewards window drawn while today's card peels, against the same
// window at rest (today's card only breathing under its hint's sparks, the
// opening's confetti fallen), measured in the same run in
// alternating rounds so drift hits both alike. The app is booted to gameplay
// over its local stand-ins with login rewards on from level 1; the tutorial
// claims day 1, a midnight brings the window back with day 2 to claim, and
// every frame is drawn to an off-screen 1080x1920 surface. The peel runs over
// the frames of a round as the claim's tween runs it. Goal: at most 1.5.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/RemoteValues.h"
#include "support/Report.h"

#include "core/time/ServerTime.h"
#include "quests/login_rewards/views/LoginRewardsDayView.h"
#include "quests/login_rewards/LoginRewardsService.h"
#include "quests/login_rewards/views/LoginRewardsWindow.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/view/FramePresenter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Quests = Orchardy::Scripts::Quests;

constexpr int kFramesPerRound = 30;

struct OpenLoginRewards {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    Quests::LoginRewardsDayView* today = nullptr;
    int64_t restPixels = 0, peelingPixels = 0;

    OpenLoginRewards() {
        Core::ServerTime::ResetForTests();
        Core::ServerTime::SetClocks(&app.clock, &app.clock);
        std::erase(app.chaptersPlayedBefore, std::string(Quests::LoginRewardsService::kTutorialId));
        fwbench::WriteRemoteValues(app.root, {{"login_rewards_min_level", 1}});
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        auto service = app.boot->container().Resolve<Quests::LoginRewardsService>();
        for (int frame = 0; frame < 60 * 20 && !(service->hasClaimed() && !Window()); ++frame) app.StepFrames(1);
        if (!service->hasClaimed()) throw std::runtime_error("the tutorial did not claim day 1");
        app.clock.Advance(std::chrono::hours(24));
        Quests::LoginRewardsWindow* window = nullptr;
        for (int frame = 0; frame < 60 * 20 && !window; ++frame) {
            app.StepFrames(1);
            window = Window();
        }
        if (!window) throw std::runtime_error("the window did not come back after midnight");
        app.StepFrames(90);
        // At rest is after the opening's confetti has fallen: then only today's
        // card moves, breathing under its hint's sparks, as a claimable card does.
        platform::scene::Node* confettiNode = window->node().FindChildRecursive("Confetti");
        auto* confetti = confettiNode ? confettiNode->GetComponent<platform::particles::ParticleSystem>() : nullptr;
        if (!confetti) throw std::runtime_error("the window has no confetti");
        for (int frame = 0; frame < 60 * 10 && !confetti->isStopped(); ++frame) app.StepFrames(1);
        if (!confetti->isStopped()) throw std::runtime_error("the opening's confetti never ended");
        today = window->todayView();
        if (!today || !today->isBreathing()) throw std::runtime_error("today's card is not claimable");
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        today->SetPeelProgress(0.4f);
        const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(shots);
        app.StepFrames(1);
        presenter->Capture(shots / "login_rewards_bench_1080x1920.png");
        today->SetPeelProgress(0);
    }
    ~OpenLoginRewards() {
        presenter.reset();
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    Quests::LoginRewardsWindow* Window() {
        return fwbench::FindWindow<Quests::LoginRewardsWindow>(*app.boot->container().Resolve<Core::IWindowService>(), "LoginRewardsWindow");
    }

    // Frames with the peel moving as the claim moves it, or standing at 0.
    double FrameNanos(bool peeling) {
        const double nanos = fwbench::MeanFrameNanos(
            app, kFramesPerRound,
            [&](int i) {
                if (peeling) today->SetPeelProgress(static_cast<float>(i + 1) / kFramesPerRound);
            },
            [&](int) { (peeling ? peelingPixels : restPixels) += presenter->renderer().LastRedraw().pixels; });
        today->SetPeelProgress(0);
        return nanos;
    }
};

void BM_LoginRewardsWindowFrameWhileACardPeelsOverAtRest(benchmark::State& state) {
    OpenLoginRewards screen;
    double peeling = 0, rest = 0;
    int64_t rounds = 0;
    const int64_t presentedBefore = screen.presenter->framesPresented();
    for (auto _ : state) {
        rest += screen.FrameNanos(false);
        peeling += screen.FrameNanos(true);
        ++rounds;
    }
    if (screen.presenter->framesPresented() == presentedBefore) state.SkipWithError("no frame was drawn");
    const double ratio = fwbench::ReportRatio(state, {"frame_peeling_ns", peeling}, {"frame_at_rest_ns", rest}, "ratio_vs_at_rest",
                                              static_cast<double>(rounds));
    state.counters["ratio_vs_goal"] = ratio / 1.5;
    const double frames = static_cast<double>(rounds * kFramesPerRound);
    state.counters["at_rest_pixels_per_frame"] = static_cast<double>(screen.restPixels) / frames;
    state.counters["peeling_pixels_per_frame"] = static_cast<double>(screen.peelingPixels) / frames;
}
BENCHMARK(BM_LoginRewardsWindowFrameWhileACardPeelsOverAtRest)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
