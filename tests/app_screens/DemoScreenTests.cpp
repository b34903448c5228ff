/*
 * Loads the demo content into an off-screen app and checks the picture against the scene that made
 * it. The fixture steps 30 frames, which the presenter draws into a software device; the tests
 * then find nodes by path, turn their positions into device pixels and compare colours, text
 * coverage, spacing and motion. World sprites go through the camera, while the HUD's positions
 * serve as pixels directly. In both cases the row is flipped, since positions count upward and
 * device rows downward.
 */
#include "app/AppEngine.h"
#include "demo/DemoContent.h"
#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SpriteRenderer.h"
#include "support/TempDir.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using platform::render::Rgba8;
using platform::scene::Node;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Compares each colour channel on its own and ignores alpha. With a tolerance of 12, a red of 100
// matches 112 but not 113.
bool Near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Str(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The texel at the middle of a sprite's rect, as the art was rasterised.
Rgba8 SpriteCentreTexel(const platform::render::Sprite& sprite) {
    SDL_Surface* s = sprite.texture->Pixels();
    // The rect places the sprite within its texture, which may hold more than this one: x 10 and
    // width 20 give column 20.
    const int x = static_cast<int>(sprite.rect.x + sprite.rect.width / 2);
    const int y = static_cast<int>(sprite.rect.y + sprite.rect.height / 2);
    // Rows are pitch bytes apart, which can be more than width times 4. The read relies on four
    // bytes per pixel in the order red, green, blue, alpha.
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The demo as the app runs it, drawn off-screen at the app's default size.
class DemoScreen : public ::testing::Test {
protected:
    void SetUp() override {
        engine.LoadDemo(testsupport::SourceDir() / "assets", kHeight);
        ASSERT_TRUE(device.IsValid());
        loop.Step(30);
        scene = engine.scenes().activeScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->name(), "Demo");
        camera = scene->Find("Camera")->GetComponent<platform::view::Camera>();
        ASSERT_NE(camera, nullptr);
    }

    Rgba8 PixelAtWorld(platform::Vector2 world) const {
        const platform::Vector2 screen = camera->camera().WorldToScreenPoint(world);
        // At height 960, a screen y of 0 is row 959 and a y of 959 is row 0.
        return device.ReadPixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    // Members are built in this order and destroyed in reverse: the engine needs the loop, and the
    // presenter needs the loop, the engine and the device. Reordering them would hand out
    // references to objects not yet built.
    platform::FrameLoop loop;
    app::AppEngine engine{loop, {kWidth, kHeight}};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
    platform::scene::Scene* scene = nullptr;
    platform::view::Camera* camera = nullptr;
};

TEST_F(DemoScreen, CornersShowTheCameraBackground) {
    ASSERT_TRUE(camera->camera().clearColor.has_value());
    const platform::Color c = *camera->camera().clearColor;
    const Rgba8 expected{c.R8(), c.G8(), c.B8(), 255};
    // The points are the two bottom corners and one spot near the left edge in row 260; they hold
    // as long as nothing of the demo is drawn there.
    for (auto [x, row] : {std::pair{0, kHeight - 1}, std::pair{kWidth - 1, kHeight - 1}, std::pair{2, 260}})
        EXPECT_TRUE(Near(device.ReadPixel(x, row), expected, 1)) << x << "," << row << " is " << Str(device.ReadPixel(x, row));
}

TEST_F(DemoScreen, SpritesShowTheirArtAtTheirCentres) {
    // An empty tile and the items on the board, each compared with its own art.
    for (const char* path : {"Board/Tile_0_0", "Board/Tile_4_2", "Board/Berry", "Board/Blossom"}) {
        Node* node = scene->Find(path);
        ASSERT_NE(node, nullptr) << path;
        auto* sprite = node->GetComponent<platform::view::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << path;
        // This takes a node's position to be the middle of its sprite, with nothing else drawn
        // over that point.
        const platform::Vector3 p = node->position();
        const Rgba8 art = SpriteCentreTexel(sprite->sprite());
        const Rgba8 shown = PixelAtWorld({p.x, p.y});
        EXPECT_TRUE(Near(shown, art, 12)) << path << " shows " << Str(shown) << ", its art " << Str(art);
    }
}

TEST_F(DemoScreen, TitleDrawsTextAndItsInlineSprite) {
    Node* title = scene->Find("Hud/TopBar/Title");
    ASSERT_NE(title, nullptr);
    auto* label = title->GetComponent<platform::ui::Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->text().find("<sprite"), std::string::npos);
    platform::Vector3 corners[4];
    // Corner 0 is the bottom left and corner 2 the top right, so these two span the loops below.
    title->GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    const platform::Color ink = label->color();
    const Rgba8 inkRgb{ink.R8(), ink.G8(), ink.B8(), 255};

    int inkPixels = 0, berryPixels = 0, total = 0;
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
        for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x) {
            const Rgba8 c = device.ReadPixel(x, kHeight - 1 - y);
            ++total;
            if (Near(c, inkRgb, 10)) ++inkPixels;
            // Counts strong reds: (200, 40, 80) passes, while (200, 120, 80) fails on green.
            if (c.r > 140 && c.g < 90 && c.b < 130) ++berryPixels;
        }
    }
    // An empty rectangle would leave nothing to measure. With 20,000 pixels, the share of ink
    // asked for below is more than 400.
    ASSERT_GT(total, 0);
    // Glyphs cover a fair part of a one-line title; the inline berry adds its reds.
    EXPECT_GT(inkPixels, total / 50) << inkPixels << " of " << total;
    EXPECT_GT(berryPixels, 50);
}

