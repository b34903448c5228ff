/*
 * Draws world sprites and UI canvases together into a 100 x 100 pixel device and checks the
 * pixels, taps and draw counters that result. The fixture joins a UI system to the scene renderer;
 * a canvas then goes either into a camera's pass, sorted with that camera's world items, or into
 * the overlays' pass on top. Tests change nodes or components, call Frame and then look at the
 * result. Two long tests compare frames drawn by changes with a redraw that starts from nothing.
 * The last test checks sprite renderers and cameras built from JSON.
 */
#include "ViewFixture.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextStyleSheet.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastResult.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace viewtest {
namespace {

namespace ui = platform::ui;

// Adds a UI system to the view fixture. It runs on the base fixture's loop, which exists by then
// because bases are built before members. Frame therefore advances the UI along with the scene.
struct UiViewFixture : ViewFixture {
    ui::UiSystem uiSystem{loop};

    UiViewFixture() {
        uiSystem.MakeCurrent();
        // The screen size equals the device's, so one canvas pixel is one device pixel and the
        // sizes below can be read straight off as pixel ranges.
        uiSystem.SetScreenSize({100, 100});
        sceneRenderer.SetUi(&uiSystem);
    }

    // A canvas whose one image covers the middle 40 x 40 pixels.
    ui::Canvas* AddCanvas(const std::string& name, Rgba8 colour) {
        Node* root = scene.CreateNode(name);
        root->AddComponent<ui::RectTransform>();
        auto* canvas = root->AddComponent<ui::Canvas>();
        // With its default anchors the box sits in the middle of the canvas, so 40 pixels run from
        // 30 to 69 both ways. Tests find it again by the name "Box" to resize or move it.
        Node* box = root->CreateChild("Box");
        auto* rect = box->AddComponent<ui::RectTransform>();
        rect->setSizeDelta({40, 40});
        // No sprite is set, so the image is a flat rectangle in its colour. Alpha is not passed
        // on.
        box->AddComponent<ui::Image>()->setColor(Color::FromRgba8(colour.r, colour.g, colour.b));
        return canvas;
    }

    // The same scenes drawn whole onto `into` by a renderer of their own, every
    // canvas walked afresh: what a frame drawn by changes must equal.
    void DrawFresh(platform::render::SoftwareDevice& into) {
        // This renderer and the one below live for a single call, so nothing from an earlier frame
        // can help them. They read the same scenes and UI system without stepping the loop: what
        // is compared is the state the last Frame left behind.
        platform::view::SceneRenderer fresh(scenes);
        fresh.background = sceneRenderer.background;
        fresh.SetUi(&uiSystem);
        platform::render::Renderer whole(into);
        // The UI system is shared, so its kept canvases would otherwise be reused here and a stale
        // one would appear in both pictures. Keeping is switched on again straight after the
        // drawing, so that the next ordinary frame goes on from changes.
        uiSystem.SetKeepsStillCanvases(false);
        fresh.Render(whole, into);
        uiSystem.SetKeepsStillCanvases(true);
    }
};

// Row by row from the top, 10,000 entries. The size is fixed, so the device has to be 100 x 100.
std::vector<Rgba8> PixelsOf(const platform::render::SoftwareDevice& device) {
    std::vector<Rgba8> all;
    for (int row = 0; row < 100; ++row)
        for (int x = 0; x < 100; ++x) all.push_back(device.ReadPixel(x, row));
    return all;
}

// Pixels whose colour differs (alpha aside).
int Differing(const std::vector<Rgba8>& a, const std::vector<Rgba8>& b) {
    int differ = 0;
    // Each pixel counts once however many of its channels differ, and there is no tolerance. The
    // loop runs over the first list, so the second must be at least as long.
    for (size_t i = 0; i < a.size(); ++i) differ += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b;
    return differ;
}

TEST(SceneRendererUi, OverlayCanvasesDrawOverEveryWorldItemInSortingOrder) {
    UiViewFixture f;
    auto* sprite = f.AddSprite("World", kRed);
    // The very high sorting layer shows that the sorting keys of world items do not count against
    // overlays.
    sprite->setSortingLayer(1000);
    auto* front = f.AddCanvas("Front", kBlue);
    front->setSortingOrder(5);
    f.AddCanvas("Back", kGreen);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    // Outside the boxes the world still shows.
    EXPECT_COLOUR(f.device.ReadPixel(50, 95), kGrey);
    EXPECT_GT(f.sceneRenderer.LastStats().overlayItems, 0);

    // Both boxes cover the centre, so the order alone decides which one is seen. Going from 5 to
    // -5 moves Front from above Back's default order to below it.
    front->setSortingOrder(-5);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGreen);
}

