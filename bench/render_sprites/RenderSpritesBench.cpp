// Software rendering of a frame with 2000 sprites and 200 labels to an
// off-screen surface (scene collection, sorting, batching, text), as a ratio
// to a bare SDL blit of the same 2000 sprites onto the same surface.

#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"
#include "support/BareBlit.h"
#include "support/Report.h"
#include "support/Timing.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kSprites = 2000;
constexpr int kLabels = 200;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The demo camera: 100 output pixels per world unit.
constexpr float kCameraSize = kHeight / 200.0f;
// Sprite i takes name i % 4, so the 2000 sprites split into 500 of each. All four names have to be
// in the demo atlas, because AddSprite dereferences what FindSprite returns.
constexpr const char* kSpriteNames[] = {"hex", "leaf", "berry", "blossom"};

using Clock = std::chrono::steady_clock;
using fwbench::NanosPerIteration;
using platform::scene::Node;

// Member order matters here: the scene manager, UI system and presenter are built from the loop,
// and the scene renderer from the scene manager, so each is declared after what it refers to and
// destroyed before it. The entries in placed point at sprites obtained from the atlas, so they are
// only usable while this struct lives.
struct SpriteFrame {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas;
    platform::text::FontLibrary fonts;
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    std::vector<fwbench::PlacedSprite> placed;
    // Stays false when the surface is invalid or the atlas does not load; the constructor then
    // stops before creating a scene, and placed stays empty.
    bool ok = false;

    SpriteFrame() {
        ui.MakeCurrent();
        ui.SetScreenSize({kWidth, kHeight});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        sceneRenderer.SetUi(&ui);
        ok = device.IsValid() && atlas.Load(FENNWICK_SOURCE_DIR "/assets/demo/items.json", textures, 100.0f / 128.0f);
        if (!ok) return;
        platform::scene::Scene& scene = scenes.CreateScene("Sprites");
        Node* cameraNode = scene.CreateNode("Camera");
        auto* camera = cameraNode->AddComponent<platform::view::Camera>();
        // The size is half the view's height in world units: 960 / 200 = 4.8, so 9.6 units span
        // 960 pixels. It is set before the sprites are added because AddSprite reads the camera's
        // bounds.
        camera->camera().orthographicSize = kCameraSize;
        camera->camera().clearColor = platform::Color(0.2f, 0.3f, 0.25f);
        // A fixed seed repeats the same layout in every run. Sprites and labels draw from one
        // generator in turn, so changing the sprite count also moves the labels.
        platform::Random random(42);
        for (int i = 0; i < kSprites; ++i) AddSprite(scene, camera->camera(), random, i);
        AddLabels(scene, random);
        loop.Step(1);
    }

    // Adds sprite i twice, as a scene node and as a pixel rectangle in placed, so both sides of
    // the ratio draw the same quads.
    void AddSprite(platform::scene::Scene& scene, const platform::render::OrthographicCamera& camera, platform::Random& random,
                   int i) {
        const platform::render::Sprite* sprite = atlas.FindSprite(kSpriteNames[i % 4]);
        Node* node = scene.CreateNode("Sprite");
        const platform::Rect view = camera.WorldBounds();
        const platform::Vector2 p{view.x + random.Range(0.0f, 1.0f) * view.width, view.y + random.Range(0.0f, 1.0f) * view.height};
        const float scale = 0.4f;
        node->setLocalPosition({p.x, p.y, 0});
        node->setLocalScale({scale, scale, 1});
        auto* renderer = node->AddComponent<platform::view::SpriteRenderer>(*sprite);
        // Orders cycle 0, 1, 2, 3 through the creation order, while placed simply keeps creation
        // order.
        renderer->setSortingOrder(i % 4);
        // The same quad for the bare blit: screen rect of the scaled sprite.
        const platform::Vector2 size = sprite->Size() * scale * (kHeight / (2 * kCameraSize));
        const platform::Vector2 screen = camera.WorldToScreenPoint(p);
        // Screen y counts up from the bottom and the rectangle's y down from the top, hence the
        // flip; half the size then moves from centre to corner. A centre at y 900 with height 40
        // gives 960 - 900 - 20 = 40.
        placed.push_back({sprite, {static_cast<int>(screen.x - size.x / 2), static_cast<int>(kHeight - screen.y - size.y / 2),
                                   static_cast<int>(size.x), static_cast<int>(size.y)}});
    }

    void AddLabels(platform::scene::Scene& scene, platform::Random& random) {
        Node* root = scene.CreateNode("Canvas");
        root->AddComponent<platform::ui::RectTransform>();
        root->AddComponent<platform::ui::Canvas>();
        for (int i = 0; i < kLabels; ++i) {
            Node* node = root->CreateChild("Label");
            auto* rect = node->AddComponent<platform::ui::RectTransform>();
            rect->setSizeDelta({120, 28});
            rect->setAnchoredPosition({random.Range(-200.0f, 200.0f), random.Range(-440.0f, 440.0f)});
            auto* text = node->AddComponent<platform::ui::Text>();
            text->setFontSize(20);
            // The texts run from Level 1 to Level 50, each on four of the 200 labels.
            text->setText("Level " + std::to_string(i % 50 + 1));
        }
    }
};

void BM_Render2000Sprites200Labels(benchmark::State& state) {
    SpriteFrame frame;
    if (!frame.ok) {
        state.SkipWithError("cannot load the demo atlas or make the surface");
        return;
    }
    // The clock starts once the frame is built, so loading and scene creation stay out of the
    // figure.
    const auto start = Clock::now();
    for (auto _ : state) frame.presenter.PresentFrame();
    const auto end = Clock::now();
    const double render = NanosPerIteration(start, end, state.iterations());
    const auto& stats = frame.sceneRenderer.LastStats();
    // Blits onto the device's own surface for the same number of iterations, after the render
    // timing has ended.
    const double baseline = fwbench::BareBlitNanos(frame.device.Surface(), frame.placed, state.iterations());
    fwbench::ReportRatio(state, {"frame_ns", render}, {"bare_blit_ns", baseline}, "ratio_vs_bare_blit");
    state.counters["world_items"] = stats.worldItems;
    state.counters["overlay_items"] = stats.overlayItems;
}
BENCHMARK(BM_Render2000Sprites200Labels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
