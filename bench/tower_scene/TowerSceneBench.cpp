// One idle frame of the tower screen as the player sees it: the app booted to
// gameplay over its local stand-ins, the opening chapters played, nothing
// moving but the idle animations; the game's side of the frame and its
// software drawing at 1080x1920. Reported as a ratio to the tower's own
// sprites blitted bare onto the same surface (each sprite's texture region to
// its screen rectangle), measured in the same run. Goal: at most 2. The frame
// presenter on the software device redraws only what the idle animations
// changed, as a window on a machine without a GPU does.

#include "app_screens/InProcessApp.h"

#include "tower/camera/TowerCameraController.h"
#include "tower/characters/ITowerCharacterView.h"
#include "tower/view/TowerView.h"

#include "platform/render/SoftwareDevice.h"
#include "SamePixels.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SpriteRenderer.h"
#include "support/BareBlit.h"
#include "support/Report.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

namespace Tower = Orchardy::Scripts::Tower;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct IdleTower {
    appscreens::InProcessApp app{{kWidth, kHeight}};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    std::vector<fwbench::PlacedSprite> placed;

    IdleTower() {
        if (!app.BootToGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        app.StepFrames(120);
        auto* view = app.engine.scenes().FindFirstObjectOfType<Tower::TowerView>();
        if (!view || !view->_cameraController) throw std::runtime_error("no tower view with its camera");
        PlaceSprites(view->_cameraController->node().GetComponent<platform::view::Camera>()->camera());
    }
    ~IdleTower() { app.EndRun(); }

    // Every sprite the tower draws, where the tower camera puts it on the screen.
    void PlaceSprites(const platform::render::OrthographicCamera& camera) {
        const float pixelsPerUnit = kHeight / (2 * camera.orthographicSize);
        for (platform::view::SpriteRenderer* renderer : app.engine.scenes().FindObjectsOfType<platform::view::SpriteRenderer>()) {
            if (!renderer->enabled() || !renderer->sprite().IsValid()) continue;
            const platform::render::Sprite& sprite = renderer->sprite();
            const platform::Vector3 at = renderer->node().position();
            const platform::Vector3 scale = renderer->node().lossyScale();
            const platform::Vector2 size{sprite.Size().x * scale.x * pixelsPerUnit, sprite.Size().y * scale.y * pixelsPerUnit};
            const platform::Vector2 screen = camera.WorldToScreenPoint({at.x, at.y});
            placed.push_back({&sprite, {static_cast<int>(screen.x - size.x / 2), static_cast<int>(kHeight - screen.y - size.y / 2),
                                        static_cast<int>(size.x), static_cast<int>(size.y)}});
        }
    }
};

void BM_IdleTowerFrameAgainstItsSpritesDrawnBare(benchmark::State& state) {
    IdleTower tower;
    if (tower.placed.empty()) {
        state.SkipWithError("the tower draws no sprites");
        return;
    }
    platform::view::FramePresenter presenter{tower.app.loop, tower.app.engine.sceneRenderer(), tower.device};
    tower.app.StepFrames(10);
    constexpr int kFrames = 30;
    double frame = 0, bare = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tower.app.StepFrames(kFrames);
        frame += std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kFrames;
        bare += fwbench::BareBlitNanos(tower.device.Surface(), tower.placed, kFrames);
        ++rounds;
    }
    fwbench::ReportRatio(state, {"frame_ns", frame}, {"bare_sprites_ns", bare}, "ratio_vs_bare_sprites", static_cast<double>(rounds));
    state.counters["sprites"] = static_cast<double>(tower.placed.size());
}
BENCHMARK(BM_IdleTowerFrameAgainstItsSpritesDrawnBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// The tower's frame on the software device at 1080x1920 as a frame that
// redraws only what changed draws it, against the full redraw of the same
// state on a second surface: once with nothing moving (the game not stepped
// between frames, so nothing at all changed) and once with one character
// walking (its node stepped a few pixels a frame, nothing else stepped).
// Drawing only: the scene renderer's collection, the comparison with the last
// frame and the drawing. Goals: at most 0.1 still, at most 0.3 walking. The
// two surfaces must hold the same pixels at the end.
void BM_TowerFrameRedrawingChangesOverAFullRedraw(benchmark::State& state) {
    IdleTower tower;
    auto* character = tower.app.engine.scenes().FindFirstObjectOfType<Tower::ITowerCharacterView>();
    if (!character) {
        state.SkipWithError("the tower shows no character");
        return;
    }
    platform::render::SoftwareDevice wholeDevice{kWidth, kHeight};
    platform::view::FramePresenter changes{tower.app.loop, tower.app.engine.sceneRenderer(), tower.device, false};
    platform::view::FramePresenter whole{tower.app.loop, tower.app.engine.sceneRenderer(), wholeDevice, false};
    changes.renderer().SetRedrawChanges(true);
    const auto timed = [](auto&& draw) {
        const auto start = Clock::now();
        draw();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    platform::scene::Node& walker = character->transform();
    const platform::Vector3 home = walker.localPosition();
    constexpr int kFrames = 20;
    double still = 0, walking = 0, full = 0;
    int64_t walkedPixels = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        changes.PresentFrame();
        for (int i = 0; i < kFrames; ++i) still += timed([&] { changes.PresentFrame(); });
        for (int i = 0; i < kFrames; ++i) full += timed([&] { whole.PresentFrame(); });
        for (int i = 0; i < kFrames; ++i) {
            walker.setLocalPosition({home.x + 0.02f * static_cast<float>(i + 1), home.y, home.z});
            walking += timed([&] { changes.PresentFrame(); });
            walkedPixels += changes.renderer().LastRedraw().pixels;
        }
        walker.setLocalPosition(home);
        ++rounds;
    }
    whole.PresentFrame();
    changes.PresentFrame();
    const bool same = fwbench::SamePixels(tower.device, wholeDevice);
    const double frames = static_cast<double>(rounds * kFrames);
    const double stillRatio = fwbench::ReportRatio(state, {"still_ns", still}, {"full_redraw_ns", full}, "still_over_full", frames);
    const double walkingRatio = fwbench::ReportRatio(state, {"walking_ns", walking}, {"full_redraw_ns", full}, "walking_over_full", frames);
    state.counters["still_ratio_vs_goal"] = stillRatio / 0.1;
    state.counters["walking_ratio_vs_goal"] = walkingRatio / 0.3;
    state.counters["walking_pixels_per_frame"] = static_cast<double>(walkedPixels) / frames;
    if (!same) state.SkipWithError("the frame redrawn by changes differs from the full redraw");
}
BENCHMARK(BM_TowerFrameRedrawingChangesOverAFullRedraw)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
BENCHMARK_MAIN();
