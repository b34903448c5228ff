// The traveler's collection book drawn with every section of a three-group
// book open while its list scrolls up and down, against the same window
// standing still, measured in the same run in alternating rounds. The app is
// booted to gameplay over its local stand-ins with a voyage from the data
// folder's schedule, over a copy of the shipped tables whose book has three
// groups; every item is found, so every slot hops. Every frame is drawn to an
// off-screen 1080x1920 surface.

#include "app_screens/VoyageFromTheDataFolder.h"

#include "core/time/ServerTime.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionBook.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "SamePixels.h"
#include "platform/scene/Node.h"
#include "platform/ui/ScrollRect.h"
#include "platform/view/FramePresenter.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/Report.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;

constexpr int kFramesPerRound = 60;

// Three groups over the voyage's own chains and the shared consumables'.
const char* const kThreeGroupBook = R"([
  {"groupId": "sea", "category": "mm_shell", "slotRewardType": "CoinCurrency", "completeRewardId1": "GemCurrency",
   "completeRewardType1": "GemCurrency", "completeRewardAmount1": "5", "grandRewardId": "GemCurrency", "grandRewardIdType": "GemCurrency"},
  {"groupId": "pearls", "category": "mm_pearl", "slotRewardType": "CoinCurrency", "completeRewardId1": "EnergyCurrency",
   "completeRewardType1": "EnergyCurrency", "completeRewardAmount1": "10"},
  {"groupId": "treasure", "category": "mm_coin", "slotRewardType": "CoinCurrency", "completeRewardId1": "CoinCurrency",
   "completeRewardType1": "CoinCurrency", "completeRewardAmount1": "50"},
  {"groupId": "treasure", "category": "mm_energy", "slotRewardType": "CoinCurrency"},
  {"groupId": "treasure", "category": "mm_piggy", "slotRewardType": "CoinCurrency"}])";

using fwbench::SamePixels;

struct OpenBook {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    std::shared_ptr<MM::MiniMergeTravelerEvent> voyage;
    platform::ui::ScrollRect* scroll = nullptr;
    int64_t drawn = 0;

    OpenBook() {
        appscreens::ScheduleVoyageInTheDataFolder(app);
        const std::filesystem::path tables = app.root / "resources";
        std::filesystem::copy(app.resourcesDir, tables, std::filesystem::copy_options::recursive);
        std::ofstream(tables / "Data" / "mm_voyage_progressCollections.json") << kThreeGroupBook;
        app.resourcesDir = tables;
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        voyage = app.boot->container().Resolve<MM::MiniMergeTravelerEvent>();
        app.StepFrames(120);
        if (!voyage->isActivated()) throw std::runtime_error("the voyage did not start");
        const MM::MiniMergeCollectionBook book = MM::MiniMergeCollectionBook::Build(*voyage, false);
        if (book.sections.size() != 3) throw std::runtime_error("the book has no three sections");
        for (const auto& input : book.inputs)
            for (const auto& id : input.itemIds) voyage->MarkDiscovered(id);
        Core::DebugExtension::ForgetWithReport(windows().OpenFor(MM::MiniMergeCollectionsWindowData{}, "bench"));
        for (int frame = 0; frame < 600 && !Window(); ++frame) app.StepFrames(1);
        app.StepFrames(60);
        MM::MiniMergeCollectionsWindow* window = Window();
        if (!window || window->sections().size() != 3) throw std::runtime_error("the book window did not open on three sections");
        scroll = window->node().GetComponentInChildren<platform::ui::ScrollRect>();
        if (!scroll) throw std::runtime_error("the book has no scroll view");
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
    }
    ~OpenBook() {
        presenter.reset();
        app.EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    Core::IWindowService& windows() { return *app.boot->container().Resolve<Core::IWindowService>(); }
    MM::MiniMergeCollectionsWindow* Window() { return fwbench::FindWindow<MM::MiniMergeCollectionsWindow>(windows(), "MiniMergeCollectionsWindow"); }
    // With `scrolling`, the list runs from top to bottom and back once a round;
    // `whole`: every frame drawn whole (the list still), as a renderer that does
    // not look for changes would.
    double FrameNanos(bool scrolling, bool whole = false) {
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        if (whole) presenter->renderer().SetRedrawChanges(false);
        const double nanos = fwbench::MeanFrameNanos(
            app, kFramesPerRound,
            [&](int i) {
                if (scrolling) scroll->setVerticalNormalizedPosition(0.5f + 0.5f * std::cos(6.2831853f * static_cast<float>(i) / kFramesPerRound));
            },
            [&](int) {
                if (scrolling) scrollingPixels += presenter->renderer().LastRedraw().pixels;
            });
        drawn += presenter->framesPresented();
        presenter.reset();
        return nanos;
    }
    int64_t scrollingPixels = 0;
};

void BM_MiniMergeBookFrameWhileThreeGroupsScrollOverStill(benchmark::State& state) {
    OpenBook screen;
    double scrolling = 0, still = 0, full = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        scrolling += screen.FrameNanos(true);
        screen.scroll->setVerticalNormalizedPosition(1);
        still += screen.FrameNanos(false);
        full += screen.FrameNanos(false, true);
        ++rounds;
    }
    if (screen.drawn == 0) state.SkipWithError("no frame was drawn");
    // Scrolled frames redrawn by changes hold what a full redraw of the same state draws.
    screen.presenter = std::make_unique<platform::view::FramePresenter>(screen.app.loop, screen.app.engine.sceneRenderer(), *screen.device);
    platform::render::SoftwareDevice wholeDevice{1080, 1920};
    platform::view::FramePresenter whole{screen.app.loop, screen.app.engine.sceneRenderer(), wholeDevice, false};
    for (float at : {0.9f, 0.7f, 0.45f, 0.5f}) {
        screen.scroll->setVerticalNormalizedPosition(at);
        screen.app.StepFrames(1);
        whole.PresentFrame();
        if (!SamePixels(*screen.device, wholeDevice)) state.SkipWithError("a scrolled frame redrawn by changes differs from a full redraw");
    }
    // The book as the scrolled frames left it, to look at.
    const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(shots);
    screen.device->SavePng(shots / "mini_merge_book_bench_scrolled_1080x1920.png");
    screen.presenter.reset();
    const double n = static_cast<double>(rounds);
    fwbench::ReportRatio(state, {"frame_scrolling_ns", scrolling}, {"frame_still_ns", still}, "ratio_vs_still", n);
    fwbench::ReportRatio(state, {"frame_scrolling_ns", scrolling}, {"frame_full_redraw_ns", full}, "ratio_vs_full_redraw", n);
    state.counters["scrolling_pixels_per_frame"] = static_cast<double>(screen.scrollingPixels) / static_cast<double>(rounds * kFramesPerRound);
}
BENCHMARK(BM_MiniMergeBookFrameWhileThreeGroupsScrollOverStill)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

BENCHMARK_MAIN();
