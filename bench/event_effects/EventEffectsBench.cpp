// The event screens' engine pieces drawn off screen at 1080 x 1920: a
// 529-vertex grid mesh rewritten every frame as a ratio to the same frame
// with a sprite of that size, and an image drawing each effect as a ratio to
// the same image drawn plainly, each pair measured in one run.

#include "platform/core/FrameLoop.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/SpriteRenderer.h"
#include "support/Report.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The output size in pixels. The surface, the canvas and the camera's size are set from these two,
// so they agree when one changes.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Also sets the sprite's scale in the mesh benchmark, where 256 pixels over 4 world units make 64
// pixels a unit.
constexpr int kPictureSide = 256;

using Clock = std::chrono::steady_clock;
using platform::Vector2;
using platform::Vector3;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;
using platform::scene::Node;

// The effects call this inside their timed frames, so the lookup by name counts towards the
// effect's time.
uint16_t Id(const char* name) { return MaterialProperty::Id(name); }

// One picture serves as colour, as distance field and as dissolve texture, so the effects are all
// fed the same pixels.
std::shared_ptr<platform::render::Texture> Picture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPictureSide, kPictureSide, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < kPictureSide; ++y)
        for (int x = 0; x < kPictureSide; ++x) {
            // Rows are stepped by the surface's pitch, since SDL may pad a row beyond its width
            // times four bytes.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Distance from the centre in half sides: 0 in the middle, 1 halfway along an edge,
            // about 1.41 in a corner. The alpha below then goes from 255 (1.2 clamped to 1)
            // through 51 (0.2) to 0 (negative, clamped).
            const float r = std::hypot(x - kPictureSide / 2.0f, y - kPictureSide / 2.0f) / (kPictureSide / 2.0f);
            // At most 120 + 255 / 3 = 205 here and 175 in the next channel, so neither wraps round
            // a byte.
            p[0] = static_cast<uint8_t>(120 + x / 3);
            p[1] = static_cast<uint8_t>(90 + y / 3);
            p[2] = 160;
            // A distance field too: 0.5 on the circle of 0.7 of the half side.
            p[3] = static_cast<uint8_t>(std::clamp(0.5f + (0.7f - r), 0.0f, 1.0f) * 255);
        }
    return platform::render::Texture::Adopt(s, "bench-picture");
}

// Mean wall time of one call. The index handed to the callback starts at 0 on each run, which the
// effects rely on for what they set up on their first frame.
template <typename F>
double NanosPerFrame(benchmark::IterationCount frames, F&& frame) {
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < frames; ++i) frame(static_cast<int>(i));
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(frames);
}

// One world camera (100 output pixels a unit) and one overlay canvas.
struct EffectFrame {
    // Members are built in this order and the later ones take references to the earlier: the loop
    // comes first, and the presenter needs the scene renderer and the device before it.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    platform::scene::Scene& scene = scenes.CreateScene("Bench");
    std::shared_ptr<platform::render::Texture> picture = Picture();
    Node* canvas = nullptr;

    EffectFrame() {
        ui.MakeCurrent();
        ui.SetScreenSize({kWidth, kHeight});
        sceneRenderer.SetUi(&ui);
        auto* camera = scene.CreateNode("Camera")->AddComponent<platform::view::Camera>();
        // Half the visible height in world units: 1920 / 200 = 9.6, so 19.2 units span 1920
        // pixels.
        camera->camera().orthographicSize = kHeight / 200.0f;
        camera->camera().clearColor = platform::Color(0.2f, 0.3f, 0.4f);
        canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        canvas->AddComponent<platform::ui::Canvas>();
    }
    // Both benchmarks ask this before they time anything and skip with an error when it is false.
    bool ok() const { return device.IsValid() && picture; }
};

