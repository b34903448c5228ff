/*
 * Checks that a sprite served from a piece cut out of a larger sheet gives the same texels as one
 * served from the whole sheet. The comparisons run over rendered pixels, copied parts, alpha
 * outlines and an atlas loaded through a texture cache. `SpriteAt` builds the pair for the
 * hand-made cases: two sprites alike but for their texture, so a difference in the result comes
 * from the piece. Pieces are made when first read, which fixes the order of many checks: what is
 * live or drawn has to be asked before the first call of `Pixels`.
 */
#include "TestArt.h"
#include "support/TempDir.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaskOutline.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// Every texel unlike its neighbours, some of them translucent or clear, so a
// drawing that picks one texel off anywhere shows it.
std::shared_ptr<Texture> Sheet(int w, int h) {
    return Paint(w, h, [](int x, int y) {
        // Multiplication binds before `^`, so x and y are each spread over 32 bits before they are
        // mixed. The arithmetic is unsigned, so a product that overflows wraps instead of being
        // undefined. The three low bytes become red, green and blue.
        const uint32_t k = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
        // The clear test comes first and wins where both match: (0,0) passes both and gets 0,
        // (7,0) gets 0, (0,5) gets 128 and (1,0) gets 255.
        const uint8_t alpha = (x + y) % 7 == 0 ? 0 : (x * 3 + y) % 5 == 0 ? 128 : 255;
        return Rgba8{static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8), static_cast<uint8_t>(k >> 16), alpha};
    });
}

// The sprite at `rect` of the sheet, and the same sprite drawn from a part of
// the sheet kept alone, two texels around its rect as an atlas keeps it.
struct Twins {
    Sprite whole, piece;
};

// Cuts the piece from whole texels even when `rect` is fractional: the near edges round down, the
// far edges round up, two texels are added and the result is held to the sheet. On the 61x47 sheet
// the rect (10.6, 7.3, 17.45, 12.9) ends at (28.05, 20.2), so the piece runs from (8, 5) to (31,
// 23).
Twins SpriteAt(const std::shared_ptr<Texture>& sheet, Rect rect, SpriteBorder border = {}) {
    Twins t;
    t.whole.texture = sheet;
    t.whole.rect = rect;
    t.whole.border = border;
    t.whole.pixelsPerUnit = 1;
    t.whole.packed = true;
    // `PartOf` refuses a part that leaves the sheet, so each edge is clamped here first. The rect
    // (41, 33, 20, 14) would reach (63, 49) and is cut to (61, 47).
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)) - 2);
    const int x1 = std::min(sheet->Width(), static_cast<int>(std::ceil(rect.x + rect.width)) + 2);
    const int y1 = std::min(sheet->Height(), static_cast<int>(std::ceil(rect.y + rect.height)) + 2);
    // Copied once every field of `whole` is set, so the twins share rect, border and scale. The
    // rect stays in the sheet's coordinates and is not shifted to the piece's corner.
    t.piece = t.whole;
    t.piece.texture = Texture::PartOf(sheet, x0, y0, x1 - x0, y1 - y0, "piece");
    return t;
}

