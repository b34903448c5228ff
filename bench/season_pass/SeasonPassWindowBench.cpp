// The season pass window over a track of 40 levels, every claim button and
// premium glow breathing, against the same window held still (the game's clock
// stopped, so nothing moves while every frame is still stepped and drawn),
// measured in the same run in alternating rounds so drift hits both alike, and
// against the still window drawn whole on a second surface each frame (what a
// renderer that does not look for changes pays; the pixels are compared at the
// end). The app is booted to gameplay over its local stand-ins with a season
// from the data folder's schedule and a balance of 40 levels; a Deluxe player
// has reached them all. Every frame is drawn to an off-screen 1080x1920
// surface. Goal: at most 1.5 against the still window.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/RemoteValues.h"
#include "support/Report.h"

#include "core/time/DateTime.h"
#include "core/time/ServerTime.h"
#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassWindowData.h"
#include "events/season_pass/views/SeasonPassClaimButtonAnimation.h"
#include "events/season_pass/views/SeasonPassFreeRewardSlotView.h"
#include "events/season_pass/views/SeasonPassLevelView.h"
#include "events/season_pass/views/SeasonPassMainWindow.h"
#include "events/season_pass/views/SeasonPassPointsPayoutView.h"
#include "events/season_pass/views/SeasonPassStatePayoutView.h"
#include "events/season_pass/views/SeasonPassPremiumRewardSlotView.h"
#include "progress/IPlayerProgressService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "SamePixels.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/view/FramePresenter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace SeasonPass = Orchardy::Scripts::Events::SeasonPass;
using Clock = std::chrono::steady_clock;

constexpr int kFramesPerRound = 30;
constexpr int kLevels = 40;

// The shipped balance, its track lengthened to 40 levels by repeating its last row.
nlohmann::json FortyLevels(const std::filesystem::path& assets) {
    nlohmann::json shipped = nlohmann::json::parse(std::ifstream(assets / "platform" / "remote_config.json"));
    nlohmann::json& values = shipped.contains("values") ? shipped["values"] : shipped;
    nlohmann::json balance = values["season_pass_special_event_balance"];
    if (balance.is_string()) balance = nlohmann::json::parse(balance.get<std::string>());
    auto& levels = balance["levels"];
    if (levels.empty()) throw std::runtime_error("the shipped balance has no levels");
    while (levels.size() < kLevels) levels.push_back(levels.back());
    levels.erase(levels.begin() + kLevels, levels.end());
    return balance;
}

using fwbench::SamePixels;

struct OpenSeasonPass {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    SeasonPass::SeasonPassMainWindow* window = nullptr;