TEST(SceneRendererUi, CameraCanvasSortsWithThatCamerasWorldItems) {
    UiViewFixture f;
    auto* below = f.AddSprite("Below", kRed);
    below->setSortingLayer(0);
    ui::Canvas* canvas = f.AddCanvas("CameraCanvas", kGreen);
    canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(&f.camera->camera());
    // The keys run 0, 1, 2 from the lower sprite through the canvas to the upper sprite, so the
    // canvas has to be slotted between two world items and not put before or after them all.
    canvas->setSortingLayer(1);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGreen);

    auto* above = f.AddSprite("Above", kBlue);
    above->setSortingLayer(2);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    // The canvas still covers what the small sprite leaves: pixels 30..70 across.
    EXPECT_COLOUR(f.device.ReadPixel(35, 50), kGreen);
}

// Pans its node one world unit right every Update, as a field camera
// following a drag does.
struct Panner final : platform::scene::Component {
    void Update() override {
        // One unit is 10 pixels in these tests, so every frame shifts the world by ten. The
        // position is read back and increased, so the steps add up: x is 1, 2, 3 after three
        // frames.
        const platform::Vector3 p = node().localPosition();
        node().setLocalPosition({p.x + 1, p.y, p.z});
    }
};

// The canvas is placed for the camera in the same frame the camera moved,
// so on screen the box never slips while the world scrolls under it.
TEST(SceneRendererUi, ACanvasSeenThroughAPanningCameraMovesWithItEveryFrame) {
    UiViewFixture f;
    // At height 3.5 the landmark sits around row 50 - 35 = 15, above the box's rows 30 to 69, so
    // the two never cover each other.
    f.AddSprite("Landmark", kRed, {0, 3.5f, 0});
    ui::Canvas* canvas = f.AddCanvas("Hud", kGreen);
    canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(&f.camera->camera());
    f.camera->node().AddComponent<Panner>();
    for (int frame = 1; frame <= 3; ++frame) {
        f.Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_FLOAT_EQ(f.camera->node().position().x, static_cast<float>(frame));
        EXPECT_FLOAT_EQ(canvas->node().position().x, static_cast<float>(frame));
        // The 40-pixel box stays on pixels 30..69 of the row through the middle...
        EXPECT_COLOUR(f.device.ReadPixel(31, 50), kGreen);
        // A canvas placed for the camera's previous position would show ten pixels too far left,
        // from 20 to 59. Pixel 68 would then be grey and pixel 28 green, so these samples catch a
        // lag of a single frame.
        EXPECT_COLOUR(f.device.ReadPixel(68, 50), kGreen);
        EXPECT_COLOUR(f.device.ReadPixel(28, 50), kGrey);
        EXPECT_COLOUR(f.device.ReadPixel(71, 50), kGrey);
        // ...while the red unit square above it in the world scrolls left by ten pixels a frame.
        EXPECT_COLOUR(f.device.ReadPixel(50 - 10 * frame, 15), kRed);
        // The landmark is ten pixels wide, so after a ten-pixel step its former centre is
        // background again. In frame 1 that means red at 40 and grey at 50.
        EXPECT_COLOUR(f.device.ReadPixel(50 - 10 * (frame - 1), 15), kGrey);
    }
}

// A world-space canvas: a 4 x 4 unit box at world (2, 0), placed and sized
// by the game rather than by the screen.
struct WorldCanvasFixture : UiViewFixture {
    ui::Canvas* canvas = nullptr;
    Node* box = nullptr;

    WorldCanvasFixture() {
        canvas = AddCanvas("Badge", kGreen);
        canvas->setRenderMode(ui::RenderMode::WorldSpace);
        canvas->setWorldCamera(&camera->camera());
        Node& root = canvas->node();
        // The root's 40 canvas pixels at a scale of 0.1 give 4 world units, and the box of the
        // same size fills it. Around x = 2 that is 0 to 4 in the world, or pixels 50 to 89 through
        // the unmoved camera.
        root.GetComponent<ui::RectTransform>()->setSizeDelta({40, 40});
        root.setLocalScale({0.1f, 0.1f, 1});
        root.setLocalPosition({2, 0, 0});
        box = root.Find("Box");
    }

    // Gives the node that would take a tap at this point, the first in the list of hits, or null
    // when nothing is hit. Points count from the bottom-left, whereas ReadPixel's rows count from
    // the top; on the middle row used here the two agree.
    Node* HitAt(platform::Vector2 screen) {
        std::vector<ui::RaycastResult> hits;
        uiSystem.RaycastAll(screen, hits);
        return hits.empty() ? nullptr : hits.front().node;
    }
};