// The sticker's curl, rewritten into the same mesh every frame.
void Curl(platform::render::Mesh& mesh, std::vector<Vector3>& scratch, float w, float h, float p) {
    // The sheet is wrapped round a cone whose tip (ax, ay) travels from the left edge to the right
    // as p goes from 0 to 1. The cone's angle narrows from 35 to 10 degrees meanwhile, so s stays
    // above zero and can be divided by.
    const float theta = (35 - 25 * p) * 3.14159265f / 180, s = std::sin(theta), c = std::cos(theta);
    const float ax = -w / 2 + p * w, ay = -h / 2;
    // Allocates on the first frame only, as the caller keeps the vector and the vertex count stays
    // the same.
    scratch.resize(mesh.vertexCount());
    for (size_t i = 0; i < scratch.size(); ++i) {
        // Each vertex starts again from its flat place, worked out from its uv. Starting from the
        // mesh's current vertices would pile one frame's curl on the last.
        const Vector2 uv = mesh.uv(0)[i];
        float x = w * (uv.x - 0.5f), y = h * (0.5f - uv.y), z = 0;
        const float R = std::hypot(x - ax, y - ay);
        // Vertices left of the tip stay flat; R > 0 keeps the vertex on the tip itself from
        // dividing by zero.
        if (x >= ax && R > 0) {
            // The angle at the tip, divided by s, becomes the turn round the cone: at p = 0 a
            // vertex 45 degrees off turns 0.785 / 0.574 = 1.37 radians. The clamp keeps rounding
            // from leaving asin's range and giving NaN.
            const float beta = std::asin(std::clamp((x - ax) / R, -1.0f, 1.0f)) / s, r = R * s;
            z = r * (1 - std::cos(beta));
            x = ax + r * std::sin(beta);
            y = ay + R - s * z;
        }
        // The working y falls as uv.y grows; the sign is turned back here, so a flat vertex ends
        // at h * (uv.y - 0.5).
        scratch[i] = {x, -y, -z * c};
    }
    mesh.CopyVertices(scratch);
}

// Each pass times 60 frames of the mesh, then 60 of the sprite, with the other one disabled, so
// camera, clear and canvas weigh the same on both sides.
void BM_GridMeshRewrittenEveryFrameOverASprite(benchmark::State& state) {
    EffectFrame frame;
    if (!frame.ok()) {
        state.SkipWithError("cannot make the surface");
        return;
    }
    const float side = 4; // world units: 400 pixels
    Node* meshNode = frame.scene.CreateNode("Sticker");
    auto* mesh = meshNode->AddComponent<platform::view::MeshRenderer>();
    // 22 by 22 cells have 23 by 23 = 529 corners.
    mesh->setMesh(std::make_shared<platform::render::Mesh>(platform::render::Mesh::Grid(22, 22, {side, side})));
    mesh->materialInstance().SetTexture(Id("_MainTex"), frame.picture);
    Node* spriteNode = frame.scene.CreateNode("Sprite");
    auto* sprite = spriteNode->AddComponent<platform::view::SpriteRenderer>(
        platform::render::Sprite::FromTexture(frame.picture, kPictureSide / side));
    std::vector<Vector3> scratch;
    double meshNs = 0, spriteNs = 0;
    for (auto _ : state) {
        sprite->setEnabled(false);
        mesh->setEnabled(true);
        // The curl is computed inside the timed call, so the ratio holds the vertex rewrite as
        // well as the drawing. p runs from 0 to 59/60.
        meshNs += NanosPerFrame(60, [&](int i) {
            Curl(*mesh->mesh(), scratch, side, side, static_cast<float>(i) / 60);
            frame.loop.Step(1);
        });
        mesh->setEnabled(false);
        sprite->setEnabled(true);
        spriteNs += NanosPerFrame(60, [&](int) { frame.loop.Step(1); });
    }
    const double n = static_cast<double>(state.iterations());
    fwbench::ReportRatio(state, {"mesh_frame_ns", meshNs}, {"sprite_frame_ns", spriteNs}, "ratio_vs_sprite", n);
    state.counters["vertices"] = static_cast<double>(mesh->mesh()->vertexCount());
}
BENCHMARK(BM_GridMeshRewrittenEveryFrameOverASprite)->Unit(benchmark::kMillisecond);

struct Effect {
    const char* name;
    const char* shader;
    // Called before every timed step with the frame's index in its run of 120. The material
    // outlives a pass, so work guarded by i == 0 happens once a pass.
    std::function<void(MaterialInstance&, platform::render::Texture&, int)> frame;
};