    OpenSeasonPass() {
        const Core::DateTime start = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
        app.clock.SetUtc(platform::UtcTime(std::chrono::milliseconds(start.ToUnixMilliseconds())));
        Core::ServerTime::ResetForTests();
        Core::ServerTime::SetClocks(&app.clock, &app.clock);
        const auto now = app.clock.UtcNow();
        const std::string schedule = fwbench::OneRunSchedule("SeasonPassSpecialEvent", "season_pass_config_base",
                                                             now - std::chrono::hours(1), now + std::chrono::hours(24 * 5));
        fwbench::WriteRemoteValues(app.root, {{"event_calendar_schedule", schedule},
                                              {"season_pass_special_event_balance", FortyLevels(app.assetsDir)},
                                              {"sticker_collection_min_level", 30},
                                              {"rate_us_enabled", false},
                                              {"login_rewards_min_level", 30}});
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        auto progress = app.boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 10; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        auto windows = app.boot->container().Resolve<Core::IWindowService>();
        // The level-ups' windows, the season's greeting and the offers that follow: passed.
        for (int i = 0; i < 30; ++i) {
            windows->CloseAll("bench");
            app.StepFrames(60);
        }
        auto season = app.boot->container().Resolve<SeasonPass::ISeasonPassSpecialEvent>();
        if (!season || !season->isEventActiveRx().Value()) throw std::runtime_error("no season is running");
        if (season->config().levels().size() != kLevels) throw std::runtime_error("the balance is not the bench's");
        bool bought = false;
        auto purchase = season->TryPurchase(SeasonPass::ESeasonPassState::Deluxe, "bench", "bench", "bench");
        for (int frame = 0; frame < 60 * 20 && !purchase.IsCompleted(); ++frame) app.StepFrames(1);
        bought = purchase.IsCompletedSuccessfully() && purchase.Result();
        if (!bought || season->stateRx().Value() != SeasonPass::ESeasonPassState::Deluxe)
            throw std::runtime_error("the Deluxe purchase did not go through");
        for (int i = 0; i < 30; ++i) {
            windows->CloseAll("bench");
            app.StepFrames(60);
        }
        season->AddPoints(season->lastRegularLevelPoints());
        Core::DebugExtension::ForgetWithReport(windows->OpenFor(SeasonPass::SeasonPassMainWindowData{}, "bench"));
        // The bought pass pays out first: its ticket, its own reward, the purchase's points; each tapped through.
        for (int frame = 0; frame < 60 * 60 && !Ready(); ++frame) {
            app.StepFrames(1);
            if (frame % 20 == 0) TapThrough(*windows);
        }
        if (!Ready()) throw std::runtime_error(Describe());
        app.StepFrames(120);
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(shots);
        app.StepFrames(1);
        presenter->Capture(shots / "season_pass_bench_1080x1920.png");
    }
    ~OpenSeasonPass() {
        presenter.reset();
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    void TapOn(platform::ui::Button* button) {
        if (button && button->node().activeInHierarchy() && button->interactable()) app.Tap(appscreens::CentreOf(button->node()));
    }
    void TapThrough(Core::IWindowService& windows) {
        if (platform::scene::Node* canvas = windows.windowCanvas())
            if (platform::scene::Node* summary = canvas->FindChildRecursive("DefaultRewardWindow"))
                if (platform::scene::Node* skip = summary->Find("Summary/Skip")) app.Tap(appscreens::CentreOf(*skip));
        SeasonPass::SeasonPassMainWindow* shown = Find();
        if (!shown) return;
        if (auto* ticket = shown->statePayoutView()) TapOn(ticket->shownContinueButton());
        if (auto* points = shown->pointsPayoutView(); points && points->isShown()) TapOn(points->continueButton());
    }

    SeasonPass::SeasonPassMainWindow* Find() {
        return fwbench::FindWindow<SeasonPass::SeasonPassMainWindow>(*app.boot->container().Resolve<Core::IWindowService>(), "SeasonPassMainWindow");
    }
    // Every level's free and premium claim buttons show, every premium glow breathes, and no payout runs.
    bool Ready() {
        window = Find();
        if (!window || window->levelViews().size() != kLevels || window->runningClaims() > 0) return false;
        for (const auto& row : window->levelViews()) {
            if (!row || !row->freeSlot() || !row->premiumSlot()) return false;
            if (!row->freeSlot()->claimButton()->node().activeInHierarchy()) return false;
            if (!row->premiumSlot()->claimButton()->node().activeInHierarchy() || !row->premiumSlot()->isGlowBreathing())
                return false;
        }
        return true;
    }

    std::string Describe() {
        window = Find();
        if (!window) return "the season pass window is not open";
        int free = 0, premium = 0, glowing = 0;
        for (const auto& row : window->levelViews()) {
            if (!row) continue;
            free += row->freeSlot()->claimButton()->node().activeInHierarchy();
            premium += row->premiumSlot()->claimButton()->node().activeInHierarchy();
            glowing += row->premiumSlot()->isGlowBreathing();
        }
        return "the window did not settle: " + std::to_string(window->levelViews().size()) + " rows, " + std::to_string(free) +
               " free and " + std::to_string(premium) + " premium claim buttons, " + std::to_string(glowing) + " glowing, " +
               std::to_string(window->runningClaims()) + " claims running";
    }

    // A frame of the window breathing or held still; `redrawAll` also draws the
    // still frame whole on a second surface, as a renderer that does not look
    // for changes would.
    double FrameNanos(bool breathing, platform::view::FramePresenter* redrawAll = nullptr) {
        app.loop.setTimeScale(breathing ? 1.0 : 0.0);
        double total = 0;
        for (int i = 0; i < kFramesPerRound; ++i) {
            const auto begin = Clock::now();
            app.StepFrames(1);
            if (redrawAll) redrawAll->PresentFrame();
            total += std::chrono::duration<double, std::nano>(Clock::now() - begin).count();
        }
        app.loop.setTimeScale(1.0);
        return total / kFramesPerRound;
    }
};

void BM_SeasonPassWindowOfFortyBreathingLevelsOverStill(benchmark::State& state) {
    OpenSeasonPass screen;
    platform::render::SoftwareDevice wholeDevice{1080, 1920};
    platform::view::FramePresenter whole{screen.app.loop, screen.app.engine.sceneRenderer(), wholeDevice, false};
    double breathing = 0, still = 0, full = 0;
    int64_t rounds = 0;
    const int64_t presentedBefore = screen.presenter->framesPresented();
    for (auto _ : state) {
        still += screen.FrameNanos(false);
        breathing += screen.FrameNanos(true);
        full += screen.FrameNanos(false, &whole);
        ++rounds;
    }
    if (screen.presenter->framesPresented() == presentedBefore) state.SkipWithError("no frame was drawn");
    // The frames redrawn by changes hold what a full redraw of the same state draws.
    screen.FrameNanos(false, &whole);
    if (!SamePixels(*screen.device, wholeDevice)) state.SkipWithError("the frame redrawn by changes differs from a full redraw");
    const double n = static_cast<double>(rounds);
    const double ratio = fwbench::ReportRatio(state, {"frame_breathing_ns", breathing}, {"frame_still_ns", still}, "ratio_vs_still", n);
    fwbench::ReportRatio(state, {"frame_breathing_ns", breathing}, {"full_redraw_ns", full}, "ratio_vs_full_redraw", n);
    state.counters["ratio_vs_goal"] = ratio / 1.5;
}
BENCHMARK(BM_SeasonPassWindowOfFortyBreathingLevelsOverStill)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
