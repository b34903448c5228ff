#include "collections/stickers/StickerArt.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using platform::render::Sprite;
using platform::render::Texture;
using Orchardy::Scripts::Collections::StickerArt;

// A 4x4 sheet whose pixel (x, y) is red x*40, green y*40; `draws` counts how often it is drawn.
std::shared_ptr<Texture> CountedSheet(const char* name, int* draws) {
    return Texture::Deferred(4, 4, name, [draws] {
        ++*draws;
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                auto* p = static_cast<uint8_t*>(page->pixels) + y * page->pitch + x * 4;
                p[0] = static_cast<uint8_t>(x * 40), p[1] = static_cast<uint8_t>(y * 40), p[2] = 0, p[3] = 255;
            }
        return page;
    });
}

TEST(StickerArt, ACutoutLeavesItsSheetDrawnOrUndrawnAsItFoundIt) {
    struct Case {
        const char* sheet;
        bool drawnBefore;
        int drawsAfter;
    };
    for (const Case c : {Case{"sheet shown on a screen", true, 1}, Case{"sheet no screen drew", false, 1}}) {
        SCOPED_TRACE(c.sheet);
        int draws = 0;
        Sprite sprite;
        sprite.name = std::string(c.sheet) + " sticker";
        sprite.texture = CountedSheet(c.sheet, &draws);
        sprite.rect = {1, 2, 2, 2};
        sprite.packed = true;
        if (c.drawnBefore) {
            ASSERT_NE(sprite.texture->Pixels(), nullptr);
        }

        const auto piece = StickerArt::Cutout(sprite);
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->Width(), 2);
        ASSERT_EQ(piece->Height(), 2);
        const auto* corner = static_cast<const uint8_t*>(piece->Pixels()->pixels) + piece->Pixels()->pitch + 4;
        EXPECT_EQ(corner[0], 2 * 40) << "the piece's bottom right is the sheet's (2, 3)";
        EXPECT_EQ(corner[1], 3 * 40);
        EXPECT_EQ(sprite.texture->IsDrawn(), c.drawnBefore);
        EXPECT_EQ(draws, c.drawsAfter);
        // Drawn again for a screen, the released sheet shows what it did.
        const auto* again = static_cast<const uint8_t*>(sprite.texture->Pixels()->pixels) + 3 * sprite.texture->Pixels()->pitch + 2 * 4;
        EXPECT_EQ(again[0], 2 * 40);
        EXPECT_EQ(again[1], 3 * 40);
    }
}

// A sheet that can make a part alone (one kept on disk) gives a piece of an
// undrawn sheet without drawing the sheet at all; a sheet a screen drew gives
// it from the pixels it has.
TEST(StickerArt, ACutoutOfAnUndrawnSheetThatReadsPartsAloneNeverDrawsTheSheet) {
    for (const bool drawnBefore : {false, true}) {
        SCOPED_TRACE(drawnBefore ? "sheet shown on a screen" : "sheet no screen drew");
        int draws = 0, parts = 0;
        const auto whole = CountedSheet("reference", &draws);
        Sprite sprite;
        sprite.name = drawnBefore ? "drawn sheet's sticker" : "undrawn sheet's sticker";
        sprite.texture = Texture::Deferred(
            4, 4, sprite.name, [whole] { return SDL_ConvertSurface(whole->Pixels(), whole->Pixels()->format, 0); },
            [whole, &parts](int x, int y, int w, int h) {
                ++parts;
                return whole->CopyPart(x, y, w, h);
            });
        sprite.rect = {1, 2, 2, 2};
        sprite.packed = true;
        if (drawnBefore) {
            ASSERT_NE(sprite.texture->Pixels(), nullptr);
        }

        const auto piece = StickerArt::Cutout(sprite);
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->Width(), 2);
        const auto* corner = static_cast<const uint8_t*>(piece->Pixels()->pixels) + piece->Pixels()->pitch + 4;
        EXPECT_EQ(corner[0], 2 * 40) << "the piece's bottom right is the sheet's (2, 3)";
        EXPECT_EQ(corner[1], 3 * 40);
        EXPECT_EQ(parts, drawnBefore ? 0 : 1);
        EXPECT_EQ(sprite.texture->IsDrawn(), drawnBefore) << "an undrawn sheet was drawn for its piece";
    }
}