// Each effect as its screen drives it: values that stand still, or move every frame.
const Effect kEffects[] = {
    {"alpha", "Sprites/Default", [](MaterialInstance& m, auto&, int i) { m.SetFloat(Id("_Alpha"), 0.5f + 0.4f * std::sin(i * 0.1f)); }},
    {"backing_filled", "UI/SdfBacking", [](MaterialInstance&, auto&, int) {}},
    {"backing_empty", "UI/SdfBacking", [](MaterialInstance& m, auto&, int i) { if (i == 0) m.EnableKeyword("_ISEMPTY"); }},
    {"highlight", "Effects/Highlight", [](MaterialInstance& m, auto&, int i) { m.SetFloat(Id("_HighlightAnimationTime"), (i % 60) / 60.0f); }},
    {"texture_dissolve", "Effects/TextureDissolve", [](MaterialInstance& m, platform::render::Texture& t, int i) {
         // The empty deleter makes a pointer that doesn't own the texture. The frame's picture
         // keeps it alive, and the frame is declared before the material and so outlives it.
         if (i == 0) m.SetTexture(Id("_DissolveTex"), std::shared_ptr<platform::render::Texture>(&t, [](auto*) {}));
         // Climbs from 0 to 59 / 80 = 0.7375 and starts over, so the dissolve stops short of 1.
         m.SetFloat(MaterialProperty::Dissolve(), (i % 60) / 80.0f);
     }},
    {"peel", "UI/Peel", [](MaterialInstance& m, auto&, int i) {
         m.SetFloat(Id("_Angle"), 185);
         // A cycle is 30 frames, so a run of 120 holds four.
         m.SetFloat(Id("_Progress"), (i % 30) / 30.0f);
     }},
    {"shine_sweep", "UI/ShineSweep", [](MaterialInstance& m, auto&, int) { m.SetFloat(Id("_Enabled"), 1); }},
    {"transition", "UI/Transition", [](MaterialInstance& m, auto&, int i) { m.SetFloat(Id("_TransitionRate"), (i % 48) / 48.0f); }},
};

void BM_ImageEffectOverAPlainImage(benchmark::State& state) {
    // The argument is an index into the table, kept in range by the registration below.
    const Effect& effect = kEffects[state.range(0)];
    state.SetLabel(effect.name);
    EffectFrame frame;
    if (!frame.ok()) {
        state.SkipWithError("cannot make the surface");
        return;
    }
    Node* node = frame.canvas->CreateChild("Picture");
    node->AddComponent<platform::ui::RectTransform>()->setSizeDelta({400, 400});
    auto* image = node->AddComponent<platform::ui::RawImage>();
    image->texture = frame.picture;
    auto material = MaterialInstance::Create(effect.shader);
    double effectNs = 0, plainNs = 0;
    uint64_t bakes = 0;
    for (auto _ : state) {
        image->setMaterial(material);
        // The renderer's count is a running total, so only its growth over the effect's half is
        // added.
        const uint64_t before = frame.presenter.renderer().Effects().bakes();
        // Two cycles of the effect's values: the second finds its bakes.
        effectNs += NanosPerFrame(120, [&](int i) {
            effect.frame(*material, *frame.picture, i);
            frame.loop.Step(1);
        });
        bakes += frame.presenter.renderer().Effects().bakes() - before;
        // Taking the material off makes the same image the plain side of the pair; the material
        // itself is kept for the next pass.
        image->setMaterial(nullptr);
        plainNs += NanosPerFrame(120, [&](int) { frame.loop.Step(1); });
    }
    const double n = static_cast<double>(state.iterations());
    fwbench::ReportRatio(state, {"effect_frame_ns", effectNs}, {"plain_frame_ns", plainNs}, "ratio_vs_plain", n);
    // Passes are divided out, leaving the bakes of one effect run of 120 frames.
    state.counters["bakes_per_120_frames"] = static_cast<double>(bakes) / n;
}
// DenseRange includes its upper end, hence the minus one: eight effects give 0 to 7, and a new row
// in the table is picked up by itself.
BENCHMARK(BM_ImageEffectOverAPlainImage)->DenseRange(0, static_cast<int>(std::size(kEffects)) - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