// Draws each case twice, from the sheet and from its piece, on two devices of the same size and
// then compares every pixel. The match must be exact; no tolerance is allowed for filtering or
// rounding.
TEST(SheetPieces, ASpriteDrawnFromItsPieceDrawsTheSheetsPixels) {
    // The size is tied to the far-edge case below: 41 + 20 = 61 and 33 + 14 = 47, so that sprite
    // ends exactly on the sheet's last column and row.
    const auto sheet = Sheet(61, 47);
    struct Case {
        const char* drawing;
        Rect rect;
        SpriteBorder border;
        // One function draws both twins, so the transform, tint and fill cannot differ between the
        // two images.
        std::function<void(DrawList&, const Sprite&)> draw;
    };
    // A negative scale mirrors about the position, so mirrored art extends to the left of x: 20
    // texels at -2.3 from 70.2 end at 70.2 - 46 = 24.2, still on the 96-pixel target.
    const auto at = [](float x, float y, float sx, float sy, float turn = 0) {
        return Affine2D::TRS({x, y}, turn, {sx, sy});
    };
    const Case cases[] = {
        {"as it is", {12, 9, 20, 14}, {}, [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(7, 5, 1, 1), {0, 0, 20, 14}); }},
        {"at a fraction of a pixel, scaled down", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(3.37f, 4.81f, 0.73f, 0.61f), {0, 0, 20, 14}); }},
        {"scaled up, mirrored", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(70.2f, 2.4f, -2.3f, 2.7f), {0, 0, 20, 14}); }},
        {"turned", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(30, 8, 1.6f, 1.6f, 31), {0, 0, 20, 14}); }},
        {"tinted and translucent", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(5, 5, 1.9f, 1.9f), {0, 0, 20, 14}, Color(0.8f, 0.4f, 1, 0.55f)); }},
        {"a fractional rect (an atlas drawn at another scale)", {10.6f, 7.3f, 17.45f, 12.9f}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(4.5f, 6.25f, 2.1f, 1.7f), {0, 0, 17.45f, 12.9f}); }},
        {"along the sheet's far edges, where its piece is cut short", {41, 33, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) { l.AddSprite(s, at(2, 3, 3.1f, 3.3f), {0, 0, 20, 14}); }},
        {"9-sliced and stretched", {12, 9, 20, 14}, {4, 3, 5, 4},
         [&](DrawList& l, const Sprite& s) { l.AddSliced(s, at(3, 2, 1, 1), {0, 0, 77, 51}, 0.5f); }},
        {"filled round to 60 %", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) {
             FillSpec fill;
             fill.method = FillMethod::Radial360;
             fill.amount = 0.6f;
             l.AddFilled(s, at(6, 4, 3, 3), {0, 0, 20, 14}, fill);
         }},
        {"filled from the right to 35 %", {12, 9, 20, 14}, {},
         [&](DrawList& l, const Sprite& s) {
             FillSpec fill;
             fill.method = FillMethod::Horizontal;
             fill.origin = FillOrigin::Right;
             fill.amount = 0.35f;
             l.AddFilled(s, at(6, 4, 3, 3), {0, 0, 20, 14}, fill);
         }},
    };
    for (const Case& c : cases) {
        const Twins sprite = SpriteAt(sheet, c.rect, c.border);
        // Asserted rather than expected, because a null piece would leave nothing to compare in
        // the rest of the loop.
        ASSERT_NE(sprite.piece.texture, nullptr) << c.drawing;
        SoftwareDevice fromSheet(96, 64), fromPiece(96, 64);
        // Both images go through the same body with a new renderer and list each, so no state from
        // the first drawing reaches the second.
        for (auto [device, drawn] : {std::pair{&fromSheet, &sprite.whole}, std::pair{&fromPiece, &sprite.piece}}) {
            Renderer renderer(*device);
            DrawList list;
            // Under a clip that cuts it, as a scrolled list's viewport would.
            list.PushClip({1, 1, 90, 60});
            c.draw(list, *drawn);
            list.PopClip();
            // The list has only been recorded so far. The clear has to come before `Draw`, or it
            // would wipe the sprite.
            renderer.Clear(Color(0.1f, 0.2f, 0.3f));
            renderer.Draw(list);
        }
        int differing = 0, drawn = 0;
        for (int row = 0; row < 64; ++row)
            for (int x = 0; x < 96; ++x) {
                // The comparison adds 0 or 1 per pixel, so a failure reports how many pixels are
                // off and not just the first one.
                differing += !(fromSheet.ReadPixel(x, row) == fromPiece.ReadPixel(x, row));
                // Pixel (0, 0) lies outside the clip, which starts at x = 1, so it still has the
                // clear colour and serves as the background to count against.
                drawn += !(fromSheet.ReadPixel(x, row) == fromSheet.ReadPixel(0, 0));
            }
        EXPECT_EQ(differing, 0) << c.drawing;
        EXPECT_GT(drawn, 50) << c.drawing << ": the sprite drew next to nothing, so the comparison says little";
        EXPECT_FALSE(sheet->ReleasePixels()) << "a painted sheet stays";
    }
}