TEST_F(DemoScreen, ItemRowIsLaidOutByItsGroup) {
    Node* row = scene->Find("Hud/TopBar/ItemRow");
    ASSERT_NE(row, nullptr);
    auto* group = row->GetComponent<platform::ui::HorizontalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_GE(row->childCount(), 2u);
    const float rowCentre = row->position().x;
    float sum = 0;
    for (size_t i = 0; i < row->childCount(); ++i) {
        Node* slot = row->GetChild(i);
        sum += slot->position().x;
        // The first slot has no left neighbour to measure against, but its position is already in
        // the sum.
        if (i == 0) continue;
        Node* previous = row->GetChild(i - 1);
        const float width = slot->GetComponent<platform::ui::RectTransform>()->rect().width;
        // Measured from centre to centre: a width of 80 and a spacing of 12 give 92. This holds
        // for slots of equal width.
        EXPECT_NEAR(slot->position().x - previous->position().x, width + group->spacing(), 0.5f) << slot->name();
        EXPECT_NEAR(slot->position().y, previous->position().y, 0.5f);
    }
    // Centred in the row.
    EXPECT_NEAR(sum / row->childCount(), rowCentre, 0.5f);
    // Each icon shows its item over the slot's backdrop.
    Node* first = row->GetChild(0);
    const platform::Vector3 p = first->position();
    const Rgba8 background = device.ReadPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(row->position().y) + 2);
    EXPECT_FALSE(Near(device.ReadPixel(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)), background, 10));
}

TEST_F(DemoScreen, AnimationsKeepThePictureMoving) {
    Node* berry = scene->Find("Board/Berry");
    Node* chest = scene->Find("Chest");
    ASSERT_NE(berry, nullptr);
    ASSERT_NE(chest, nullptr);
    const float scaleBefore = berry->localScale().x;
    auto* sparkles = chest->Find("Sparkles")->GetComponent<platform::particles::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    // Frame 30 is past the burst at 0.3 s.
    EXPECT_GT(sparkles->particleCount(), 0u);
    // Beyond the sprites, the chest's parts and each sparkle reach the world list.
    const size_t sprites = engine.scenes().FindObjectsOfType<platform::view::SpriteRenderer>().size();
    const size_t worldItems = static_cast<size_t>(engine.sceneRenderer().LastStats().worldItems);
    EXPECT_GE(worldItems, sprites + sparkles->particleCount() + 2);
    bool moved = false;
    // Any change of scale counts, however small, and ends the loop; 20 frames without one fail the
    // test.
    for (int i = 0; i < 20 && !moved; ++i) {
        loop.Step(1);
        moved = berry->localScale().x != scaleBefore;
    }
    EXPECT_TRUE(moved) << "the berry's breathing tween stopped";
}

} // namespace
