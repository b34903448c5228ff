/*
 * Tests how textures are made, shared, released and cut into named sprites. The first group covers
 * a single texture that can drop its pixels and draw them again; the next covers the cache, which
 * rasterises SVG files by size and shares what is still held; the last covers atlases, whose JSON
 * frames become sprites scaled with their image. Art comes from the source tree's data folder or
 * is written to a temporary folder first.
 */
#include "TestArt.h"
#include "support/TempDir.h"

#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

std::filesystem::path Data(const char* name) {
    return testsupport::SourceDir() / "tests/platform/render/data" / name;
}

// Reading goes through `Pixels`, which draws a deferred texture that has no pixels at the time.
// The draw counts below depend on that. The position is not checked and has to lie inside the
// image.
Rgba8 TexturePixel(const Texture& t, int x, int row) {
    const auto* p = static_cast<const uint8_t*>(t.Pixels()->pixels) + row * t.Pixels()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// The assertion needs a function returning void, and a failure leaves this helper but not the test
// that called it.
void WritePng(const std::filesystem::path& path, const std::shared_ptr<Texture>& art) {
    ASSERT_EQ(IMG_SavePNG(art->Pixels(), path.string().c_str()), 0);
}

void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// A 2x2 page of one colour; `draws` counts the drawings.
std::function<SDL_Surface*()> CountedPage(int* draws, uint8_t red) {
    // Holds the pointer to the counter, so the counter has to outlive the texture that keeps this
    // function.
    return [draws, red] {
        ++*draws;
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, red, 0, 0, 255));
        return page;
    };
}

// Each case makes a texture, asks it to release its pixels and then reads one back. Whatever the
// release did, the red read must be 200, and the number of draws tells whether the pixels were
// kept or made again.
TEST(Texture, ReleasesOnlyPixelsItCanDrawAgainAsTheyWere) {
    struct Case {
        const char* texture;
        std::function<std::shared_ptr<Texture>(int*)> make;
        bool released;
        bool drawnAfter;
        int drawsAfterReadingAgain;
    };
    const Case cases[] = {
        {"deferred, drawn", [](int* draws) {
             // Drawn once here and once more by the read after the release, which makes the
             // expected 2.
             auto t = Texture::Deferred(2, 2, "drawn", CountedPage(draws, 200));
             t->Pixels();
             return t;
         }, true, false, 2},
        {"deferred, never drawn", [](int* draws) { return Texture::Deferred(2, 2, "undrawn", CountedPage(draws, 200)); },
         false, false, 1},
        {"deferred, written into", [](int* draws) {
             // The page draws red 100 and the test then fills it with 200. Dropping these pixels
             // would bring 100 back, so after `MarkDirty` the release has to be refused.
             auto t = Texture::Deferred(2, 2, "written", CountedPage(draws, 100));
             SDL_FillRect(t->Pixels(), nullptr, SDL_MapRGBA(t->Pixels()->format, 200, 0, 0, 255));
             t->MarkDirty();
             return t;
         }, false, true, 1},
        {"made from pixels", [](int*) {
             // There is no function to draw this one again, so its pixels must stay and the
             // counter remains 0.
             auto t = Texture::CreateBlank(2, 2, "blank");
             SDL_FillRect(t->Pixels(), nullptr, SDL_MapRGBA(t->Pixels()->format, 200, 0, 0, 255));
             return t;
         }, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        // Declared before the texture that counts into it, so it is destroyed after it.
        int draws = 0;
        const auto texture = c.make(&draws);
        // The order matters: `IsDrawn` is asked between the release and the read, because the read
        // draws the pixels again.
        EXPECT_EQ(texture->ReleasePixels(), c.released);
        EXPECT_EQ(texture->IsDrawn(), c.drawnAfter);
        EXPECT_EQ(TexturePixel(*texture, 1, 1).r, 200) << "the pixels read after are the ones before";
        EXPECT_EQ(draws, c.drawsAfterReadingAgain);
    }
}

TEST(TextureCache, SvgRasterisesAtTheRequestedSize) {
    TextureCache cache;
    // The art is 10x10: red over blue.
    auto big = cache.LoadSvg(Data("badge.svg"), 64, 0);
    ASSERT_NE(big, nullptr);
    // A height of 0 leaves it to follow from the width, and square art gives 64 by 64.
    EXPECT_EQ(big->Width(), 64);
    EXPECT_EQ(big->Height(), 64);
    EXPECT_TRUE(Near(TexturePixel(*big, 32, 4), kRed));
    EXPECT_TRUE(Near(TexturePixel(*big, 32, 60), kBlue));
    // Square art in a wide box keeps its shape.
    auto boxed = cache.LoadSvg(Data("badge.svg"), 64, 32);
    ASSERT_NE(boxed, nullptr);
    // The tighter side decides the scale: 64 / 10 is 6.4 and 32 / 10 is 3.2, so the art is drawn
    // at 3.2 and is 32 wide, not 64.
    EXPECT_EQ(boxed->Width(), 32);
    EXPECT_EQ(boxed->Height(), 32);

    auto natural = cache.Load(Data("badge.svg"));
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->Width(), 10);
    EXPECT_NE(natural, big);
}

