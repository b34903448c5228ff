/*
 * Draws one scene of shader and particle effects at two screen sizes, saves each as a PNG and
 * checks a few of its colours. The helpers make the inputs in memory: a distance-field star, a
 * framed sticker picture, a star mesh and a curled sticker grid. ShootEffects spawns the JSON
 * scene, hands these inputs to its nodes and runs two frames to settle it. It then times the
 * button's sweep for the frame that follows, runs that single frame, captures it and samples
 * pixels. The steps depend on their order: the sweep's timing fits just the one step taken after
 * it is set.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemGraphic.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/text/TextStyleSheet.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/ViewComponents.h"
#include "support/ScreenshotWorld.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Vector2;
using platform::Vector3;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;
using platform::scene::Node;
using testsupport::NearColor;
using testsupport::ScreenshotWorld;
namespace ui = platform::ui;

uint16_t Id(const char* name) { return MaterialProperty::Id(name); }

// The engine's event effects side by side on a 1080 x 1920 reference canvas:
// a sticker grid curled half-way with its highlight, an empty and a filled
// distance-field backing, a card peeled to 0.5, a button mid-sweep and mesh particles.
constexpr const char* kScene = R"({
  "name": "Effects",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0}],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#2B4A6F", "raycastTarget": false}]},
    {"name": "Sticker", "position": [-250, 560], "components": [
      {"type": "MeshRenderer", "size": [400, 400], "grid": [22, 22], "sortingOrder": 1,
       "material": {"shader": "Effects/Highlight", "properties": {"_HighlightAnimationTime": 0.55}}}]},
    {"name": "EmptyBacking", "components": [
      {"type": "RectTransform", "anchoredPosition": [250, 660], "sizeDelta": [300, 300]},
      {"type": "RawImage", "color": "#FFFFFF", "material": {"shader": "UI/SdfBacking", "keywords": ["_ISEMPTY"]}}]},
    {"name": "FilledBacking", "components": [
      {"type": "RectTransform", "anchoredPosition": [250, 320], "sizeDelta": [300, 300]},
      {"type": "RawImage", "color": "#F2C14E", "material": {"shader": "UI/SdfBacking"}}]},
    {"name": "Card", "components": [
      {"type": "RectTransform", "anchoredPosition": [-250, 0], "sizeDelta": [380, 380]},
      {"type": "Image", "color": "#E8D9B5"}],
      "children": [{"name": "Cover", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "material": {"shader": "UI/Peel", "properties": {"_Progress": 0.5, "_Angle": 185}}}]}]},
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchoredPosition": [250, -60], "sizeDelta": [380, 150]},
      {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced", "material": {"shader": "UI/ShineSweep"}}],
      "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Shop!", "fontSize": 64, "alignment": "MiddleCenter", "look": "ButtonLabel"}]}]},
    {"name": "Stars", "position": [0, -560]},
    {"name": "Caption", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -860], "sizeDelta": [1000, 100]},
      {"type": "Text", "text": "curl 0.5 - backings - peel 0.5 - sweep - mesh stars", "fontSize": 40, "alignment": "MiddleCenter"}]}
  ]})";

// A rounded five-point star as a distance field (alpha 0.5 on its edge).
std::shared_ptr<platform::render::Texture> StarField(int side) {
    // RGBA32 names a byte order, R, G, B, A in memory on any machine, which is what lets the loop
    // write the channels as p[0] to p[3].
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The half pixel added samples each pixel at its centre, so the field is centred on
            // the texture. Rows run downwards in memory while py grows upwards, hence the swapped
            // subtraction.
            const float px = (x + 0.5f) / side - 0.5f, py = 0.5f - (y + 0.5f) / side;
            const float r = std::hypot(px, py), a = std::atan2(py, px) + 3.14159265f / 2;
            // The outline's radius swings between 0.18 in the notches and 0.42 at the points, five
            // times a turn, so the star stays inside the half-width of 0.5.
            const float edge = 0.3f + 0.12f * std::cos(5 * a);
            // The slope of 3 sets how wide the field is: it reaches 1 at 1/6 inside the outline
            // and 0 at 1/6 outside. At the centre 0.5 + 0.18 * 3 is already 1.04, so the clamp is
            // needed before the value becomes a byte.
            const float d = std::clamp(0.5f + (edge - r) * 3, 0.0f, 1.0f);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(d * 255);
        }
    }
    return platform::render::Texture::Adopt(s, "star-sdf");
}

// Sticker art: the item's picture over an opaque card with a frame and stripes,
// so a curl or a fold shows in its shape.
std::shared_ptr<platform::render::Texture> StickerArt(const platform::render::Texture& item) {
    // The side is fixed whatever the item's size; the item is fitted to it by nearest-pixel lookup
    // below.
    const int side = 256;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    // Four bytes a pixel with alpha last are read from this surface, so the item has to be in that
    // layout. It stays the item's own and is not freed here.
    SDL_Surface* src = item.Pixels();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const bool frame = x < 14 || y < 14 || x >= side - 14 || y >= side - 14;
            // Diagonal bands 24 pixels wide: x + y from 0 to 23 gives 0 and the light colour, 24
            // to 47 gives 1 and the darker one.
            const bool stripe = ((x + y) / 24) % 2 == 0;
            const uint8_t base[3] = {static_cast<uint8_t>(frame ? 200 : stripe ? 247 : 232),
                                     static_cast<uint8_t>(frame ? 70 : stripe ? 227 : 205),
                                     static_cast<uint8_t>(frame ? 60 : stripe ? 176 : 150)};
            // Multiplying before dividing keeps the integer lookup in range: at y = 255 and a
            // source 100 rows high it picks row 99.
            const auto* q = static_cast<const uint8_t*>(src->pixels) + (y * src->h / side) * src->pitch + (x * src->w / side) * 4;
            const float a = q[3] / 255.0f;
            // Blends the item over the card with straight alpha: where the item is clear the base
            // colour stays, where it is opaque the base vanishes. The result is then stored fully
            // opaque.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(q[k] * a + base[k] * (1 - a));
            p[3] = 255;
        }
    }
    return platform::render::Texture::Adopt(s, "sticker-art");
}

// A five-point star mesh of radius 1, a fan around its centre.
std::shared_ptr<platform::render::Mesh> StarMesh() {
    auto mesh = std::make_shared<platform::render::Mesh>();
    // Vertex 0 is the centre that the triangles share; the rim takes indices 1 to 10.
    std::vector<Vector3> vertices{{0, 0, 0}};
    std::vector<int> triangles;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and turns 36 degrees a step. Even steps are the points at radius 1,
        // odd ones the notches at 0.45.
        const float a = 3.14159265f / 2 + i * 3.14159265f / 5, r = i % 2 ? 0.45f : 1.0f;
        vertices.push_back({r * std::cos(a), r * std::sin(a), 0});
        // The modulo closes the fan: the last triangle, i = 9, is 0, 10, 1 rather than reaching
        // for a vertex 11 that does not exist.
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % 10});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // Comes after the vertices are set, since the bounds are worked out from them.
    mesh->RecalculateBounds();
    return mesh;
}

// The sticker's uncurling: vertices past the apex wrap round a cone whose apex
// runs from the left edge to the right as the progress goes 0 -> 1.
void Curl(platform::render::Mesh& mesh, float w, float h, float p) {
    // The apex starts 40 units left of the sheet, so at progress 0 the cone's axis is clear of the
    // left edge.
    const float apexX0 = -40, apexY = 0;
    // The cone narrows from a half-angle of 35 degrees at p = 0 to 10 at p = 1; at 0.5 it is 22.5.
    // It stays above 0 over that range, which the division by s below relies on.
    const float theta = (35 + p * (10 - 35)) * 3.14159265f / 180;
    const float s = std::sin(theta), c = std::cos(theta);
    // For w = 400 the apex x is -240 at p = 0, -20 at 0.5 and 200, the right edge, at 1.
    const float ax = -w / 2 + apexX0 + p * (w - apexX0), ay = -h / 2 + apexY;
    std::vector<Vector3> out(mesh.vertexCount());
    for (size_t i = 0; i < out.size(); ++i) {
        // The flat position is rebuilt from channel 0 and not from the current vertices, so
        // repeated calls with other progress values do not pile up. This needs w and h to be the
        // grid's real size and y to grow downwards until the final negation.
        const Vector2 uv = mesh.uv(0)[i];
        float x = w * (uv.x - 0.5f), y = h * (0.5f - uv.y), z = 0;
        const float R = std::hypot(x - ax, y - ay);
        // Vertices left of the apex stay flat. R is 0 for a vertex right on the apex, which would
        // divide by zero.
        if (x >= ax && R > 0) {
            // The angle from the apex is stretched by 1 / s as the flat sheet wraps round the
            // narrower cone. On the apex's column beta is 0 and the vertex keeps its place, so the
            // curled part joins the flat part without a gap. The clamp keeps rounding from pushing
            // asin's argument past 1 and giving NaN.
            const float beta = std::asin(std::clamp((x - ax) / R, -1.0f, 1.0f)) / s;
            const float r = R * s;
            // At w = h = 400 and p = 0.5, the middle of the right edge (200, 0) has R about 297
            // and beta about 125 degrees. It comes back to x of about 73, raised by a z of about
            // 179 before the tilt by c.
            z = r * (1 - std::cos(beta));
            x = ax + r * std::sin(beta);
            y = ay + R - s * z;
        }
        out[i] = {x, -y, -z * c};
    }
    mesh.CopyVertices(out);
}

// Returns void because the ASSERT macros leave a function with a bare return.
void ShootEffects(int width, int height, const std::string& file) {
    ScreenshotWorld s(width, height);
    // Registered before the spawn, as the scene names a MeshRenderer, which is one of the view
    // components.
    platform::view::RegisterViewComponents(*s.components, nullptr);
    platform::text::TextStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadJson(R"({"ButtonLabel": {"look": {"family": "DejaVuSans", "color": "#FFFFFF",
                                    "outlineColor": "#1F5E1A", "outlineWidth": 4}}})"));
    // Set before the spawn so that the button label's look, ButtonLabel, can be found.
    s.ui.SetStyleSheet(&sheet);
    Node* screen = s.Spawn("Effects", kScene);
    ASSERT_NE(screen, nullptr);
    const auto item = s.textures.LoadSvg(testsupport::SourceDir() / "assets" / "items" / "BreadItem5.svg", 256, 256);
    ASSERT_TRUE(item);
    const auto picture = StickerArt(*item);

    auto* sticker = screen->Find("Sticker")->GetComponent<platform::view::MeshRenderer>();
    sticker->materialInstance().SetTexture(Id("_MainTex"), picture);
    // Channel 1: where the sprite sits in its texture (all of it); channel 2: its size there.
    std::vector<Vector2> one(sticker->mesh()->uv(0)), two(one.size(), Vector2{1, 1});
    sticker->mesh()->CopyUv(1, one);
    sticker->mesh()->CopyUv(2, two);
    // The size matches the 400 x 400 the scene gives the Sticker, and 0.5 is the progress named in
    // the caption.
    Curl(*sticker->mesh(), 400, 400, 0.5f);

    const auto field = StarField(128);
    screen->Find("EmptyBacking")->GetComponent<ui::RawImage>()->texture = field;
    screen->Find("FilledBacking")->GetComponent<ui::RawImage>()->texture = field;
    // Passed to the cover by address; this local lasts until after the last frame drawn here.
    const platform::render::Sprite cover = platform::render::Sprite::FromTexture(picture);
    screen->Find("Card/Cover")->GetComponent<ui::Image>()->setSprite(&cover);

    Node* starsNode = screen->Find("Stars");
    auto* stars = starsNode->AddComponent<platform::particles::ParticleSystem>();
    // With no speed, and a lifetime of 10 that outlasts the three steps, the stars stay where they
    // were emitted until the capture.
    stars->main.startSpeed = platform::particles::MinMaxFloat::Constant(0);
    stars->main.startSize = platform::particles::MinMaxFloat::Between(30, 60);
    stars->main.startRotation = platform::particles::MinMaxFloat::Between(0, 360);
    stars->main.startColor = platform::particles::MinMaxColor::Between(platform::Color(1, 0.85f, 0.3f, 1), platform::Color(1, 1, 1, 1));
    stars->main.startLifetime = platform::particles::MinMaxFloat::Constant(10);
    // No steady emission: the stars come from the single Emit(40) below, so their number does not
    // hang on the frame time.
    stars->emission.rateOverTime = 0;
    stars->shape.type = platform::particles::ShapeModule::Type::Box;
    stars->shape.boxSize = {700, 220};
    stars->shape.texture = field;
    stars->renderer.renderMode = platform::particles::ParticleRendererSettings::RenderMode::Mesh;
    stars->renderer.mesh = StarMesh();
    // A fixed seed gives the same places, sizes, turns and tints on each run, which the pixel
    // count at the end needs.
    stars->randomSeed = 11;
    starsNode->AddComponent<platform::particles::ParticleSystemGraphic>();
    stars->Play();
    stars->Emit(40);

    s.loop.Step(2);
    // The sweep stands mid-way at the next frame's shader clock.
    auto* button = screen->Find("Button")->GetComponent<ui::Image>();
    const double next = s.loop.time() + platform::FrameLoop::kDefaultStep;
    // Picks the scale at which the clock times _TimeScale comes to 0.5 on the next frame: a clock
    // of 0.05 would need a scale of 10. A second step before the capture would move the sweep on.
    button->materialInstance().SetFloat(Id("_TimeScale"), static_cast<float>(0.5 / next));
    button->materialInstance().SetFloat(Id("_Enabled"), 1);
    s.loop.Step(1);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(file)));

    const float k = s.scale();
    // Turns an offset from the canvas centre, in reference units with y up, into a screen
    // position, so the checks below serve both sizes. With k = 2/3 on 720 x 1280, (250, 320)
    // becomes about (526.7, 853.3).
    auto at = [&](float cx, float cy) { return s.At(width / 2.0f + cx * k, height / 2.0f + cy * k); };
    EXPECT_TRUE(NearColor(at(250, 320), 0xF2C14E, 16)) << "the filled backing's middle";
    const auto empty = at(250, 660);
    EXPECT_FALSE(NearColor(empty, 0xFFFFFF, 40)) << "an empty place is faint inside";
    // The card spans x from -440 to -60, so this point at -100 lies towards its right side, where
    // the cover has been peeled off.
    EXPECT_TRUE(NearColor(at(-250 + 150, 0), 0xE8D9B5, 16)) << "the peeled half of the card shows what is under it";
    // At -433 this is 7 units inside the card's left edge.
    EXPECT_FALSE(NearColor(at(-250 - 183, 0), 0xE8D9B5, 16)) << "the fold lies over the rest of the cover: its frame, lightened";
    // Local x is -150, left of the curl's apex at -20, so Curl left this part in place and the
    // sticker has to hide the backdrop here.
    EXPECT_FALSE(NearColor(at(-250 - 150, 560), 0x2B4A6F, 30)) << "the flat left of the sticker";
    EXPECT_GT(stars->particleCount(), 0u);
    // The rectangle is the particles' 700 x 220 box round the Stars node at y = -560. The colour
    // looked for lies towards the gold end of the stars' range from gold to white, with a wide
    // tolerance for the mix.
    EXPECT_GT(s.Count({width / 2.0f - 350 * k, height / 2.0f - 670 * k, width / 2.0f + 350 * k, height / 2.0f - 450 * k}, 0xFFE080, 60),
              200) << "the star meshes";
}

// Both sizes share one 9:16 shape, so the layout differs in scale alone. A failed ASSERT in the
// first call leaves the helper and not the test, so the second size is still drawn.
TEST(EffectsScreens, TheEffectsSceneAtThePhonesTwoSizes) {
    ShootEffects(1080, 1920, "effects_1080x1920.png");
    ShootEffects(720, 1280, "effects_720x1280.png");
}

} // namespace