TEST(SceneRendererUi, AWorldSpaceCanvasSortsWithTheWorldAndStaysWhereItWasPut) {
    WorldCanvasFixture f;
    auto* below = f.AddSprite("Below", kRed, {2, 0, 0});
    below->setSortingLayer(0);
    f.canvas->setSortingLayer(1);
    f.Frame();
    EXPECT_COLOUR(f.At(2, 0), kGreen) << "over the world item with the lower key";
    // At x = 0.5 the canvas is there but the sprite, which covers 1.5 to 2.5, is not. This point
    // must stay green whichever of the two is on top, while x = 2 shows who wins.
    EXPECT_COLOUR(f.At(0.5f, 0), kGreen);
    EXPECT_COLOUR(f.At(-0.5f, 0), kGrey) << "the canvas is 4 units wide, not the screen";
    EXPECT_EQ(f.canvas->node().position(), platform::Vector3(2, 0, 0)) << "layout leaves it where the game put it";

    below->setSortingLayer(2);
    f.Frame();
    EXPECT_COLOUR(f.At(2, 0), kRed) << "under the world item with the higher key";
    EXPECT_COLOUR(f.At(0.5f, 0), kGreen);
    EXPECT_EQ(f.sceneRenderer.LastStats().overlayItems, 0) << "not drawn again as an overlay";

    // Panning the camera two units right moves the canvas two units (20 pixels) left on screen.
    f.camera->node().setLocalPosition({2, 0, 0});
    f.Frame();
    // The canvas now runs from pixel 30 to 69, so 35 is inside it and 25 is outside.
    EXPECT_COLOUR(f.device.ReadPixel(50 - 15, 50), kGreen);
    EXPECT_COLOUR(f.device.ReadPixel(50 - 25, 50), kGrey);
}

TEST(SceneRendererUi, AWorldSpaceCanvasIsHitThroughItsCameraOrNotAtAll) {
    WorldCanvasFixture f;
    f.Frame();
    // World (2, 0) is pixel (70, 50) from the bottom-left through the unmoved camera.
    EXPECT_EQ(f.HitAt({70, 50}), f.box);
    // Pixel 88 is world x = 3.8, inside the right edge at 4. Pixels 95 and 45 are x = 4.5 and x =
    // -0.5, just past either end.
    EXPECT_EQ(f.HitAt({88, 50}), f.box) << "it reaches 4 units right of the origin";
    EXPECT_EQ(f.HitAt({95, 50}), nullptr) << "right of the 4-unit box";
    EXPECT_EQ(f.HitAt({45, 50}), nullptr) << "left of it";

    f.camera->node().setLocalPosition({2, 0, 0});
    f.Frame();
    EXPECT_EQ(f.HitAt({50, 50}), f.box) << "the camera now looks at it";
    // With the camera at x = 2 the box's right edge has come to pixel 70. Pixel 75 was inside it
    // before the pan, so a hit there would mean the old camera position was still in use.
    EXPECT_EQ(f.HitAt({75, 50}), nullptr);

    // A world-space canvas with no camera has no way onto the screen, so it must drop out of the
    // picture and out of the taps together.
    f.canvas->setWorldCamera(nullptr);
    f.Frame();
    EXPECT_EQ(f.HitAt({50, 50}), nullptr) << "without its camera it is nowhere on screen";
    EXPECT_COLOUR(f.device.ReadPixel(50, 50), kGrey);
}