// Follows one piece through its life: its size is known before it is made, its surface holds just
// the 10x8 part, and a copy may ask for texels beyond that part.
TEST(SheetPieces, APieceHoldsOnlyItsPartAndAsksTheSheetForTheRest) {
    const auto sheet = Sheet(40, 30);
    const auto piece = Texture::PartOf(sheet, 5, 6, 10, 8, "piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Width(), 40) << "a piece measures as its sheet, so sprite coordinates stay the sheet's";
    EXPECT_EQ(piece->Height(), 30);
    EXPECT_FALSE(piece->IsDrawn()) << "made when first drawn or read";
    // This first read makes the piece, so the `IsDrawn` check has to stand above it.
    const SDL_Surface* held = piece->Pixels();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->w, 10);
    EXPECT_EQ(held->h, 8);
    const SDL_Surface* page = sheet->Pixels();
    // Texel (x, y) of the piece is texel (x + 5, y + 6) of the sheet. Each side steps by its own
    // pitch, since the two surfaces differ in width and their rows may be padded.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(std::memcmp(static_cast<const uint8_t*>(held->pixels) + y * held->pitch + x * 4,
                                  static_cast<const uint8_t*>(page->pixels) + (y + 6) * page->pitch + (x + 5) * 4, 4),
                      0)
                << x << "," << y;
    // The piece covers x 5 to 14 and y 6 to 13. The three cases lie wholly in it (x 7 to 9), reach
    // out on all sides (x 2 to 21) and miss it entirely (x 30 to 34).
    struct Case {
        const char* part;
        int x, y, w, h;
    };
    // In the sheet's coordinates, whether the piece holds them or not.
    for (const Case c : {Case{"inside the piece", 7, 8, 3, 2}, Case{"past the piece", 2, 3, 20, 20}, Case{"elsewhere", 30, 20, 5, 5}}) {
        SDL_Surface* copy = piece->CopyPart(c.x, c.y, c.w, c.h);
        ASSERT_NE(copy, nullptr) << c.part;
        for (int y = 0; y < c.h; ++y)
            EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(copy->pixels) + y * copy->pitch,
                                  static_cast<const uint8_t*>(page->pixels) + (y + c.y) * page->pitch + c.x * 4,
                                  static_cast<size_t>(c.w) * 4),
                      0)
                << c.part << ", row " << y;
        // The copy belongs to the caller and is freed here, unlike the surface from `Pixels`,
        // which stays with the texture.
        SDL_FreeSurface(copy);
    }
    // Bad parts give null and are not trimmed: 35 + 10 is past the width of 40, -1 starts before
    // the sheet, and the last has no sheet at all.
    EXPECT_EQ(Texture::PartOf(sheet, 35, 0, 10, 5, "past"), nullptr);
    EXPECT_EQ(Texture::PartOf(sheet, -1, 0, 10, 5, "before"), nullptr);
    EXPECT_EQ(Texture::PartOf(nullptr, 0, 0, 1, 1, "none"), nullptr);
}

