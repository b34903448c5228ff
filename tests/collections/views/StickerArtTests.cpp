#include "collections/stickers/StickerArt.h"

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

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

} // namespace