// A world canvas lifted into the overlays' pass stays where its camera shows
// it, and the sorting keys alone decide between it and an overlay's
// full-screen blocker, for the pixels and for the taps alike.
TEST(SceneRendererUi, AWorldSpaceCanvasInTheOverlaysPassSortsWithTheOverlaysWhereItsCameraShowsIt) {
    WorldCanvasFixture f;
    ui::Canvas* blocker = f.AddCanvas("Blocker", kBlue);
    // The blocker has a high order but keeps its default sorting layer. The layer is compared
    // first, so a canvas lifted to layer 1 beats it despite the order of 100, and one on layer -1
    // loses.
    blocker->setSortingOrder(100);
    Node* dim = blocker->node().Find("Box");
    dim->GetComponent<ui::RectTransform>()->setSizeDelta({100, 100});
    f.canvas->setSortingLayer(1);
    f.Frame();
    // The canvas's own layer 1 does not help while it is in its camera's pass.
    EXPECT_EQ(f.HitAt({70, 50}), dim) << "overlays take the tap before any camera's canvas";
    EXPECT_COLOUR(f.device.ReadPixel(70, 50), kBlue);

    struct Case {
        const char* what;
        int canvasLayer;
        bool lifted;
        Node* hitOnBox;
        Rgba8 onBox;
    } cases[] = {
        {"lifted above the blocker's sorting", 1, true, f.box, kGreen},
        {"lifted but sorted under the blocker", -1, true, dim, kBlue},
        {"put back into its camera's pass", 1, false, dim, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is kept from case to case, so both the layer and the pass are set each time.
        // The third case has the same layer as the first and shows that taking the canvas out of
        // the overlays' pass undoes the lift.
        f.canvas->setSortingLayer(c.canvasLayer);
        f.canvas->setOverlayPass(c.lifted);
        f.Frame();
        EXPECT_EQ(f.HitAt({70, 50}), c.hitOnBox);
        EXPECT_EQ(f.HitAt({88, 50}), c.hitOnBox) << "it still reaches 4 units right of the origin";
        // Pixel 95 lies beside the canvas box but under the full-screen blocker. A lifted canvas
        // must not be stretched to the screen, or it would take this tap.
        EXPECT_EQ(f.HitAt({95, 50}), dim) << "beside the box the blocker holds";
        EXPECT_COLOUR(f.device.ReadPixel(70, 50), c.onBox);
        EXPECT_COLOUR(f.device.ReadPixel(88, 50), c.onBox);
        EXPECT_COLOUR(f.device.ReadPixel(95, 50), kBlue);
    }

    // It follows its camera in the overlays' pass too.
    f.canvas->setOverlayPass(true);
    f.camera->node().setLocalPosition({2, 0, 0});
    f.Frame();
    EXPECT_EQ(f.HitAt({50, 50}), f.box);
    EXPECT_COLOUR(f.device.ReadPixel(50 - 15, 50), kGreen);
    EXPECT_COLOUR(f.device.ReadPixel(50 + 25, 50), kBlue);

    f.canvas->setWorldCamera(nullptr);
    f.Frame();
    // The tap falls through to the blocker and not to nothing, as it covers the whole screen.
    EXPECT_EQ(f.HitAt({50, 50}), dim) << "without its camera it is nowhere, lifted or not";
}

// A world item that counts how often the renderer asks for it.
struct CountingDrawable final : platform::view::Drawable {
    // Goes up by one for each request, so it tells how often the world was collected and not how
    // often it was shown.
    int submits = 0;
    void Submit(platform::render::DrawList& list) override {
        ++submits;
        list.AddRect(node().worldMatrix(), {-0.5f, -0.5f, 1, 1}, Color::FromRgba8(kRed.r, kRed.g, kRed.b));
    }
};

// However many cameras show canvases, the world is collected once a frame
// and every one of them still draws it under its canvases.
TEST(SceneRendererUi, TheWorldIsCollectedOncePerFrameForEveryCameraWithCanvases) {
    UiViewFixture f;
    auto* counter = f.scene.CreateNode("Counter")->AddComponent<CountingDrawable>();
    // Each camera gets half the screen, 50 x 100 pixels. With the same vertical size both still
    // show 10 pixels a unit, which puts the world's origin at pixel 25 on the left and at 75 on
    // the right.
    f.camera->camera().viewport = {0, 0, 0.5f, 1};
    auto* right = f.scene.CreateNode("Right")->AddComponent<platform::view::Camera>();
    right->camera().viewport = {0.5f, 0, 0.5f, 1};
    right->camera().orthographicSize = 5;
    for (platform::view::Camera* camera : {f.camera, right}) {
        ui::Canvas* canvas = f.AddCanvas("Hud", kGreen);
        canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
        canvas->setWorldCamera(&camera->camera());
        canvas->node().Find("Box")->GetComponent<ui::RectTransform>()->setSizeDelta({4, 4});
    }
    f.Frame();
    // There are two cameras with a canvas each, so collecting once per camera would give 2 here.
    // The second frame adds exactly one more, though nothing has changed.
    EXPECT_EQ(counter->submits, 1);
    f.Frame();
    EXPECT_EQ(counter->submits, 2);
    // Each half shows the red unit square at its centre, under a box of its canvas.
    for (int x : {25, 75}) {
        // Around the centre the canvas box covers about 4 pixels and the counted square 10. So +0
        // hits the box, +3 the square beside it and +12 the background.
        EXPECT_COLOUR(f.device.ReadPixel(x, 50), kGreen) << x;
        EXPECT_COLOUR(f.device.ReadPixel(x + 3, 50), kRed) << x;
        EXPECT_COLOUR(f.device.ReadPixel(x + 12, 50), kGrey) << x;
    }
}

// Frames drawn by changes, with the frame's lists handed to the renderer
// rather than copied, show what a renderer of their own drawing every item
// afresh shows, whatever changed since the last frame: two cameras over one
// world (the later one with a canvas of its own), a canvas on the earlier
// one, and an overlay canvas.
TEST(SceneRendererUi, FramesDrawnByChangesMatchAFreshFullRedrawAfterEachChange) {
    UiViewFixture f;
    f.camera->camera().viewport = {0, 0, 0.5f, 1};
    auto* right = f.scene.CreateNode("Right")->AddComponent<platform::view::Camera>();
    right->camera().viewport = {0.5f, 0, 0.5f, 1};
    right->camera().orthographicSize = 5;
    // The higher depth makes the right camera the later one to draw.
    right->camera().depth = 1;
    auto* a = f.AddSprite("A", kRed, {0.5f, 0.5f, 0});
    auto* b = f.AddSprite("B", kBlue, {-0.5f, -0.5f, 0});
    Node* holder = f.scene.CreateNode("Holder");
    holder->setLocalPosition({0, 2, 0});
    // Builds a canvas with a small 10 x 10 box, seen through the given camera. The boxes are then
    // moved away from the sprites and from each other, so that each can be checked by a pixel of
    // its own.
    const auto hud = [&](const std::string& name, Rgba8 colour, platform::view::Camera* camera) {
        ui::Canvas* canvas = f.AddCanvas(name, colour);
        if (camera) {
            canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
            canvas->setWorldCamera(&camera->camera());
        }
        auto* box = canvas->node().Find("Box")->GetComponent<ui::RectTransform>();
        box->setSizeDelta({10, 10});
        return canvas;
    };
    ui::Canvas* leftHud = hud("LeftHud", kGreen, f.camera);
    leftHud->node().Find("Box")->GetComponent<ui::RectTransform>()->setAnchoredPosition({-15, 30});
    ui::Canvas* rightHud = hud("RightHud", kGreen, right);
    rightHud->node().Find("Box")->GetComponent<ui::RectTransform>()->setAnchoredPosition({15, -30});
    ui::Canvas* overlay = f.AddCanvas("Overlay", {200, 200, 0, 255});
    auto* overlayBox = overlay->node().Find("Box")->GetComponent<ui::RectTransform>();
    overlayBox->setSizeDelta({10, 10});
    // From the screen's centre, 40 left and 40 down is pixel (10, 90). The camera canvases count
    // from the centre of their own half instead: 25 - 15 and 50 - 30 give (10, 20) for the left
    // one.
    overlayBox->setAnchoredPosition({-40, -40});
    auto* rightImage = rightHud->node().Find("Box")->GetComponent<ui::Image>();
    const platform::render::Sprite green = SolidSprite(kGreen);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each is applied to the scene as the ones before it left it, so their
    // order matters. A sprite has to be disabled before enabling it says anything, and
    // deactivating the holder hides a sprite that was moved under it earlier.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a sprite moved", [&] { a->node().setLocalPosition({1.5f, 0.5f, 0}); }},
        {"a sprite tinted", [&] { a->setColor(Color::FromRgba8(128, 255, 255)); }},
        {"a sprite disabled", [&] { b->setEnabled(false); }},
        {"a sprite enabled again", [&] { b->setEnabled(true); }},
        {"a sprite moved to a parent elsewhere", [&] { a->node().SetParent(holder, false); }},
        {"a sprite's picture swapped", [&] { b->setSprite(green); }},
        {"a sprite put behind another by depth", [&] { b->node().setLocalPosition({1, 1, 3}); }},
        {"a sprite brought in front by depth", [&] { b->node().setLocalPosition({1, 1, -3}); }},
        {"a node deactivated", [&] { holder->SetActive(false); }},
        {"a canvas image recoloured", [&] { rightImage->setColor(Color::FromRgba8(255, 0, 255)); }},
        {"a canvas image disabled", [&] { rightImage->setEnabled(false); }},
        {"an overlay box moved", [&] { overlayBox->setAnchoredPosition({30, 30}); }},
        {"a canvas drawn under the world", [&] { leftHud->setSortingOrder(-10); }},
        {"a canvas turned off", [&] { leftHud->setEnabled(false); }},
    };

    platform::render::SoftwareDevice freshDevice{100, 100};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // The frame by changes comes first, as it steps the loop and brings the scene up to date.
        // The fresh redraw then shows that same state, and not a single pixel may differ.
        f.Frame();
        f.DrawFresh(freshDevice);
        EXPECT_EQ(Differing(PixelsOf(f.device), PixelsOf(freshDevice)), 0);
        // Two equal pictures could both be empty, so the first entry also checks known pixels. It
        // has to stay first, as the positions hold for the untouched scene. Sprite A at (0.5,
        // 0.5), for instance, covers pixels 25 to 34 across and rows 40 to 49 in the left half,
        // which includes (27, 47).
        if (std::string(change.what) == "nothing") {
            // Each camera shows the world, each canvas its box and the overlay its own.
            EXPECT_COLOUR(f.device.ReadPixel(27, 47), kRed);
            EXPECT_COLOUR(f.device.ReadPixel(77, 47), kRed);
            EXPECT_COLOUR(f.device.ReadPixel(22, 52), kBlue);
            EXPECT_COLOUR(f.device.ReadPixel(10, 20), kGreen);
            EXPECT_COLOUR(f.device.ReadPixel(90, 80), kGreen);
            EXPECT_COLOUR(f.device.ReadPixel(10, 90), (Rgba8{200, 200, 0, 255}));
        }
    }
}

