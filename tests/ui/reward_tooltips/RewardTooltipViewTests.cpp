/*
 * Opens the reward tooltip on an off-screen phone screen and checks its place, its look and its
 * end. The scene comes from three JSON templates in the code: a canvas with a backdrop, an info
 * button, and the tooltip itself. Screen builds the canvas and button once; Open then spawns a
 * tooltip and hands it a parent, a target, a reward and a description. Tests advance time by
 * stepping the frame loop and read positions, pixels or destroy events afterwards. The expected
 * numbers depend on the sizes and offsets in the templates, so the two have to change together.
 */
#include "ui/reward_tooltips/RewardTooltipComponents.h"
#include "ui/reward_tooltips/RewardTooltipView.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace Orchardy::Scripts;
using platform::render::Rgba8;
namespace fs = std::filesystem;

// The reference resolution equals the size of the test screen, so one canvas unit is one pixel and
// template sizes can be compared with pixel counts directly. The full-size backdrop also serves as
// the tooltip's parent transform.
const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 0.5}],
  "children": [{"name": "Backdrop", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#8DBF6A"}]}]})";

// An info button on the screen's left edge, in the upper half.
const char* kButton = R"({"name": "Info", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [-440, 420],
     "sizeDelta": [160, 160]},
    {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced"}]})";

// The bubble: night green with a cream line; arrows as small squares on its edges.
const char* kTooltip = R"({"name": "RewardTooltip", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "CanvasGroup"},
    {"type": "RewardTooltipView", "content": "Content", "topArrow": "Content/TopArrow",
     "bottomArrow": "Content/BottomArrow", "closeButton": "Content/Close", "descriptionText": "Content/Description",
     "reward": "Content/Reward", "openDuration": 4}],
  "children": [{"name": "Content", "components": [
      {"type": "RectTransform", "sizeDelta": [520, 240]}, {"type": "Image", "color": "#2E4A36"}],
    "children": [
      {"name": "TopArrow", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, 14],
         "sizeDelta": [32, 28]}, {"type": "Image", "color": "#2E4A36"}]},
      {"name": "BottomArrow", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, -14],
         "sizeDelta": [32, 28]}, {"type": "Image", "color": "#2E4A36"}]},
      {"name": "Reward", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [110, -70],
         "sizeDelta": [180, 100]}],
        "children": [
          {"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [90, 90]}, {"type": "Image"}]},
          {"name": "Count", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "", "fontSize": 44, "alignment": "MiddleCenter", "color": "#FFF4DC"}]}]},
      {"name": "Description", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "anchoredPosition": [0, 70],
         "sizeDelta": [-40, 90]},
        {"type": "Text", "text": "", "fontSize": 40, "alignment": "MiddleCenter", "color": "#FFF4DC"}]},
      {"name": "Close", "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-36, -36],
         "sizeDelta": [56, 56]}, {"type": "Image", "sprite": "kit_close"}, {"type": "Button"}]}]}]})";

// Compares channel by channel and ignores alpha. 0x2E4A36 splits into 46, 74 and 54, so with a
// tolerance of 20 a red value from 26 to 66 passes. The casts to int keep the differences signed;
// unsigned ones would wrap below zero.
bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// World coordinates with y growing upwards, so top is the larger value.
struct Box {
    float left, bottom, right, top;
};

