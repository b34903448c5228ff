// The traveler's progress offer window with a ladder of 20 rows, every row's
// item found and the VIP ticket bought, so each row's free and VIP claim
// buttons breathe: frames while the ladder scrolls from top to bottom and
// back, against the same window still (frames of no time, so nothing moves),
// in one run and in alternating rounds. The app is booted to gameplay over its
// local stand-ins with a voyage from the data folder's schedule and a progress
// offer balance of 20 rows; the ticket is bought in the local store and the
// window opened as the badge opens it, drawn off screen at 1080x1920 on the
// software device by the game's renderer. That renderer redraws only what
// changed, so a still frame draws nothing; the still window redrawn whole
// every frame is measured as a second baseline.
#include "app_screens/VoyageFromTheDataFolder.h"

#include "core/time/ServerTime.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "SamePixels.h"
#include "platform/scene/Node.h"
#include "platform/ui/ScrollRect.h"
#include "platform/view/FramePresenter.h"
#include "support/AppScreens.h"
#include "support/Report.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 20;
constexpr int kFramesPerRound = 60;

// Every item of the voyage's skin and its shared items, one row each.
const char* const kLadder[kRows] = {"mm_shell_1", "mm_shell_2", "mm_shell_3", "mm_shell_4", "mm_shell_5", "mm_shell_6", "mm_shell",
                                    "mm_shell_7", "mm_shell_8", "mm_pearl_1", "mm_pearl_2", "mm_pearl", "mm_pearl_3", "mm_pearl_4",
                                    "mm_coin_1",  "mm_coin_2",  "mm_coin_3",  "mm_energy_1", "mm_energy_2", "mm_piggy_1"};

nlohmann::json LadderBalance() {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < kRows; ++i)
        rows.push_back({{"itemId", kLadder[i]},
                        {"freeReward", {{"id", "CoinCurrency"}, {"type", "CoinCurrency"}, {"amount", 10 * (i + 1)}}},
                        {"paidReward", {{"id", "GemCurrency"}, {"type", "GemCurrency"}, {"amount", i + 1}}}});
    return {{"ticketSkuBase", "fennwick.voyage.ticket"}, {"rows", rows}};
}

using fwbench::SamePixels;

struct OpenLadder {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    MM::MiniMergeProgressOfferWindow* window = nullptr;
    platform::ui::ScrollRect* scroll = nullptr;
    std::filesystem::path shots;