// A graphic drawn from a value no change mark covers, as a skeleton's pose
// is: a kept canvas asks it for its items again every frame.
struct BarGraphic final : ui::Graphic {
    // Written directly by the test with no setter, so the canvas gets no notice. The new width can
    // reach the screen only because Populate is run again.
    float width = 10;
    void Populate(ui::GraphicDrawContext& context) override {
        // The rectangle starts at -20, the left edge of the 40-pixel rect the test gives it, and
        // grows to the right with the width.
        platform::render::DrawItem& item = context.list.AddRect(context.transform, {-20, -5, width, 10}, DrawColor(context));
        Stamp(item, context);
    }
};

// A canvas kept from the last frame because nothing in it changed shows, after
// each kind of change under it, what a fresh walk of every canvas shows:
// pictures, labels, raw images, groups, masks, layout groups, the nodes
// themselves, and a graphic drawn anew each frame under a mask.
TEST(SceneRendererUi, AKeptCanvasDrawsWhatAFreshWalkDrawsAfterEachKindOfChangeUnderIt) {
    UiViewFixture f;
    platform::text::FontLibrary fonts;
    // The label needs a font to show any text, so the library is filled and handed to the UI
    // system before the text is set up.
    fonts.RegisterDejaVu();
    f.uiSystem.SetFonts(&fonts);
    Node* root = f.scene.CreateNode("Kept");
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>();
    const auto place = [](Node& node, platform::Vector2 at, platform::Vector2 size) {
        auto* rect = node.AddComponent<ui::RectTransform>();
        rect->setSizeDelta(size);
        rect->setAnchoredPosition(at);
        return rect;
    };
    // Two colours a picture, so a part of it or a swap shows.
    const auto halves = [](Rgba8 left, Rgba8 right) {
        return platform::render::Sprite::FromTexture(Paint(10, 10, [=](int x, int) { return x < 5 ? left : right; }), 10);
    };
    const platform::render::Sprite redBlue = halves(kRed, kBlue), greenRed = halves(kGreen, kRed);

    Node* cardNode = root->CreateChild("Card");
    auto* cardRect = place(*cardNode, {-25, 25}, {40, 24});
    auto* card = cardNode->AddComponent<ui::Image>();
    card->setSprite(&redBlue);
    Node* fadedNode = root->CreateChild("Faded");
    // The faded square overlaps the lower right part of the card. Without the overlap, reordering
    // the siblings later would leave the picture as it was.
    place(*fadedNode, {-10, 15}, {20, 20});
    auto* group = fadedNode->AddComponent<ui::CanvasGroup>();
    fadedNode->AddComponent<ui::Image>()->setColor(Color::FromRgba8(kGreen.r, kGreen.g, kGreen.b));
    Node* labelNode = root->CreateChild("Label");
    place(*labelNode, {25, 30}, {40, 20});
    auto* label = labelNode->AddComponent<ui::Text>();
    label->setText("Hello there");
    label->setWrap(false);
    label->setFontSize(14);
    Node* photoNode = root->CreateChild("Photo");
    place(*photoNode, {-30, -25}, {20, 20});
    auto* photo = photoNode->AddComponent<ui::RawImage>();
    photo->texture = redBlue.texture;
    Node* windowNode = root->CreateChild("Window");
    // The window is as large as the bar's rect, but the bar fills just the leftmost 10 of its 40
    // pixels at first. The mask's padding of 8 therefore has something to cut into.
    place(*windowNode, {10, -10}, {40, 10});
    auto* mask = windowNode->AddComponent<ui::RectMask2D>();
    Node* barNode = windowNode->CreateChild("Bar");
    place(*barNode, {0, 0}, {40, 10});
    auto* bar = barNode->AddComponent<BarGraphic>();
    bar->setColor(Color::FromRgba8(200, 200, 0));
    Node* rowNode = root->CreateChild("Row");
    place(*rowNode, {20, -35}, {60, 12});
    auto* row = rowNode->AddComponent<ui::HorizontalLayoutGroup>();
    for (const char* name : {"One", "Two"}) {
        Node* cell = rowNode->CreateChild(name);
        cell->AddComponent<ui::RectTransform>();
        // The row takes its cells' widths from here. With 10 pixels each in a row of 60 there is
        // room left for the later spacing of 12 to move a cell.
        cell->AddComponent<ui::LayoutElement>()->setPreferredWidth(10);
        cell->AddComponent<ui::Image>()->setColor(Color::FromRgba8(kBlue.r, kBlue.g, kBlue.b));
    }

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Changes add up here as well. Some go through setters and others write plain fields such as
    // type, uvRect, texture or alpha, and the kept canvas has to notice both kinds. The names
    // matter too: "nothing" and the prefix "a graphic drawn anew" select which checks are run
    // below.
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a picture recoloured", [&] { card->setColor(Color::FromRgba8(255, 255, 128)); }},
        {"a picture tinted", [&] { card->setTint(Color::FromRgba8(128, 255, 255)); }},
        {"a picture's sprite swapped", [&] { card->setSprite(&greenRed); }},
        {"a picture filled to a third", [&] {
             // A third of the card's 40 pixels is about 13. The picture has two colours, so
             // filling from the other side changes which colour is seen as well as where.
             card->type = ui::Image::Type::Filled;
             card->setFillAmount(0.33f);
         }},
        {"a picture filled from the other side", [&] { card->fillOrigin = platform::render::FillOrigin::Right; }},
        {"a picture kept to its aspect", [&] {
             // The type goes back to Simple first, so the whole picture is shown. The square
             // picture then takes 24 x 24 of the 40 x 24 rect.
             card->type = ui::Image::Type::Simple;
             card->preserveAspect = true;
         }},
        {"a label's text", [&] { label->setText("Hi"); }},
        {"a label aligned right", [&] {
             label->setAlignment(platform::text::HorizontalAlignment::Right, platform::text::VerticalAlignment::Middle);
         }},
        {"a label's outline", [&] {
             // The look is taken as a copy, changed and set as a whole, which keeps its other
             // settings.
             platform::text::LabelLook look = label->look();
             look.outlineWidth = 2;
             look.outlineColor = Color::FromRgba8(0, 0, 255);
             label->setLook(look);
         }},
        {"a label cut to its rect", [&] {
             label->setText("Hello there, everyone");
             label->overflow = ui::Text::Overflow::Truncate;
         }},
        {"a raw image's part", [&] { photo->uvRect = {0.5f, 0, 0.5f, 1}; }},
        {"a raw image's texture", [&] { photo->texture = greenRed.texture; }},
        {"a group faded", [&] { group->alpha = 0.5f; }},
        {"a mask's padding", [&] { mask->setPadding({8, 0, 0, 0}); }},
        {"a graphic drawn anew grown", [&] { bar->width = 30; }},
        {"a graphic drawn anew recoloured", [&] { bar->setColor(Color::FromRgba8(0, 200, 200)); }},
        {"a picture moved", [&] { cardRect->setAnchoredPosition({-20, 20}); }},
        {"a layout group's spacing", [&] { row->setSpacing(12); }},
        {"a node deactivated", [&] { fadedNode->SetActive(false); }},
        {"a node activated again", [&] { fadedNode->SetActive(true); }},
        {"siblings reordered", [&] { cardNode->SetAsLastSibling(); }},
        {"a node moved under another parent", [&] { photoNode->SetParent(fadedNode, false); }},
        {"a graphic disabled", [&] { label->setEnabled(false); }},
    };

    platform::render::SoftwareDevice freshDevice{100, 100};
    // The first entry demands that nothing is walked, so the canvas has to be drawn and kept
    // before the loop begins.
    f.Frame();
    f.Frame();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::vector<Rgba8> before = PixelsOf(f.device);
        // Both counters are taken before the change and compared after DrawFresh. The checks
        // therefore also need that redraw, made with keeping off, to leave the walked count alone.
        const uint64_t kept = f.uiSystem.keptCanvasSubmits(), walked = f.uiSystem.walkedCanvasSubmits();
        change.apply();
        f.Frame();
        f.DrawFresh(freshDevice);
        EXPECT_EQ(Differing(PixelsOf(f.device), PixelsOf(freshDevice)), 0);
        const std::string what = change.what;
        if (what == "nothing") {
            EXPECT_EQ(Differing(PixelsOf(f.device), before), 0);
            EXPECT_EQ(f.uiSystem.walkedCanvasSubmits(), walked) << "a still canvas is not walked";
            EXPECT_GT(f.uiSystem.keptCanvasSubmits(), kept);
        } else if (what.starts_with("a graphic drawn anew")) {
            // Both must hold together: the picture changes and yet the canvas is not walked. A
            // canvas walked again would draw the bar correctly too, so the pixels alone would not
            // show that it was kept.
            EXPECT_GT(Differing(PixelsOf(f.device), before), 0);
            EXPECT_EQ(f.uiSystem.walkedCanvasSubmits(), walked) << "the canvas stays kept around it";
        } else {
            // Without this, a change that alters no pixel would pass the comparison with the fresh
            // redraw without testing anything. A new entry must therefore be visible in the scene
            // as the earlier ones left it.
            EXPECT_GT(Differing(PixelsOf(f.device), before), 0) << "each change shows";
        }
    }
}