// Corner 0 is the bottom left and corner 2 the top right. Two opposite corners describe the box as
// long as the node is not rotated.
Box BoundsOf(const platform::scene::Node& node) {
    platform::Vector3 c[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// A 1080 x 1920 phone screen drawn off-screen with the kit and the shipped fonts.
struct Screen {
    // Member order matters in this struct: the size comes before the device made from it, the loop
    // before everything that runs on it, and the component registry before the templates that
    // refer to it.
    int width = 1080, height = 1920;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas kit;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{width, height};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    platform::scene::Node* canvas = nullptr;
    platform::scene::Node* button = nullptr;

    Screen() {
        platform::FrameLoop::SetCurrent(&loop);
        ui.MakeCurrent();
        ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        // The button and tooltip templates name kit sprites, so the atlas is loaded and handed to
        // the interface before anything is spawned. The same goes for the component types
        // registered below.
        EXPECT_TRUE(kit.Load(testsupport::SourceDir() / "assets" / "ui" / "kit" / "KitSpriteAtlas.json", textures, 1));
        ui.SetSprites(&kit);
        sceneRenderer.SetUi(&ui);
        platform::ui::RegisterUiComponents(components);
        Core::RegisterRewardTooltipComponents(components);
        canvas = Spawn("Canvas", kCanvas);
        button = Spawn("Info", kButton);
        // The button's position is given relative to the middle of its parent, so it needs the
        // canvas above it. A frame then runs before a test opens a tooltip.
        button->SetParent(canvas, false);
        loop.Step(1);
    }

    // Malformed JSON throws from the parser. A template that parses but cannot be loaded is
    // recorded as a test failure with its description and gives null.
    platform::scene::Node* Spawn(const std::string& key, const char* json) {
        const auto loaded = templates.Load(key, nlohmann::json::parse(json));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }
    // Spawns a new tooltip on each call and fills it through Setup. The node is not put under the
    // canvas here; the backdrop is only passed along as the parent transform.
    Core::RewardTooltipView* Open(const std::string& description, bool withTarget = true) {
        platform::scene::Node* node = Spawn("RewardTooltip", kTooltip);
        auto* view = node->GetComponent<Core::RewardTooltipView>();
        Core::RewardTooltipData data;
        data.parentTransform = canvas->Find("Backdrop")->GetComponent<platform::ui::RectTransform>();
        // Null stands for a tooltip without a button to point at, which the last test uses.
        data.targetTransform = withTarget ? button->GetComponent<platform::ui::RectTransform>() : nullptr;
        data.rewardData = Rewards::PendingRewardData::Gem(25);
        data.description = description;
        view->Setup(data);
        return view;
    }
    // World y counts from the bottom while the device's rows count from the top. On this screen y
    // = 0 reads row 1919 and y = 1919 reads row 0.
    Rgba8 At(float x, float y) const { return device.ReadPixel(static_cast<int>(x), height - 1 - static_cast<int>(y)); }
    // Counts pixels near a colour inside the box, whose edges are cut to whole pixels, with the
    // right and top edges left out. Positions off the screen are skipped before At is called, so a
    // box that sticks out counts its visible part.
    int Count(const Box& b, uint32_t rgb, int tolerance = 20) const {
        int n = 0;
        for (int y = static_cast<int>(b.bottom); y < static_cast<int>(b.top); ++y)
            for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
};

fs::path ShotPath(const std::string& name) {
    const auto dir = fs::temp_directory_path() / "fennwick-screens";
    // Accepts a directory that already exists, so repeated runs can share it.
    fs::create_directories(dir);
    return dir / name;
}

TEST(RewardTooltipView, PopsInBesideItsButtonWithTheRewardAndItsLine) {
    Screen s;
    Core::RewardTooltipView* view = s.Open("Spend on anything");
    platform::scene::Node* content = view->node().Find("Content");
    // One frame is enough to be in the opening and too short to end it; the fifteen after it,
    // about a quarter of a second, have to finish it.
    s.loop.Step(1);
    EXPECT_TRUE(view->isOpening());
    s.loop.Step(15);
    EXPECT_FALSE(view->isOpening());
    ASSERT_TRUE(s.presenter.Capture(ShotPath("reward_tooltip_beside_button_1080x1920.png")));

    // Measured after the opening has ended, because the animation must not influence the resting
    // place. With centred pivots the button spans x 20 to 180 and y 1300 to 1460, so the bubble's
    // top belongs at 1292.
    const Box bubble = BoundsOf(*content), face = BoundsOf(*s.button);
    EXPECT_TRUE(view->isBelowTarget()) << "a button in the upper half gets the bubble below it";
    EXPECT_NEAR(bubble.top, face.bottom - 8, 0.5f) << "8 units under the button";
    // Centred on the button at x = 100, a bubble 520 wide would reach from -160 to 360. It is
    // moved right to span 12 to 532 instead.
    EXPECT_NEAR(bubble.left, 12, 0.5f) << "12 units in from the screen's left edge";
    // Half of the 124800 pixels is the limit, since the icon, the texts and the close button cover
    // part of the green.
    EXPECT_GT(s.Count(bubble, 0x2E4A36), 520 * 240 / 2) << "the bubble is drawn";
    // The wider tolerance also lets in letter edges that are blended with the green behind them.
    EXPECT_GT(s.Count(bubble, 0xFFF4DC, 40), 300) << "its texts are legible";

    const Box arrow = BoundsOf(*content->Find("TopArrow"));
    EXPECT_TRUE(content->Find("TopArrow")->activeSelf());
    EXPECT_FALSE(content->Find("BottomArrow")->activeSelf());
    // The bubble was pushed inwards and its middle is now at 272, so the arrow has to leave that
    // middle and move back to x = 100.
    EXPECT_NEAR((arrow.left + arrow.right) / 2, (face.left + face.right) / 2, 0.5f) << "the arrow points at the button";
    EXPECT_GT(s.Count(arrow, 0x2E4A36), 200) << "the arrow is drawn";

    EXPECT_EQ(content->Find("Description")->GetComponent<platform::ui::Text>()->text(), "Spend on anything");
    EXPECT_EQ(content->Find("Reward/Count")->GetComponent<platform::ui::Text>()->text(), "x25");
}

TEST(RewardTooltipView, ClosesAfterItsOpenDurationOrOnItsCloseButtonAndDestroysItself) {
    for (const bool byHand : {false, true}) {
        SCOPED_TRACE(byHand ? "close button" : "auto-hide");
        // A screen of its own for each way of closing, so that no time or tooltip carries over.
        Screen s;
        Core::RewardTooltipView* view = s.Open("");
        // The tooltip destroys itself during the test. This handle then reads as null, whereas the
        // plain view pointer must not be used any more.
        platform::scene::Ref<platform::scene::Node> tooltip(&view->node());
        int destroyedEvents = 0;
        // The subscription is held in a variable for the whole pass, and the counter it writes to
        // is declared before it and so outlives it.
        auto subscription = view->OnTooltipDestroyed().Subscribe([&](rx::Unit) { ++destroyedEvents; });
        // Half a second, enough for the opening to be over before the close button is clicked.
        s.loop.Step(30);
        if (byHand) {
            platform::ui::PointerEventData click;
            tooltip->Find("Content/Close")->GetComponent<platform::ui::Button>()->OnPointerClick(click);
            // Twelve frames are 0.2 s, a little more than the closing animation takes.
            s.loop.Step(12);
            EXPECT_EQ(destroyedEvents, 1) << "0.15 s of shrinking, then gone";
        } else {
            s.loop.Step(55, 0.05f);  // 0.5 + 2.75 s: coarse steps keep the screen cheap
            EXPECT_TRUE(tooltip.get() && tooltip->activeSelf()) << "still open before 4 s";
            EXPECT_EQ(destroyedEvents, 0);
            // Brings the total to 0.5 + 2.75 + 1 = 4.25 s, past the template's open duration of 4
            // with some time left for the closing animation.
            s.loop.Step(20, 0.05f);
            EXPECT_EQ(destroyedEvents, 1);
        }
        s.loop.Step(100, 0.05f);  // the pending auto-hide finds nothing
        EXPECT_EQ(tooltip.get(), nullptr);
        // Closed by hand, the tooltip went at about 0.7 s, and the five seconds above run well
        // past the auto-hide time. The count must still be one, as a second close would raise the
        // event again.
        EXPECT_EQ(destroyedEvents, 1);
    }
}

TEST(RewardTooltipView, WithoutATargetItStaysHidden) {
    Screen s;
    Core::RewardTooltipView* view = s.Open("Spend on anything", false);
    // Gives a late opening half a second to show itself.
    s.loop.Step(30);
    EXPECT_FALSE(view->node().activeSelf());
    // The template's empty text is still there, so without a target Setup does not fill in the
    // description either.
    EXPECT_EQ(view->node().Find("Content/Description")->GetComponent<platform::ui::Text>()->text(), "");
}

} // namespace