    OpenLadder() {
        appscreens::ScheduleVoyageInTheDataFolder(app, {{"mini_merge_traveler_progress_offer_balance", LadderBalance()}});
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        auto voyage = app.boot->container().Resolve<MM::MiniMergeTravelerEvent>();
        app.StepFrames(120);
        if (!voyage->isActivated()) throw std::runtime_error("the voyage did not start");
        auto offer = app.boot->container().Resolve<MM::IMiniMergeProgressOfferService>();
        if (!offer || !offer->isActiveRx().Value() || offer->currentConfig().rows.size() != kRows)
            throw std::runtime_error("the progress offer is not the bench's ladder");
        for (const char* id : kLadder) voyage->MarkDiscovered(id);
        task::Task<bool> bought = offer->BuyTicket("bench");
        for (int frame = 0; frame < 60 * 20 && !bought.IsCompleted(); ++frame) app.StepFrames(1);
        if (!bought.IsCompletedSuccessfully() || !bought.Result() || !offer->isTicketBought())
            throw std::runtime_error("the ticket was not bought");
        app.StepFrames(60);
        MM::MiniMergeProgressOfferWindowData data;
        data.openSource = "mini_merge_progress_offer_badge";
        Core::DebugExtension::ForgetWithReport(windows().OpenFor(data, "bench"));
        for (int frame = 0; frame < 600 && !Find(); ++frame) app.StepFrames(1);
        // The opening plays, the found rows fill and the ladder settles where it scrolled to.
        app.StepFrames(60 * 5);
        window = Find();
        if (!window || window->rows().size() != kRows) throw std::runtime_error("the window did not open on a ladder of 20 rows");
        scroll = window->scrollRect();
        if (!scroll) throw std::runtime_error("the ladder has no scroll view");
        if (Breathing() != 2 * kRows) throw std::runtime_error("only " + std::to_string(Breathing()) + " claim buttons breathe");
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        shots = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(shots);
        app.StepFrames(1);
        presenter->Capture(shots / "progress_offer_bench_1080x1920.png");
    }
    ~OpenLadder() {
        presenter.reset();
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    Core::IWindowService& windows() { return *app.boot->container().Resolve<Core::IWindowService>(); }
    MM::MiniMergeProgressOfferWindow* Find() {
        return fwbench::FindWindow<MM::MiniMergeProgressOfferWindow>(windows(), "MiniMergeProgressOfferWindow");
    }
    int Breathing() const {
        int n = 0;
        for (const auto& row : window->rows())
            if (auto* view = row.get())
                n += (view->free().button && view->free().button->isBreathing()) + (view->paid().button && view->paid().button->isBreathing());
        return n;
    }

    platform::render::Renderer& renderer() { return presenter->renderer(); }

    // With `scrolling`, the ladder runs from top to bottom and back once a round
    // while time goes on; without, frames of no time, so nothing moves.
    double FrameNanos(bool scrolling, int64_t& pixels) {
        double total = 0;
        for (int i = 0; i < kFramesPerRound; ++i) {
            if (scrolling) scroll->setVerticalNormalizedPosition(0.5f + 0.5f * std::cos(6.2831853f * static_cast<float>(i) / kFramesPerRound));
            const auto start = Clock::now();
            if (scrolling)
                app.StepFrames(1);
            else
                app.loop.RunFrame(0.0);
            total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            pixels += renderer().LastRedraw().pixels;
        }
        return total / kFramesPerRound;
    }

    // The still window, every frame drawn whole.
    double FullRedrawNanos() {
        renderer().SetRedrawChanges(false);
        int64_t uncounted = 0;
        const double nanos = FrameNanos(false, uncounted);
        renderer().SetRedrawChanges(true);
        app.loop.RunFrame(0.0);
        return nanos;
    }
};

void BM_ProgressOfferLadderOfTwentyScrollingWhileEveryButtonBreathesOverStill(benchmark::State& state) {
    OpenLadder screen;
    double scrolling = 0, still = 0, full = 0;
    int64_t scrollingPixels = 0, stillPixels = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        scrolling += screen.FrameNanos(true, scrollingPixels);
        screen.scroll->setVerticalNormalizedPosition(1);
        screen.app.StepFrames(1);
        still += screen.FrameNanos(false, stillPixels);
        full += screen.FullRedrawNanos();
        ++rounds;
    }
    if (screen.Breathing() != 2 * kRows) state.SkipWithError("the claim buttons stopped breathing");
    // Scrolled frames redrawn by changes hold what a full redraw of the same state draws.
    platform::render::SoftwareDevice wholeDevice{1080, 1920};
    platform::view::FramePresenter whole{screen.app.loop, screen.app.engine.sceneRenderer(), wholeDevice, false};
    for (float at : {0.8f, 0.63f, 0.35f}) {
        screen.scroll->setVerticalNormalizedPosition(at);
        screen.app.StepFrames(1);
        whole.PresentFrame();
        if (!SamePixels(*screen.device, wholeDevice)) state.SkipWithError("a scrolled frame redrawn by changes differs from a full redraw");
    }
    // The ladder as the scrolled frames left it, to look at.
    if (!screen.device->SavePng(screen.shots / "progress_offer_bench_scrolled_1080x1920.png"))
        state.SkipWithError("the scrolled ladder could not be written");
    if (screen.presenter->framesPresented() == 0) state.SkipWithError("no frame was drawn");
    const double frames = static_cast<double>(rounds * kFramesPerRound);
    const double n = static_cast<double>(rounds);
    fwbench::ReportRatio(state, {"frame_scrolling_ns", scrolling}, {"frame_still_ns", still}, "ratio_vs_still", n);
    fwbench::ReportRatio(state, {"frame_scrolling_ns", scrolling}, {"frame_full_redraw_ns", full}, "ratio_vs_full_redraw", n);
    state.counters["scrolling_pixels_per_frame"] = static_cast<double>(scrollingPixels) / frames;
    state.counters["still_pixels_per_frame"] = static_cast<double>(stillPixels) / frames;
    state.counters["breathing_buttons"] = screen.Breathing();
}
BENCHMARK(BM_ProgressOfferLadderOfTwentyScrollingWhileEveryButtonBreathesOverStill)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