// Sprites by name for templates.
TEST(ViewComponents, TemplatesBuildSpriteRenderersAndCameras) {
    // The layer names are shared by the whole process and have to be defined before the parse,
    // which looks up "Items" by name. They are cleared again at the end, so that later tests do
    // not find them.
    platform::view::SortingLayers::Define({"Board", "Items"});
    NamedSprites sprites;
    sprites.sprites["apple"] = SolidSprite(kRed);
    platform::scene::ComponentRegistry registry;
    platform::view::RegisterViewComponents(registry, &sprites);

    const auto good = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Cell",
        "children": [
          {"name": "Item", "components": [{"type": "SpriteRenderer", "sprite": "apple", "sortingLayer": "Items",
                                           "sortingOrder": 4, "flipX": true, "materialParams": {"_Dissolve": 0.25}}]},
          {"name": "View", "components": [{"type": "Camera", "orthographicSize": 3, "depth": 2, "clearColor": "#102030"}]}
        ]})"), registry, "cell.json");
    ASSERT_TRUE(good.ok()) << good.Describe();

    ViewFixture f;
    platform::scene::TemplateRegistry templates(registry);
    Node* cell = templates.Instantiate(*good.value, f.scene);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->Find("Item")->GetComponent<platform::view::SpriteRenderer>();
    ASSERT_NE(item, nullptr);
    // Comparing the textures shows that the key "apple" led to the registered sprite itself and
    // not to a look-alike.
    EXPECT_EQ(item->sprite().texture, sprites.sprites["apple"].texture);
    EXPECT_EQ(item->sortingLayerName(), "Items");
    EXPECT_EQ(item->sortingOrder(), 4);
    EXPECT_TRUE(item->flipX());
    // The query passes 0 as its second argument, so reading 0.25 shows that the value came from
    // the template's _Dissolve entry.
    EXPECT_FLOAT_EQ(item->GetMaterialParam(platform::render::MaterialProperty::Dissolve(), 0), 0.25f);
    auto* view = cell->Find("View")->GetComponent<platform::view::Camera>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->camera().orthographicSize, 3);
    EXPECT_EQ(view->camera().depth, 2);
    // The clear colour is optional, and the test has to stop here if it is not set, before the
    // next line reads its red part, the 10 in "#102030".
    ASSERT_TRUE(view->camera().clearColor.has_value());
    EXPECT_EQ(view->camera().clearColor->R8(), 0x10);

    // Two components carry five mistakes: an unknown sprite, an undefined layer, text in place of
    // a number, a negative size and a viewport with three numbers. One parse must name them all,
    // and the loop looks for a telling word of each, not for exact messages.
    const auto bad = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Broken",
        "components": [
          {"type": "SpriteRenderer", "sprite": "pear", "sortingLayer": "Nowhere", "materialParams": {"_Dissolve": "half"}},
          {"type": "Camera", "orthographicSize": -1, "viewport": [0, 0, 1]}
        ]})"), registry, "broken.json");
    EXPECT_FALSE(bad.ok());
    const std::string problems = bad.Describe();
    for (const char* expected : {"sprite", "pear", "Nowhere", "_Dissolve", "orthographicSize", "viewport"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << " missing from:\n" << problems;
    platform::view::SortingLayers::Define({});
}

} // namespace
} // namespace viewtest