// A piece is shared while someone shows it and goes with its last holder, so
// pieces of pages no longer shown do not pile up; cut again, it is the same.
TEST(StickerArt, ACutoutIsSharedWhileHeldAndLetGoOfWithItsLastHolder) {
    int draws = 0;
    Sprite sprite;
    sprite.name = "shared sticker";
    sprite.texture = CountedSheet("sheet of shared pieces", &draws);
    sprite.rect = {1, 2, 2, 2};
    sprite.packed = true;

    auto first = StickerArt::Cutout(sprite);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(StickerArt::Cutout(sprite), first) << "the held piece is shared";
    EXPECT_EQ(draws, 1) << "cut once while held";

    const std::weak_ptr<Texture> watched = first;
    first.reset();
    EXPECT_TRUE(watched.expired()) << "nothing keeps a piece no one shows";

    const auto again = StickerArt::Cutout(sprite);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(draws, 2) << "cut anew";
    const auto* corner = static_cast<const uint8_t*>(again->Pixels()->pixels) + again->Pixels()->pitch + 4;
    EXPECT_EQ(corner[0], 2 * 40);
    EXPECT_EQ(corner[1], 3 * 40);
}

// A sheet of 8x8 whose pixel (x, y) is red x*30, green y*30, half opaque
// outside the middle 4x4 the sprite is cut from.
std::shared_ptr<Texture> PaintedSheet(int* draws) {
    return Texture::Deferred(8, 8, "painted sheet", [draws] {
        ++*draws;
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                auto* p = static_cast<uint8_t*>(page->pixels) + y * page->pitch + x * 4;
                const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
                p[0] = static_cast<uint8_t>(x * 30), p[1] = static_cast<uint8_t>(y * 30), p[2] = 60;
                p[3] = inside ? 255 : 128;
            }
        return page;
    });
}

// One image on an overlay canvas of 60x60, drawn at a size (a sprite scaled
// up, at its pixels' own size) and read back whole.
struct ImageOnScreen {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Main");
    platform::ui::UiSystem ui{loop};
    platform::view::SceneRenderer renderer{scenes};
    platform::render::SoftwareDevice device{60, 60};
    platform::view::FramePresenter presenter{loop, renderer, device};
    platform::ui::Image* image = nullptr;

    explicit ImageOnScreen(float side) {
        ui.MakeCurrent();
        ui.SetScreenSize({60, 60});
        renderer.SetUi(&ui);
        platform::scene::Node* root = scene.CreateNode("Canvas");
        root->AddComponent<platform::ui::RectTransform>();
        root->AddComponent<platform::ui::Canvas>();
        platform::scene::Node* icon = root->CreateChild("Icon");
        icon->AddComponent<platform::ui::RectTransform>()->setSizeDelta({side, side});
        image = icon->AddComponent<platform::ui::Image>();
    }
    std::vector<platform::render::Rgba8> Frame() {
        loop.Step(1);
        std::vector<platform::render::Rgba8> pixels;
        for (int row = 0; row < device.Height(); ++row)
            for (int x = 0; x < device.Width(); ++x) pixels.push_back(device.ReadPixel(x, row));
        return pixels;
    }
};

// An icon shown from its cutout looks as it did drawn from its sheet, and the
// sheet is not drawn for it (or let go of again when it was drawn only to be cut).
TEST(StickerArt, AnImageShownFromItsCutoutDrawsTheSamePixelsWithoutItsSheet) {
    for (const float side : {4.0f, 40.0f}) {
        SCOPED_TRACE("drawn " + std::to_string(static_cast<int>(side)) + " pixels wide");
        auto sprite = [](std::shared_ptr<Texture> sheet) {
            Sprite s;
            s.name = "icon";
            s.texture = std::move(sheet);
            s.rect = {2, 2, 4, 4};
            s.pixelsPerUnit = 100;
            s.packed = true;
            return s;
        };
        int sheetDraws = 0;
        ImageOnScreen fromSheet(side);
        const Sprite onSheet = sprite(PaintedSheet(&sheetDraws));
        fromSheet.image->setSprite(&onSheet);
        const std::vector<platform::render::Rgba8> expected = fromSheet.Frame();
        ASSERT_TRUE(onSheet.texture->IsDrawn());

        int cutDraws = 0;
        ImageOnScreen fromCutout(side);
        const Sprite packed = sprite(PaintedSheet(&cutDraws));
        fromCutout.image->setSprite(&packed);
        ASSERT_TRUE(StickerArt::ShowFromCutout(fromCutout.image));
        ASSERT_NE(fromCutout.image->sprite(), nullptr);
        EXPECT_NE(fromCutout.image->sprite()->texture, packed.texture) << "drawn from a texture of its own";
        EXPECT_FALSE(fromCutout.image->sprite()->packed);
        EXPECT_EQ(fromCutout.Frame(), expected);
        EXPECT_FALSE(packed.texture->IsDrawn()) << "the sheet's pixels went again after the cut";
        EXPECT_EQ(cutDraws, 1) << "drawn once, for the cut";
    }

    // Nothing to cut: an image without a sprite stays as it was.
    ImageOnScreen empty(10);
    EXPECT_FALSE(StickerArt::ShowFromCutout(empty.image));
    EXPECT_EQ(empty.image->sprite(), nullptr);
    EXPECT_FALSE(StickerArt::ShowFromCutout(nullptr));
}

} // namespace
