/*
 * Draws small scenes into a 100 x 100 pixel device and reads pixels back to check how sprite masks
 * shape the renderers that react to them. The cutting tests share one set-up, so a green reading
 * means the dim was cut away at that point and a red one means it was drawn. Masks, nodes and the
 * dim's interaction are set first and Frame is called after, since the pixels show the last drawn
 * frame. The remaining tests read a mask's world bounds straight from its node, and build masks
 * from JSON, including the problems reported for bad input.
 */
#include "ViewFixture.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/view/SpriteMask.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <map>

namespace viewtest {
namespace {

using platform::render::MaskInteraction;
using platform::view::SpriteMask;
using platform::view::SpriteRenderer;

// A green field under a red dimming sprite that covers the whole view
// (10 x 10 units), and a 2 x 2 unit mask (a marker) at (2, 2).
struct DimmedField : ViewFixture {
    SpriteRenderer* field = AddSprite("Field", kGreen);
    SpriteRenderer* dim = AddSprite("Dim", kRed);
    SpriteMask* marker;

    DimmedField() {
        // A solid sprite is one unit wide at scale 1, so a scale of 10 fills the view, and one
        // unit is 10 pixels. The field keeps its default order and the dim gets 10, which keeps
        // red on top wherever no mask acts on it.
        field->node().setLocalScale({10, 10, 1});
        dim->node().setLocalScale({10, 10, 1});
        dim->setSortingOrder(10);
        Node* node = scene.CreateNode("Marker");
        node->setLocalPosition({2, 2, 0});
        node->setLocalScale({2, 2, 1});
        // The mask lends its shape and is not painted itself: no check expects its blue anywhere.
        // At scale 2 around (2, 2) it spans 1 to 3 on both axes, and the sample points of the
        // tests are chosen against those edges.
        marker = node->AddComponent<SpriteMask>(SolidSprite(kBlue));
    }
};

TEST(SpriteMask, CutsTheDimmingWhereTheMarkerLies) {
    struct Case {
        // The label goes into each failure message, because the same checks run for all the cases.
        // The three colours are what the dim's interaction should leave inside the marker, just
        // outside it and far from it.
        const char* what;
        MaskInteraction interaction;
        Rgba8 inHole, besideHole, far;
    };
    const Case cases[] = {
        {"no interaction", MaskInteraction::None, kRed, kRed, kRed},
        {"visible outside", MaskInteraction::VisibleOutsideMask, kGreen, kRed, kRed},
        {"visible inside", MaskInteraction::VisibleInsideMask, kRed, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps one interaction from leaking into the next.
        DimmedField f;
        f.dim->setMaskInteraction(c.interaction);
        f.Frame();
        EXPECT_COLOUR(f.At(2, 2), c.inHole) << c.what;
        // The hole spans 1 to 3, so (1.1, 2.9) is one pixel inside its corner, while (3.1, 2) and
        // (2, 0.8) lie one and two pixels outside its edges. Sampling this close catches a hole of
        // the wrong size or place, which the centre alone would not.
        EXPECT_COLOUR(f.At(1.1f, 2.9f), c.inHole) << c.what << ": inside the hole's corner";
        EXPECT_COLOUR(f.At(3.1f, 2), c.besideHole) << c.what << ": just right of the hole";
        EXPECT_COLOUR(f.At(2, 0.8f), c.besideHole) << c.what << ": just below the hole";
        EXPECT_COLOUR(f.At(-3, -3), c.far) << c.what;
    }
}

TEST(SpriteMask, HolesFollowTheMasksOfThePass) {
    DimmedField f;
    f.dim->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
    // A second marker, turned 45 degrees, overlapping nothing; a third overlapping the first.
    Node* diamond = f.scene.CreateNode("Diamond");
    // Turned by 45 degrees, the 2 x 2 square reaches 1.41 from its centre along the axes. The
    // point (-2.9, -2.9) is 0.9 off on both axes: inside the bounding box, but 0.9 + 0.9 = 1.8 is
    // more than 1.41, so it is outside the shape. A hole cut by the bounding box would fail there.
    diamond->setLocalPosition({-2, -2, 0});
    diamond->setLocalRotation(45);
    diamond->setLocalScale({2, 2, 1});
    diamond->AddComponent<SpriteMask>(SolidSprite(kBlue));
    Node* overlap = f.scene.CreateNode("Overlap");
    // This mask spans x from 2 to 4 and shares 2 to 3 with the marker, so together they cut 1 to
    // 4. Hence x = 3.5 is open and x = 4.1 is dimmed again.
    overlap->setLocalPosition({3, 2, 0});
    overlap->setLocalScale({2, 2, 1});
    overlap->AddComponent<SpriteMask>(SolidSprite(kBlue));
    f.Frame();
    EXPECT_COLOUR(f.At(-2, -2), kGreen);
    EXPECT_COLOUR(f.At(-2.9f, -2.9f), kRed) << "the diamond's box corner lies outside the diamond";
    EXPECT_COLOUR(f.At(-2, -3.2f), kGreen) << "its bottom point reaches 1.41 below its centre";
    EXPECT_COLOUR(f.At(3.5f, 2), kGreen) << "overlapping masks make one hole";
    EXPECT_COLOUR(f.At(4.1f, 2), kRed);
    // Kept with the other screenshots, to be looked at.
    const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(f.device.SavePng(shots / "sprite_mask_holes.png"));

    // Each entry takes away one thing the hole depends on. The function receives the fixture as an
    // argument, so the same table can be applied to a new scene for each entry.
    struct Change {
        const char* what;
        std::function<void(DimmedField&)> apply;
        Rgba8 inHole;
    };
    const Change changes[] = {
        {"mask disabled", [](DimmedField& d) { d.marker->setEnabled(false); }, kRed},
        {"mask node inactive", [](DimmedField& d) { d.marker->node().SetActive(false); }, kRed},
        {"mask on a layer the camera leaves out",
         [](DimmedField& d) {
             // Clearing bit 5 of the culling mask makes the camera leave out layer 5, which holds
             // just the marker here. The dim must still be drawn, now without a hole.
             d.marker->node().setLayer(5);
             d.camera->camera().cullingMask &= ~(1u << 5);
         },
         kRed},
        {"mask moved", [](DimmedField& d) { d.marker->node().setLocalPosition({-3, 3, 0}); }, kRed},
        {"renderer back to no interaction",
         [](DimmedField& d) { d.dim->setMaskInteraction(MaskInteraction::None); }, kRed},
    };
    for (const Change& c : changes) {
        DimmedField d;
        d.dim->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
        d.Frame();
        // The hole has to be there before the change, or a red pixel afterwards would prove
        // nothing. The second frame then shows that the mask is looked up again and not remembered
        // from the first.
        ASSERT_TRUE(Near(d.At(2, 2), kGreen)) << c.what;
        c.apply(d);
        d.Frame();
        EXPECT_COLOUR(d.At(2, 2), c.inHole) << c.what;
    }
}

// A flat-topped hexagonal marker 4 x 4 units wide at the origin: opaque inside,
// `outside` alpha in the rest of its square.
platform::render::Sprite HexMarker(uint8_t outside) {
    // The picture is 40 pixels wide at 10 pixels a unit, hence 4 units. Adding 0.5 measures from
    // pixel centres, which keeps the shape symmetric about 20. The half width is 20 - dy / 1.732:
    // 20 at the middle row, falling to 10 at the flat top, where dy is 17.32. The points therefore
    // lie left and right.
    return platform::render::Sprite::FromTexture(Paint(40, 40, [outside](int x, int row) {
        const float dx = std::fabs(x + 0.5f - 20), dy = std::fabs(row + 0.5f - 20);
        const bool in = dy <= 17.32f && dx <= 20 - dy / 1.732f;
        return Rgba8{0, 0, 255, in ? uint8_t{255} : outside};
    }), 10);
}

TEST(SpriteMask, AHexagonalMarkerCutsAHexagonNotItsRectangle) {
    struct Case {
        const char* what;
        uint8_t outsideAlpha;
        float cutoff;
        bool cornerCut;  // the square's corner, outside the hexagon
    };
    // Alpha 40 is about 0.16 and 80 about 0.31, and the default cutoff has to fall between them
    // for the second and third cases to hold. Raising it to 0.5 puts 80 below it again. With a
    // cutoff of 0 even alpha 0 counts as part of the mask, so the whole square is cut.
    const Case cases[] = {
        {"transparent surround", 0, SpriteMask::kDefaultAlphaCutoff, false},
        {"faint surround under the cutoff", 40, SpriteMask::kDefaultAlphaCutoff, false},
        {"surround over the cutoff", 80, SpriteMask::kDefaultAlphaCutoff, true},
        {"surround under a raised cutoff", 80, 0.5f, false},
        {"cutoff 0", 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        DimmedField f;
        // The marker picture is already 4 units wide, so the fixture's scale of 2 is taken back to
        // 1 and the marker is centred. The square then covers -2 to 2.
        f.marker->node().setLocalScale({1, 1, 1});
        f.marker->node().setLocalPosition({0, 0, 0});
        f.marker->setAlphaCutoff(c.cutoff);
        f.marker->setSprite(HexMarker(c.outsideAlpha));
        f.dim->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
        f.Frame();
        EXPECT_COLOUR(f.At(0, 0), kGreen) << c.what;
        EXPECT_COLOUR(f.At(1.85f, 0), kGreen) << c.what << ": near the right point";
        EXPECT_COLOUR(f.At(0.5f, 1.6f), kGreen) << c.what << ": under the top edge";
        // At (1.7, 1.7) the height is still within the hexagon, 17 pixels against 17.32, but the
        // half width there is 20 - 17 / 1.732, about 10.2, so 17 across is outside. Whether it is
        // cut depends on the surround's alpha alone.
        EXPECT_COLOUR(f.At(1.7f, 1.7f), c.cornerCut ? kGreen : kRed) << c.what << ": the square's corner";
        EXPECT_COLOUR(f.At(-1.7f, -1.6f), c.cornerCut ? kGreen : kRed) << c.what << ": the opposite corner";
        EXPECT_COLOUR(f.At(2.3f, 0), kRed) << c.what << ": beyond the square";
        // The dim's pieces meet without seams: no field pixel shows outside the square.
        int seamPixels = 0;
        // The square covers pixels 30 to 69, and leaving out everything within 21 of the middle
        // keeps its edge pixels out of the count.
        for (int row = 0; row < 100; ++row)
            for (int x = 0; x < 100; ++x)
                if ((std::abs(x - 50) > 21 || std::abs(row - 50) > 21) && Near(f.device.ReadPixel(x, row), kGreen))
                    ++seamPixels;
        EXPECT_EQ(seamPixels, 0) << c.what;
        if (c.outsideAlpha == 0 && c.cutoff > 0) {
            const auto shots = std::filesystem::temp_directory_path() / "fennwick-screens";
            std::filesystem::create_directories(shots);
            EXPECT_TRUE(f.device.SavePng(shots / "sprite_mask_hexagon.png"));
        }
    }
    // A see-through dim shows any seam: pixels its pieces leave out or draw twice.
    for (const float turn : {0.0f, 30.0f, 77.0f}) {
        DimmedField f;
        f.marker->node().setLocalScale({1, 1, 1});
        f.marker->node().setLocalPosition({0.3f, -0.2f, 0});
        f.marker->node().setLocalRotation(turn);
        f.marker->setSprite(HexMarker(0));
        // At half alpha a gap shows the plain field and an overlap shows a stronger red, so both
        // differ from the reference colour taken in a far corner. An opaque dim would hide the
        // overlap.
        f.dim->setColor(Color(1, 1, 1, 0.5f));
        f.dim->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
        f.Frame();
        const Rgba8 dimmed = f.At(-4.5f, 4.5f);
        int seamPixels = 0;
        // The marker's centre (0.3, -0.2) is pixel (53, 52), as rows count down from the top. The
        // hexagon reaches 20 pixels at any turn, so 22 clears it. The turned square reaches
        // further, about 27 pixels at 30 degrees, so its transparent corners are partly scanned
        // and must be dimmed like the rest.
        for (int row = 0; row < 100; ++row)
            for (int x = 0; x < 100; ++x)
                if ((std::abs(x - 53) > 22 || std::abs(row - 52) > 22) && !Near(f.device.ReadPixel(x, row), dimmed))
                    ++seamPixels;
        EXPECT_EQ(seamPixels, 0) << "turned " << turn;
    }
    // Turned a quarter, the points lie at the top and bottom.
    DimmedField f;
    f.marker->node().setLocalScale({1, 1, 1});
    f.marker->node().setLocalPosition({0, 0, 0});
    f.marker->node().setLocalRotation(90);
    f.marker->setSprite(HexMarker(0));
    f.dim->setMaskInteraction(MaskInteraction::VisibleOutsideMask);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 1.85f), kGreen);
    // Sideways the turned hexagon ends at its flat edge, 1.73 from the centre, so 1.85 lies just
    // beyond it.
    EXPECT_COLOUR(f.At(1.85f, 0), kRed);
    // Inside masks draw only within the hexagon.
    f.dim->setMaskInteraction(MaskInteraction::VisibleInsideMask);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed);
    EXPECT_COLOUR(f.At(1.7f, 1.7f), kGreen);
}

TEST(SpriteMask, BoundsAreInWorldSpace) {
    DimmedField f;
    struct Case {
        platform::Vector3 position;
        float rotation;
        platform::Vector3 scale;
        platform::Rect expected;
    };
    const Case cases[] = {
        {{2, 2, 0}, 0, {2, 2, 1}, {1, 1, 2, 2}},
        {{0, 0, 0}, 90, {3, 1, 1}, {-0.5f, -1.5f, 1, 3}},
        {{1, 0, 0}, 45, {1, 1, 1}, {1 - 0.7071f, -0.7071f, 1.4142f, 1.4142f}},
    };
    for (const Case& c : cases) {
        // All three transform values are set for each case, so the fixture can be shared. No frame
        // is drawn in between: the bounds must follow the node at once.
        f.marker->node().setLocalPosition(c.position);
        f.marker->node().setLocalRotation(c.rotation);
        f.marker->node().setLocalScale(c.scale);
        // The rectangle holds its lowest corner and its size. A 3 x 1 sprite turned by 90 degrees
        // becomes 1 wide and 3 high, hence -0.5, -1.5, 1, 3. At 45 degrees a unit square needs a
        // box 1.4142 wide.
        const platform::Rect b = f.marker->bounds();
        EXPECT_NEAR(b.x, c.expected.x, 1e-3f) << c.rotation;
        EXPECT_NEAR(b.y, c.expected.y, 1e-3f) << c.rotation;
        EXPECT_NEAR(b.width, c.expected.width, 1e-3f) << c.rotation;
        EXPECT_NEAR(b.height, c.expected.height, 1e-3f) << c.rotation;
    }
    // A mask without a sprite still answers, with a rectangle of no width at its node's position.
    SpriteMask* empty = f.scene.CreateNode("Empty")->AddComponent<SpriteMask>();
    empty->node().setLocalPosition({4, -1, 0});
    const platform::Rect none = empty->bounds();
    EXPECT_FLOAT_EQ(none.x, 4);
    EXPECT_FLOAT_EQ(none.y, -1);
    EXPECT_FLOAT_EQ(none.width, 0);
}

TEST(SpriteMask, TemplatesBuildMasksAndMaskedRenderers) {
    NamedSprites sprites;
    sprites.sprites["cell"] = SolidSprite(kBlue);
    sprites.sprites["dim"] = SolidSprite(kRed);
    platform::scene::ComponentRegistry registry;
    platform::view::RegisterViewComponents(registry, &sprites);
    // Components name their sprites by key, and the keys are looked up in the set handed to the
    // registration above. The solid marker is fully opaque, so a cutoff of 0.6 still cuts its
    // whole square.
    const auto good = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Overlay",
        "children": [
          {"name": "Dim", "scale": [10, 10], "components": [
            {"type": "SpriteRenderer", "sprite": "dim", "maskInteraction": "VisibleOutsideMask"}]},
          {"name": "Marker", "position": [2, 2], "scale": [2, 2], "components": [{"type": "SpriteMask", "sprite": "cell", "alphaCutoff": 0.6}]}
        ]})"), registry, "overlay.json");
    ASSERT_TRUE(good.ok()) << good.Describe();
    ViewFixture f;
    f.AddSprite("Field", kGreen)->node().setLocalScale({10, 10, 1});
    platform::scene::TemplateRegistry templates(registry);
    Node* overlay = templates.Instantiate(*good.value, f.scene);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Find("Dim")->GetComponent<SpriteRenderer>()->maskInteraction(),
              MaskInteraction::VisibleOutsideMask);
    EXPECT_FLOAT_EQ(overlay->Find("Marker")->GetComponent<SpriteMask>()->alphaCutoff(), 0.6f);
    f.Frame();
    EXPECT_COLOUR(f.At(2, 2), kGreen);
    EXPECT_COLOUR(f.At(-2, -2), kRed);

    // Four children carry one mistake each: an unknown interaction, no sprite, an unknown sprite
    // name and a cutoff of 2. One parse has to report them all, not stop at the first.
    const auto bad = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Broken",
        "children": [
          {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "dim", "maskInteraction": "Outside"}]},
          {"name": "B", "components": [{"type": "SpriteMask"}]},
          {"name": "C", "components": [{"type": "SpriteMask", "sprite": "nothing"}]},
          {"name": "D", "components": [{"type": "SpriteMask", "sprite": "cell", "alphaCutoff": 2}]}
        ]})"), registry, "broken.json");
    EXPECT_FALSE(bad.ok());
    const std::string problems = bad.Describe();
    for (const char* expected : {"maskInteraction", "needs a sprite", "nothing", "alphaCutoff"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << " missing from:\n" << problems;
}

} // namespace
} // namespace viewtest
