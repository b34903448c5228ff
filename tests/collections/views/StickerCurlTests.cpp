/*
 * Checks the geometry of a sticker's peeling curl, then two small lookups behind sticker rendering
 * and pack opening. The curl tests build their subject through one helper with fixed dimensions,
 * so expected positions can be worked out by hand from the progress p and a uv place on the
 * picture. The remaining tests feed a JSON text to the rendering configuration and pack data to
 * the animation naming, and compare the results directly.
 */
#include "collections/how_to/StickerHowToWindows.h"
#include "collections/pack_opening/GrantStickerRewardWindow.h"
#include "collections/stickers/StickerCurl.h"
#include "collections/stickers/StickerRenderingConfig.h"

#include "platform/render/MaterialInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace Collections = Orchardy::Scripts::Collections;
using Collections::StickerCurl;

// A 200 x 100 picture centred on the animator, its apex starting 20 left of
// its left edge and sliding over it as the curl runs, between 60 and 15 degrees.
StickerCurl CurlAt(float p) { return StickerCurl::At(p, 200, 100, {-100, -50}, -20, 10, {60, 15}); }

// isfinite rejects NaN as well as both infinities, so one bad component is enough to fail the
// vertex.
bool Finite(const platform::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(StickerCurl, VerticesThePassingApexHasReachedLieFlatAndTheRestCurlUnderThePage) {
    struct Case {
        float p;
        platform::Vector2 uv;
        bool flat;
    };
    const Case cases[] = {
        {0, {0, 0}, false},      // at the start only what lies left of the apex (none) is flat
        {0, {1, 1}, false},
        {0.5f, {0.2f, 0.5f}, true},   // x = -60 < apex -10
        {0.5f, {0.9f, 0.1f}, false},
        {1, {0.99f, 0.3f}, true},     // the apex has crossed the whole picture
        {1, {0, 1}, true},
    };
    for (const Case& c : cases) {
        const StickerCurl curl = CurlAt(c.p);
        const platform::Vector3 v = curl.Vertex(c.uv);
        ASSERT_TRUE(Finite(v)) << c.p << " " << c.uv.x;
        EXPECT_LE(v.z, 0.0f) << "never above the page: p " << c.p << " u " << c.uv.x;
        if (c.flat) {
            // A flat vertex keeps its plain place on the picture, centred on the origin: u 0.2
            // gives 200 * (0.2 - 0.5) = -60, and v 0.5 gives y 0.
            EXPECT_FLOAT_EQ(v.x, 200 * (c.uv.x - 0.5f));
            EXPECT_FLOAT_EQ(v.y, 100 * (c.uv.y - 0.5f));
            EXPECT_FLOAT_EQ(v.z, 0);
        } else {
            EXPECT_LT(v.z, 0.0f) << "curled: p " << c.p << " u " << c.uv.x;
        }
    }
}

TEST(StickerCurl, AVertexAtTheApexStaysFlatAndNoGridVertexIsEverNaN) {
    StickerCurl curl = CurlAt(0.3f);
    // The vertex whose place is exactly the apex: R is 0, the cone has no direction there.
    const platform::Vector2 apexUv{curl.apex.x / 200 + 0.5f, 0.5f - curl.apex.y / 100};
    const platform::Vector3 atApex = curl.Vertex(apexUv);
    EXPECT_FLOAT_EQ(atApex.z, 0);
    EXPECT_NEAR(atApex.x, curl.apex.x, 1e-3);
    EXPECT_NEAR(atApex.y, -curl.apex.y, 1e-3);
    for (float p : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        curl = CurlAt(p);
        // Both ends are included, so 23 x 23 vertices are tried at each of five progress values,
        // with the picture's edges and corners among them.
        for (int i = 0; i <= 22; ++i)
            for (int j = 0; j <= 22; ++j) {
                const platform::Vector3 v = curl.Vertex({i / 22.0f, j / 22.0f});
                ASSERT_TRUE(Finite(v)) << p << " " << i << " " << j;
                ASSERT_LE(v.z, 1e-4f);
            }
    }
}

TEST(StickerCurl, TheApexAndAngleFollowTheProgress) {
    const StickerCurl start = CurlAt(0), end = CurlAt(1);
    // The left edge at -100 plus the offset of -20 gives -120. At the end the apex stands on the
    // right edge, -100 + 200 = 100.
    EXPECT_FLOAT_EQ(start.apex.x, -120);
    EXPECT_FLOAT_EQ(end.apex.x, 100) << "the far edge at the end";
    EXPECT_FLOAT_EQ(start.apex.y, -40);
    EXPECT_FLOAT_EQ(start.thetaDegrees, 60);
    EXPECT_FLOAT_EQ(end.thetaDegrees, 15);
}

TEST(StickerRenderingConfig, KindsReadByNameAndAKindWithABrokenMaterialIsLeftOut) {
    const char* json = R"({"stickerVariations": {
        "Basic": {"materialUi": {"shader": "Sprites/Default"}, "materialSlot": {"shader": "UI/SdfBacking"},
                  "materialAnimated": {"shader": "Effects/Highlight"}},
        "Golden": {"materialUi": {"shader": "Sprites/Default"}, "materialSlot": 3, "materialAnimated": {"shader": "Effects/Highlight"}}}})";
    const Collections::StickerRenderingConfig config = Collections::StickerRenderingConfig::FromJsonText(json);
    const Collections::StickerVariation* basic = config.Find(Collections::EStickerType::Basic);
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(basic->materialSlot->HasProperty("_OutlineWidth"));
    EXPECT_EQ(config.Find(Collections::EStickerType::Golden), nullptr);
    EXPECT_EQ(config.Find(Collections::EStickerType::Holographic), nullptr);
}

TEST(StickerPackAnimation, TheDiamondPackPlaysTheGoldPouchAndOthersTheirStars) {
    using Collections::StickerPackAnimationController;
    EXPECT_EQ(StickerPackAnimationController::AnimationName(4, "rare_pack"), "4_star_pocket");
    // The pack's name wins over its star count here; by the pattern of the other two cases, five
    // stars would have given 5_star_pocket.
    EXPECT_EQ(StickerPackAnimationController::AnimationName(5, "diamond_pack"), "sticker_pocket_gold");
    EXPECT_EQ(StickerPackAnimationController::AnimationName(1, "pack_1"), "1_star_pocket");
}

} // namespace