// The cache shares a texture while someone holds it but does not keep it alive itself, so the live
// count falls as the last holder lets go.
TEST(TextureCache, SharesLiveTexturesAndForgetsReleasedOnes) {
    TextureCache cache;
    auto a = cache.LoadSvg(Data("badge.svg"), 16, 16);
    auto b = cache.LoadSvg(Data("badge.svg"), 16, 16);
    auto other = cache.LoadSvg(Data("badge.svg"), 8, 8);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(cache.LiveCount(), 2u);
    // The id is kept, not the pointer, since a new texture could be given the address of the freed
    // one.
    const uint64_t firstId = a->Id();
    a.reset();
    EXPECT_EQ(cache.LiveCount(), 2u) << "b still holds it";
    b.reset();
    EXPECT_EQ(cache.LiveCount(), 1u);
    auto again = cache.LoadSvg(Data("badge.svg"), 16, 16);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->Id(), firstId) << "reloaded, not resurrected";
}

TEST(TextureCache, MissingAndBadFilesGiveNull) {
    testsupport::TempDir dir;
    WriteText(dir / "broken.png", "not a png");
    TextureCache cache;
    EXPECT_EQ(cache.Load(dir / "absent.png"), nullptr);
    EXPECT_EQ(cache.Load(dir / "broken.png"), nullptr);
    EXPECT_EQ(cache.LoadSvg(dir / "absent.svg", 8, 8), nullptr);
    // One side may be 0 and follow from the other, but with both 0 there is no size to draw at.
    EXPECT_EQ(cache.LoadSvg(Data("badge.svg"), 0, 0), nullptr);
    EXPECT_EQ(cache.LiveCount(), 0u);
}

// GoogleTest builds a new fixture for each test, so every test has its own folder, image and empty
// cache.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 8x4 image: left half green, right half red.
        WritePng(dir / "items.png", Paint(8, 4, [](int x, int) { return x < 4 ? kGreen : kRed; }));
    }
    testsupport::TempDir dir;
    TextureCache cache;
};