TEST(SheetPieces, TheOutlineOfASpriteIsTheSameFromItsPiece) {
    const auto sheet = Paint(40, 30, [](int x, int y) {
        // A disc in the sprite's rect, and opaque texels all around it that only a misplaced read would reach.
        const bool inRect = x >= 10 && x < 30 && y >= 5 && y < 25;
        // The rect covers texels 10 to 29 by 5 to 24, so its middle is (19.5, 14.5); 49 is the
        // square of a radius of 7, which leaves a clear margin inside the rect.
        const bool disc = (x - 19.5f) * (x - 19.5f) + (y - 14.5f) * (y - 14.5f) < 49;
        // `||` binds before `?:`, so a texel is opaque outside the rect or in the disc. The corner
        // (10, 5) is inside the rect but off the disc and gets 0.
        return Rgba8{200, 100, 50, static_cast<uint8_t>(!inRect || disc ? 255 : 0)};
    });
    const Twins sprite = SpriteAt(sheet, {10, 5, 20, 20});
    const auto fromSheet = AlphaOutline(sprite.whole, 0.5f);
    EXPECT_EQ(AlphaOutline(sprite.piece, 0.5f), fromSheet);
    // Two equal but wrong outlines would pass the check above. A plain rect has four corners, so
    // six points or more show that the disc was traced.
    EXPECT_GE(fromSheet.size(), 6u) << "the disc's outline, not the rect's";
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a loader opens the file.
void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(SheetPieces, AnAtlasInPiecesKeepsOnlyTheSpritesDrawn) {
    testsupport::TempDir dir;
    WriteText(dir / "sheet.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32" viewBox="0 0 64 32">
                   <rect x="0" y="0" width="30" height="30" fill="#d03010"/>
                   <circle cx="47" cy="15" r="13" fill="#10a040" fill-opacity="0.7"/>
                 </svg>)");
    // Both documents share these frames, so the two atlases differ in nothing but the `pieces`
    // flag.
    const std::string frames = R"("frames": {"square": {"rect": [0, 0, 30, 30]}, "disc": {"rect": [33, 1, 28, 28]}})";
    WriteText(dir / "pieces.json", R"({"image": "sheet.svg", "size": [64, 32], "pieces": true, )" + frames + "}");
    WriteText(dir / "whole.json", R"({"image": "sheet.svg", "size": [64, 32], )" + frames + "}");
    struct Case {
        const char* kept;
        bool diskCache;
    };
    for (const Case c : {Case{"rasterised", false}, Case{"read from the disk cache", true}}) {
        // Each round gets a new cache, so textures of the first round cannot count in the second.
        // The atlases are declared after it and are destroyed before it.
        TextureCache cache;
        if (c.diskCache) cache.SetDiskCache(std::make_shared<RasterDiskCache>(dir / "cache", "build"));
        SpriteAtlas pieces, again, whole;
        ASSERT_TRUE(pieces.LoadDeferred(dir / "pieces.json", cache, 1.5f)) << c.kept;
        ASSERT_TRUE(again.LoadDeferred(dir / "pieces.json", cache, 1.5f));
        ASSERT_TRUE(whole.LoadDeferred(dir / "whole.json", cache, 1.5f));
        const Sprite* square = pieces.FindSprite("square");
        const Sprite* disc = pieces.FindSprite("disc");
        const Sprite* wholeDisc = whole.FindSprite("disc");
        ASSERT_TRUE(square && disc && wholeDisc);
        EXPECT_TRUE(square->texture->IsPart() && disc->texture->IsPart()) << c.kept;
        EXPECT_FALSE(wholeDisc->texture->IsPart()) << "only an atlas that asks for pieces is kept in pieces";
        EXPECT_NE(square->texture, disc->texture);
        EXPECT_EQ(again.FindSprite("disc")->texture, disc->texture) << "two holders of the sheet share its pieces";
        // A piece reports the raster size of its whole sheet: 64 units at 1.5 are 96 pixels.
        EXPECT_EQ(disc->texture->Width(), 96);
        EXPECT_EQ(disc->rect, wholeDisc->rect);
        EXPECT_EQ(cache.LiveCount(), 0u) << "nothing made before it is drawn";
        EXPECT_FALSE(pieces.IsDrawn());

        // The disc's piece: its rect and two texels around it, as the whole sheet has them.
        const SDL_Surface* held = disc->texture->Pixels();
        // The rect ends at (91.5, 43.5). Rounded out with two texels added, the piece runs from 47
        // to 94 across; its top would be -1 and is held to 0, and its bottom is 46. That gives 47
        // by 46 texels.
        ASSERT_NE(held, nullptr);
        // At 1.5 the disc's rect is (49.5, 1.5, 42, 42).
        EXPECT_EQ((std::vector<int>{disc->texture->PixelsX(), disc->texture->PixelsY(), held->w, held->h}),
                  (std::vector<int>{47, 0, 47, 46}));
        EXPECT_EQ(cache.LiveNames(), std::vector<std::string>{disc->texture->Name()})
            << c.kept << ": the sheet was let go of after the piece was cut";
        EXPECT_TRUE(pieces.IsDrawn());
        // Drawing one piece leaves its neighbour unmade, though both come from the same sheet.
        EXPECT_FALSE(square->texture->IsDrawn());
        // The second piece, from the disk cache when it keeps the sheet now.
        ASSERT_NE(square->texture->Pixels(), nullptr);
        // Two pieces and no sheet. This has to be counted before the next line, which makes the
        // whole sheet live for comparison.
        EXPECT_EQ(cache.LiveCount(), 2u);
        const SDL_Surface* page = wholeDisc->texture->Pixels();
        ASSERT_NE(page, nullptr);
        for (const Sprite* sprite : {disc, square}) {
            const Texture& piece = *sprite->texture;
            const SDL_Surface* own = piece.Pixels();
            // Counts rows that differ, not texels. Row y of a piece is compared with row y +
            // `PixelsY()` of the page, starting at column `PixelsX()`; the disc's first row starts
            // at (47, 0).
            int different = 0;
            for (int y = 0; y < own->h; ++y)
                different += std::memcmp(static_cast<const uint8_t*>(own->pixels) + y * own->pitch,
                                         static_cast<const uint8_t*>(page->pixels) + (y + piece.PixelsY()) * page->pitch +
                                             piece.PixelsX() * 4,
                                         static_cast<size_t>(own->w) * 4) != 0;
            EXPECT_EQ(different, 0) << c.kept << ", " << sprite->name;
        }
    }
}

} // namespace
