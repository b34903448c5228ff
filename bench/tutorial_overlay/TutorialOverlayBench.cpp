// A merge-screen frame drawn under a tutorial overlay: the app booted to
// gameplay over its local stand-ins, the merge screen opened from the
// console, and every frame drawn to an off-screen surface of the phone's
// size. The overlay is what a field step puts over the screen: a full-screen
// dimming sprite that stays clear where six cell markers lie (each a sprite
// mask with its ring), all in the field camera's pass. Reported as the frame
// with the overlay against the same frame without it, measured in the same
// run, in alternating rounds so drift hits both alike. Goal: at most 1.5.
// Also reported: the overlay against the same dimming drawn without holes,
// which is what cutting the six holes costs over the blend itself.

#include "app_screens/InProcessApp.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SpriteMask.h"
#include "platform/view/SpriteRenderer.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace Field = Orchardy::Scripts::MergeField;
using Clock = std::chrono::steady_clock;

constexpr int kMarkers = 6;

// A one-colour sprite of 10 x 10 pixels, one world unit wide.
platform::render::Sprite Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    return platform::render::Sprite::FromTexture(platform::render::Texture::Adopt(s, "overlay"), 10);
}

struct OverlaidMergeScreen {
    appscreens::InProcessApp app{{1080, 1920}};
    std::unique_ptr<platform::render::SoftwareDevice> device;
    std::unique_ptr<platform::view::FramePresenter> presenter;
    platform::scene::Node* overlay = nullptr;
    platform::view::SpriteRenderer* dimming = nullptr;

    OverlaidMergeScreen() {
        app.StartPlatform();
        app.StartBoot();
        for (int frame = 0; frame < 60 * 60 && !app.InGameplay(); ++frame) app.StepFrames(1);
        if (!app.InGameplay()) throw std::runtime_error("the boot did not reach gameplay");
        app.StepFrames(60);
        app.engine.debugOptions().Press("Merge field", "Open the merge screen");
        for (int frame = 0; frame < 600 && !OnMergeScreen(); ++frame) app.StepFrames(1);
        if (!OnMergeScreen()) throw std::runtime_error("the merge screen did not open");
        app.StepFrames(120);
        device = std::make_unique<platform::render::SoftwareDevice>(1080, 1920);
        presenter = std::make_unique<platform::view::FramePresenter>(app.loop, app.engine.sceneRenderer(), *device);
        BuildOverlay();
        app.StepFrames(10);
        // What is measured, to be looked at beside the other screenshots.
        const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
        std::filesystem::create_directories(shots);
        presenter->Capture(shots / "tutorial_overlay_bench_1080x1920.png");
    }
    ~OverlaidMergeScreen() {
        presenter.reset();
        app.EndRun();
    }

    bool OnMergeScreen() {
        platform::scene::Scene* active = app.engine.scenes().activeScene();
        return active && active->name() == "MergeScreenScene" && active->containerAs<di::Container>() &&
               active->containerAs<di::Container>()->started();
    }

    // The dimming blocker over the camera's whole view, and six markers on the first open cells.
    void BuildOverlay() {
        platform::scene::Scene& scene = *app.engine.scenes().activeScene();
        platform::view::Camera* camera = platform::view::Camera::main(app.loop.world());
        if (!camera) throw std::runtime_error("the merge screen has no main camera");
        overlay = scene.CreateNode("TutorialOverlay");
        platform::scene::Node* dim = overlay->CreateChild("Dim");
        const float height = camera->camera().orthographicSize * 2;
        dim->setPosition({camera->camera().position.x, camera->camera().position.y, 0});
        dim->setLocalScale({height * 1080.0f / 1920.0f, height, 1});
        dimming = dim->AddComponent<platform::view::SpriteRenderer>(Solid(0, 0, 0, 170));
        dimming->setSortingOrder(1000);
        dimming->setMaskInteraction(platform::render::MaskInteraction::VisibleOutsideMask);

        auto& state = *app.engine.scenes().activeScene()->containerAs<di::Container>()->Resolve<Field::MergeFieldState>();
        const platform::render::Sprite cell = Solid(255, 255, 255, 255);
        const platform::render::Sprite ring = Solid(255, 220, 80, 120);
        int placed = 0;
        for (const auto& hex : state.cells()) {
            if (!hex || placed == kMarkers) continue;
            platform::scene::Node* marker = overlay->CreateChild("Marker" + std::to_string(placed));
            marker->setPosition(Field::HexCoordinates::ToPosition(hex->coordinates()));
            marker->setLocalScale({0.9f, 0.9f, 1});
            marker->AddComponent<platform::view::SpriteMask>(cell);
            auto* frame = marker->AddComponent<platform::view::SpriteRenderer>(ring);
            frame->setSortingOrder(1001);
            ++placed;
        }
        if (placed < kMarkers) throw std::runtime_error("the field has fewer cells than markers");
    }
};

double FrameNanos(OverlaidMergeScreen& screen, int frames) {
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        screen.app.StepFrames(1);
        total += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    }
    return total / frames;
}

void BM_MergeScreenFrameUnderTheTutorialOverlay(benchmark::State& state) {
    OverlaidMergeScreen screen;
    double with = 0, without = 0, unmasked = 0;
    int64_t rounds = 0;
    const int64_t presentedBefore = screen.presenter->framesPresented();
    for (auto _ : state) {
        screen.overlay->SetActive(false);
        without += FrameNanos(screen, 20);
        screen.overlay->SetActive(true);
        with += FrameNanos(screen, 20);
        // The same dimming without holes: what the cutting itself costs.
        screen.dimming->setMaskInteraction(platform::render::MaskInteraction::None);
        unmasked += FrameNanos(screen, 20);
        screen.dimming->setMaskInteraction(platform::render::MaskInteraction::VisibleOutsideMask);
        ++rounds;
    }
    if (screen.presenter->framesPresented() == presentedBefore) state.SkipWithError("no frame was drawn");
    state.counters["frame_with_overlay_ns"] = with / rounds;
    state.counters["frame_without_ns"] = without / rounds;
    state.counters["ratio_vs_without"] = with / without;
    state.counters["ratio_masked_vs_plain_dimming"] = with / unmasked;
}
BENCHMARK(BM_MergeScreenFrameUnderTheTutorialOverlay)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
