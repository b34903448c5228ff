// A merge-screen frame drawn under the tutorial overlay: the app booted to
// gameplay over its local stand-ins, the merge screen opened from the
// console, and every frame drawn to an off-screen surface of the phone's
// size. The overlay is the real tutorial window opened by the tutorial
// service for a merge step over six cells: the field dimmed by its blocker,
// six cell markers, each a sprite mask over which the dimming is cut away,
// the message panel and the finger. Reported as the frame with the window
// against the same frame with the window's node switched off, measured in
// the same run, in alternating rounds so drift hits both alike. Goal: at
// most 1.5. "Without" switches off the window and its parts in the field. Also reported: the overlay against the same dimming drawn
// without holes, which is what cutting the six holes costs.

#include "app_screens/InProcessApp.h"
#include "support/AppScreens.h"
#include "support/Frames.h"
#include "support/Report.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/FindActive.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SpriteMask.h"
#include "platform/view/SpriteRenderer.h"
#include "story/steps/tutorial/TutorialStepsData.h"
#include "story/tutorial/ITutorialService.h"
#include "story/tutorial/window/TutorialWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
namespace Story = Orchardy::Scripts::Story;
namespace Data = Orchardy::Scripts::Story::StepControllers::Data;

constexpr int kMarkers = 6;

struct OverlaidMergeScreen {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    platform::scene::Node* window = nullptr;
    platform::scene::Node* worldParts = nullptr;
    platform::view::SpriteRenderer* dimming = nullptr;

    OverlaidMergeScreen() {
        app.StartPlatform();
        app.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        if (!app.InGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        app.StepFrames(60);
        fwbench::OpenMergeScreen(app);
        app.StepFrames(120);
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        OpenTheWindow();
        // What is measured, to be looked at beside the other screenshots.
        const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(shots);
        presenter->Capture(shots / "tutorial_overlay_bench_1080x1920.png");
    }
    ~OverlaidMergeScreen() {
        presenter.reset();
        app.EndRun();
    }

    // A merge step over the first six cells of the field, as a chapter opens it.
    void OpenTheWindow() {
        auto& state = *app.engine.scenes().activeScene()->containerAs<di::Container>()->Resolve<Field::MergeFieldState>();
        auto step = std::make_shared<Data::TutorialInteractionStepData>();
        step->interactionType = Data::ETutorialInteractionType::MergeCells;
        step->message = "Merge two alike to make a better one";
        std::vector<Data::CellOffset> cells;
        for (const auto& cell : state.cells()) {
            if (!cell || static_cast<int>(cells.size()) == kMarkers) continue;
            cells.push_back(Field::HexCoordinates::ToOffsetCoordinates(cell->coordinates()));
        }
        if (static_cast<int>(cells.size()) < kMarkers) throw std::runtime_error("the field has fewer cells than markers");
        step->cellsToInteract = std::vector<Data::CellOffset>{cells[0], cells[1]};
        step->cellsToHighlight = std::move(cells);
        auto& tutorials = *app.boot->container().Resolve<Story::ITutorialService>();
        task::Task<void> opened = tutorials.CreateTutorialWindowAsync(step);
        for (int frame = 0; frame < 600 && !opened.IsCompleted(); ++frame) app.StepFrames(1);
        if (!opened.IsCompleted()) throw std::runtime_error("the tutorial window did not open");
        app.StepFrames(90);  // the message has appeared and the finger plays
        window = platform::scene::FindActive(app.loop.world(), "TutorialWindow");
        auto* tutorial = window ? window->GetComponent<Story::TutorialWindow>() : nullptr;
        if (!tutorial) throw std::runtime_error("no tutorial window on the screen");
        // The window's world parts (the dim and the markers) live in the field's scene.
        platform::scene::Node* blocker = tutorial->nonUiBlocker();
        platform::scene::Node* markers = tutorial->cellHighlightersParent();
        if (!blocker || !markers) throw std::runtime_error("the window has no field parts");
        worldParts = blocker->parent();
        int masks = 0;
        for (auto* mask : markers->GetComponentsInChildren<platform::view::SpriteMask>()) masks += mask->isActiveAndEnabled();
        if (masks != kMarkers) throw std::runtime_error("the window shows " + std::to_string(masks) + " cell masks");
        dimming = blocker->GetComponent<platform::view::SpriteRenderer>();
        if (!dimming || !dimming->isActiveAndEnabled()) throw std::runtime_error("the window's field blocker draws no sprite");
        if (dimming->maskInteraction() != platform::render::MaskInteraction::VisibleOutsideMask)
            throw std::runtime_error("the field blocker is not cut by the cell masks");
    }
};

double FrameNanos(OverlaidMergeScreen& screen, int frames) { return fwbench::MeanFrameNanos(screen.app, frames); }

void BM_MergeScreenFrameUnderTheTutorialOverlay(benchmark::State& state) {
    OverlaidMergeScreen screen;
    double with = 0, without = 0, unmasked = 0;
    int64_t rounds = 0;
    const int64_t presentedBefore = screen.presenter->framesPresented();
    for (auto _ : state) {
        screen.window->SetActive(false);
        if (screen.worldParts) screen.worldParts->SetActive(false);
        without += FrameNanos(screen, 20);
        screen.window->SetActive(true);
        if (screen.worldParts) screen.worldParts->SetActive(true);
        with += FrameNanos(screen, 20);
        // The same dimming without holes: what the cutting itself costs.
        screen.dimming->setMaskInteraction(platform::render::MaskInteraction::None);
        unmasked += FrameNanos(screen, 20);
        screen.dimming->setMaskInteraction(platform::render::MaskInteraction::VisibleOutsideMask);
        ++rounds;
    }
    if (screen.presenter->framesPresented() == presentedBefore) state.SkipWithError("no frame was drawn");
    fwbench::ReportRatio(state, {"frame_with_overlay_ns", with}, {"frame_without_ns", without}, "ratio_vs_without", static_cast<double>(rounds));
    state.counters["ratio_masked_vs_plain_dimming"] = with / unmasked;
}
BENCHMARK(BM_MergeScreenFrameUnderTheTutorialOverlay)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