TEST_F(SpriteAtlasTest, ReadsFramesWithPivotBorderAndPixelsPerUnit) {
    WriteText(dir / "items.json", R"({
        "image": "items.png", "pixelsPerUnit": 4,
        "frames": {
            "leaf": { "rect": [0, 0, 4, 4] },
            "berry": { "rect": [4, 0, 4, 4], "pivot": [0, 1], "border": [1, 1, 1, 1], "pixelsPerUnit": 8 }
        }})");
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(dir / "items.json", cache));
    EXPECT_EQ(atlas.Count(), 2u);
    const Sprite* leaf = atlas.FindSprite("leaf");
    const Sprite* berry = atlas.FindSprite("berry");
    ASSERT_TRUE(leaf && berry);
    EXPECT_EQ(leaf->texture, berry->texture) << "one image for the atlas";
    // A frame is its pixels over its pixels per unit: 4 / 4 = 1 for the leaf, which takes the
    // atlas's value, and 4 / 8 = 0.5 for the berry, which sets its own.
    EXPECT_EQ(leaf->Size(), (Vector2{1, 1}));
    EXPECT_EQ(berry->Size(), (Vector2{0.5f, 0.5f}));
    // The pivot (0, 1) is the origin, so the bounds start at -1 * 0.5 = -0.5 in y and at 0 in x.
    EXPECT_EQ(berry->LocalBounds(), (Rect{0, -0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(berry->border, (SpriteBorder{1, 1, 1, 1}));
    // The rect over the 8x4 image: 4 / 8 = 0.5 for the start and the width, 4 / 4 = 1 for the
    // height.
    EXPECT_EQ(berry->Uv(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(atlas.FindSprite("missing"), nullptr);
}

TEST_F(SpriteAtlasTest, RejectsImagesOutsideItsFolderAndBadDocuments) {
    const char* documents[] = {
        R"({"image": "../items.png", "frames": {}})",
        R"({"image": "/etc/passwd", "frames": {}})",
        R"({"frames": {}})",
        R"({"image": "absent.png", "frames": {}})",
        R"(not json)",
    };
    for (const char* doc : documents) {
        SpriteAtlas atlas;
        EXPECT_FALSE(atlas.LoadFromString(doc, dir.path() / "sub", cache)) << doc;
    }
}

// A frame with no width or no rect is dropped on its own, and the rest of the atlas still loads.
TEST_F(SpriteAtlasTest, SkipsFramesWithoutAValidRect) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromString(
        R"({"image": "items.png", "frames": {"ok": {"rect": [0,0,2,2]}, "flat": {"rect": [0,0,0,2]}, "none": {}}})",
        dir.path(), cache));
    EXPECT_NE(atlas.FindSprite("ok"), nullptr);
    EXPECT_EQ(atlas.FindSprite("flat"), nullptr);
    EXPECT_EQ(atlas.FindSprite("none"), nullptr);
}

TEST(SpriteAtlas, SvgImageScalesRectsWithTheRaster) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(Data("badge.svg"), dir / "badge.svg");
    WriteText(dir / "badge.json",
              R"({"image": "badge.svg", "size": [10, 10], "pixelsPerUnit": 10,
                  "frames": {"top": {"rect": [0, 0, 10, 5], "border": [2, 0, 2, 0]}}})");
    TextureCache cache;
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.Load(dir / "badge.json", cache, 3.0f));
    const Sprite* top = atlas.FindSprite("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->texture->Width(), 30);
    // At scale 3 the 10x5 frame becomes 30x15 and its left border 2 becomes 6.
    EXPECT_EQ(top->rect, (Rect{0, 0, 30, 15}));
    EXPECT_EQ(top->border.left, 6);
    // World size does not change with the raster scale.
    EXPECT_EQ(top->Size(), (Vector2{1, 0.5f}));
    EXPECT_TRUE(Near(TexturePixel(*top->texture, 15, 7), kRed));
}

} // namespace

TEST_F(SpriteAtlasTest, FramesAlongTheEdgeOfAScaledSvgStayInsideItsRoundedPixels) {
    std::filesystem::copy_file(Data("badge.svg"), dir / "badge.svg");
    // 10 units at 0.633 are 6.33 pixels, drawn as 6: the right-hand frame would end at 6.33.
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromString(
        R"({"image": "badge.svg", "size": [10, 10], "frames": {"left": {"rect": [0,0,5,10]}, "right": {"rect": [5,5,5,5]},
            "outside": {"rect": [10,0,2,2]}}})",
        dir.path(), cache, 0.633f));
    // The left frame ends at 3.165, well inside the 6 pixels, so it is not trimmed. The right one
    // starts there and would end at 6.33, so it is cut to 6 in both directions.
    const Sprite* left = atlas.FindSprite("left");
    const Sprite* right = atlas.FindSprite("right");
    ASSERT_TRUE(left && right);
    ASSERT_EQ(right->texture->Width(), 6);
    EXPECT_FLOAT_EQ(left->rect.width, 5 * 0.633f) << "inner frames keep their scaled size";
    EXPECT_FLOAT_EQ(right->rect.x + right->rect.width, 6.f);
    EXPECT_FLOAT_EQ(right->rect.y + right->rect.height, 6.f);
    // Untrimmed, the edge would be at 6.33 / 6 = 1.055, past the texture.
    EXPECT_LE(right->Uv().max().x, 1.f);
    EXPECT_EQ(atlas.FindSprite("outside"), nullptr) << "a frame past the image is refused, not drawn empty";
}
