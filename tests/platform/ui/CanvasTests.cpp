/*
 * Builds small interfaces in a fixture, submits them to a draw list or runs a frame, and checks
 * what comes out: draw order, tint, clip and scroll of the items, rects after layout, and clicks
 * that reach a button. Images are told apart by their red channel, so an expected order is simply
 * a list of numbers. The template tests build the same kinds of components from JSON and check
 * that bad settings are reported. Positions count from the parent's centre and the fixture's
 * screen is 800 x 600, which puts the canvas centre at (400, 300).
 */
#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using namespace uitest;
using platform::Color;
using platform::render::DrawList;

// Draw items in the order the renderer draws them, by their colour's red channel.
std::vector<float> DrawnReds(DrawList& list) {
    std::vector<float> reds;
    for (uint32_t i : list.SortedOrder()) reds.push_back(list.Items()[i].tint.r);
    return reds;
}

// Give images in one test different reds, or DrawnReds cannot tell them apart. With the default
// position and size, siblings lie exactly on top of each other, which does not matter to a test of
// order alone.
Image* Colored(Node* parent, const char* name, float red, Vector2 position = {}, Vector2 size = {100, 100}) {
    Image* image = UiFixture::Box(parent, name, position, size);
    image->setColor({red, 0, 0, 1});
    return image;
}

// The roots are kept between calls: each change below turns a canvas into a
// root or back, or reorders the roots, without touching the canvas itself or
// any node that carries the interface's bookkeeping.
TEST(Canvas, RootCanvasesFollowChangesFarAboveTheCanvases) {
    UiFixture f;
    Node* far = f.scene.CreateNode("Far");
    Node* middle = far->CreateChild("Middle");
    Node* holder = middle->CreateChild("Holder");
    holder->AddComponent<RectTransform>();
    auto* inner = holder->AddComponent<Canvas>();
    // Asks the system afresh at each call, so every check below sees the roots as they are after
    // the change just made.
    const auto roots = [&f] { return f.ui.RootCanvases(); };
    ASSERT_EQ(roots(), (std::vector<Canvas*>{f.canvas, inner}));

    // Only the grandparent of the inner canvas moves. The canvas below it still has to stop being
    // a root, because it now has an enabled canvas above it.
    middle->SetParent(f.canvasNode);
    EXPECT_EQ(roots(), std::vector<Canvas*>{f.canvas}) << "moved under the outer canvas by its grandparent";
    f.canvas->setEnabled(false);
    EXPECT_EQ(roots(), std::vector<Canvas*>{inner}) << "its parent canvas disabled";
    f.canvas->setEnabled(true);
    EXPECT_EQ(roots(), std::vector<Canvas*>{f.canvas});
    middle->SetParent(far);
    // No sorting order has changed yet, still the pair has swapped places since the first check:
    // among equal orders, the canvas switched on last comes last.
    EXPECT_EQ(roots(), (std::vector<Canvas*>{inner, f.canvas})) << "moved out again, after the re-enabled one";

    // An explicit sorting order outranks the order of enabling, so this turns the pair round
    // again.
    inner->setSortingOrder(1);
    EXPECT_EQ(roots(), (std::vector<Canvas*>{f.canvas, inner})) << "sorted after the outer canvas";
    far->SetActive(false);
    EXPECT_EQ(roots(), std::vector<Canvas*>{f.canvas}) << "a plain ancestor deactivated";
    far->SetActive(true);
    // Coming back puts the inner canvas last again, where its sorting order of 1 places it.
    EXPECT_EQ(roots(), (std::vector<Canvas*>{f.canvas, inner}));
}

TEST(Canvas, SubmitsInHierarchyOrderWithNestedSorting) {
    UiFixture f;
    Image* a = Colored(f.canvasNode, "A", 0.1f);
    Colored(&a->node(), "AChild", 0.2f);
    Image* b = Colored(f.canvasNode, "B", 0.3f);
    Image* top = Colored(f.canvasNode, "Top", 0.4f);
    // Top becomes the first sibling, so by hierarchy alone it would be drawn before A. If 0.4
    // still comes last, the nested canvas's sorting order must have put it there.
    top->node().SetAsFirstSibling();
    auto* nested = top->node().AddComponent<Canvas>();
    nested->setOverrideSorting(true);
    nested->setSortingOrder(2);
    Image* hidden = Colored(&b->node(), "Hidden", 0.9f);
    // The inactive image would show up as 0.9; its absence from the expected list is the check.
    hidden->node().SetActive(false);

    DrawList list;
    f.ui.Submit(list);
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(DrawnReds(list), expected) << "the nested canvas draws last despite coming first";

    // Top's image sits on the same node as the nested canvas, so switching that canvas off removes
    // 0.4 as well and does not hand the image back to the outer canvas.
    nested->setEnabled(false);
    list.Clear();
    f.ui.Submit(list);
    EXPECT_EQ(DrawnReds(list), (std::vector<float>{0.1f, 0.2f, 0.3f})) << "a disabled canvas hides its subtree";
}

TEST(Canvas, GroupsFadeAndMasksClip) {
    UiFixture f;
    // The child is centred 80 to the right of the panel and is 100 wide, so it runs from 30 to 130
    // while the panel ends at 50. Part of it therefore has to be cut by the mask.
    Image* panel = Colored(f.canvasNode, "Panel", 0.1f, {}, {100, 100});
    Image* inside = Colored(&panel->node(), "Inside", 0.2f, {80, 0}, {100, 20});
    auto* group = panel->node().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    panel->node().AddComponent<RectMask2D>();
    panel->setColor({0.1f, 0, 0, 0.8f});

    DrawList list;
    f.ui.Submit(list);
    ASSERT_EQ(list.Size(), 2u);
    // The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4 for the panel and 1 * 0.5 =
    // 0.5 for the child. The group fades the image on its own node as well as those below.
    EXPECT_FLOAT_EQ(list.Items()[0].tint.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Items()[1].tint.a, 0.5f);
    const auto& item = list.Items()[1];
    ASSERT_NE(item.clip, 0);
    // The clip is in screen pixels: the panel's 100 x 100 around (400, 300) starts at (350, 250).
    ExpectRect(list.ClipRect(item.clip), {350, 250, 100, 100}, "the panel's screen rect");

    // The new group keeps its default alpha of 1, so cutting off the parent's 0.5 leaves the child
    // at full strength.
    inside->node().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    list.Clear();
    f.ui.Submit(list);
    EXPECT_FLOAT_EQ(list.Items()[1].tint.a, 1) << "ignores the parent's fade";
}

// A scroll view's content and everything below it are drawn as one scrolled
// list: their items carry the list, whose origin is the content's and whose
// clip is the viewport's; the scroll view and its viewport are not in it,
// and a switched-off scroll view moves nothing.
TEST(Canvas, AScrollViewsContentIsDrawnAsOneScrolledList) {
    UiFixture f;
    Image* list = Colored(f.canvasNode, "List", 0.1f, {}, {200, 200});
    Image* viewport = Colored(&list->node(), "Viewport", 0.2f, {}, {180, 150});
    viewport->node().AddComponent<RectMask2D>();
    Image* content = Colored(&viewport->node(), "Content", 0.3f, {0, -20}, {180, 400});
    Colored(&content->node(), "Cell", 0.4f, {0, 30}, {160, 40});
    Colored(f.canvasNode, "After", 0.5f);
    auto* scroll = list->node().AddComponent<ScrollRect>();
    scroll->setContent(content->node().GetComponent<RectTransform>());
    scroll->setViewport(viewport->node().GetComponent<RectTransform>());

    // The second pass shifts the content by 37.5, from y = -20 to 17.5. The list's origin has to
    // follow the content, while the clip rect expected below is the same in both passes, because
    // the viewport stays where it is.
    for (const Vector2 moved : {Vector2{0, 0}, Vector2{0, 37.5f}}) {
        content->node().setLocalPosition({moved.x, -20 + moved.y, 0});
        DrawList drawn;
        f.ui.Submit(drawn);
        ASSERT_EQ(DrawnReds(drawn), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
        const auto items = drawn.Items();
        // The items come in hierarchy order: list, viewport, content, cell, after. Indexes 0, 1
        // and 4 lie outside the scrolled content, and 0 means that an item belongs to no scrolled
        // list.
        EXPECT_EQ(items[0].scroll, 0);
        EXPECT_EQ(items[1].scroll, 0);
        EXPECT_EQ(items[4].scroll, 0);
        ASSERT_NE(items[2].scroll, 0);
        EXPECT_EQ(items[3].scroll, items[2].scroll) << "the cell moves with its content";
        const platform::render::ScrollView& view = drawn.Scroll(items[2].scroll);
        // The content node's own origin taken to world space is what the list has to report,
        // whatever position the loop has given it.
        const Vector2 origin = content->node().worldMatrix().TransformPoint({0, 0});
        EXPECT_FLOAT_EQ(view.origin.x, origin.x);
        EXPECT_FLOAT_EQ(view.origin.y, origin.y);
        EXPECT_EQ(view.clip, items[2].clip) << "cut to the viewport";
        ASSERT_NE(view.clip, 0);
        // The viewport is 180 x 150 around (400, 300), so it starts at 400 - 90 = 310 and 300 - 75
        // = 225.
        ExpectRect(drawn.ClipRect(view.clip), {310, 225, 180, 150}, "the viewport's screen rect");
    }
    scroll->setEnabled(false);
    DrawList still;
    f.ui.Submit(still);
    for (const auto& item : still.Items()) EXPECT_EQ(item.scroll, 0) << "a switched-off scroll view";
}

// The fade and the raycast switch of a node are read up its parents, from
// the walk's cache where a node has one and from its components elsewhere:
// groups added, switched off or cut loose after a walk count at once.
TEST(Canvas, GroupsAboveANodeCountWhetherTheWalkCachedThemOrNot) {
    UiFixture f;
    Node* holder = f.scene.CreateNode("Holder");
    holder->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // Puts a group above the canvas itself. Submitting starts at the canvas, so this group's alpha
    // has to be found by climbing the parents.
    f.canvasNode->SetParent(holder);
    Image* panel = Colored(f.canvasNode, "Panel", 0.1f, {}, {100, 100});
    Image* inside = Colored(&panel->node(), "Inside", 0.2f, {}, {50, 50});
    DrawList list;
    f.ui.Submit(list);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->node()), 0.5f) << "the holder above the canvas is never walked";

    auto* group = panel->node().AddComponent<CanvasGroup>();
    group->alpha = 0.4f;
    group->blocksRaycasts = false;
    // No Submit has run since the group was added, yet both groups count: 0.4 * 0.5 = 0.2. Keep it
    // that way, because a walk here would hide a stale cache.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->node()), 0.2f);
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(inside->node()));
    group->setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->node()), 0.5f);
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(inside->node()));
    group->setEnabled(true);
    auto* own = inside->node().AddComponent<CanvasGroup>();
    own->alpha = 0.8f;
    own->ignoreParentGroups = true;
    // With its parents ignored, the node's own 0.8 stands alone; multiplied through, it would be
    // 0.8 * 0.4 * 0.5 = 0.16.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inside->node()), 0.8f);
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(inside->node())) << "its parents' switch is ignored too";
}

TEST(Canvas, CameraCanvasesGoToTheirCameraPass) {
    UiFixture f;
    platform::render::OrthographicCamera camera;
    camera.SetScreenSize({800, 600});
    Node* worldUi = f.scene.CreateNode("WorldUi");
    worldUi->AddComponent<RectTransform>();
    auto* canvas = worldUi->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(&camera);
    Colored(worldUi, "InWorld", 0.5f);
    Colored(f.canvasNode, "Overlay", 0.6f);

    // One interface is submitted twice, first without a camera and then for this camera. Each
    // image must land in exactly one of the two lists.
    DrawList overlay, world;
    f.ui.Submit(overlay);
    f.ui.Submit(world, camera);
    EXPECT_EQ(DrawnReds(overlay), (std::vector<float>{0.6f}));
    EXPECT_EQ(DrawnReds(world), (std::vector<float>{0.5f}));
    // 100 canvas units over a 600-pixel-high view of 10 units.
    EXPECT_NEAR(world.Items()[0].corners[2].x - world.Items()[0].corners[0].x, 100 * 10.0f / 600, 1e-4f);
}

TEST(SafeArea, InsetsFollowTheScreenSafeArea) {
    UiFixture f;
    RectTransform* rt = UiFixture::MakeRect(f.canvasNode, "Safe", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    rt->node().AddComponent<SafeArea>();
    // The safe area is given as x, y, width and height, so the top edge expected below is 40 + 520
    // = 560.
    f.ui.SetSafeArea({0, 40, 800, 520});
    f.Frame();
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    ExpectVec(corners[0].xy(), {0, 40}, "bottom-left");
    ExpectVec(corners[2].xy(), {800, 560}, "top-right");

    // Screen and safe area change together before the next frame. The right edge is then 10 + 580
    // = 590, measured on the new 600-wide screen.
    f.ui.SetScreenSize({600, 800});
    f.ui.SetSafeArea({10, 0, 580, 760});
    f.Frame();
    rt->GetWorldCorners(corners);
    ExpectVec(corners[0].xy(), {10, 0}, "after rotating the device");
    ExpectVec(corners[2].xy(), {590, 760}, "after rotating the device");
}

TEST(Text, PreferredSizeDrivesAFitter) {
    UiFixture f;
    platform::text::FontLibrary fonts;
    fonts.RegisterDejaVu();
    f.ui.SetFonts(&fonts);
    // Both anchors are at one point, so the size comes from sizeDelta alone. It starts at 10 x 10
    // and the fitter then takes over both axes.
    RectTransform* rt = UiFixture::MakeRect(f.canvasNode, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* label = rt->node().AddComponent<Text>();
    label->setFontSize(20);
    label->setText("Harvest");
    auto* fitter = rt->node().AddComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    f.Frame();
    // Kept as the measure for everything below: the longer text has to be wider than this at the
    // same height, and the wrapped text taller.
    const Vector2 shortSize = rt->rect().size();
    ASSERT_GT(shortSize.x, 0);
    ASSERT_GT(shortSize.y, 0);
    ASSERT_NE(label->mesh(), nullptr);
    EXPECT_FALSE(label->mesh()->overflow);

    label->setText("Harvest the orchard");
    f.Frame();
    EXPECT_GT(rt->rect().width, shortSize.x);
    EXPECT_NEAR(rt->rect().height, shortSize.y, 1e-3f) << "still one line";

    // At a fixed narrow width the same text wraps and grows downwards.
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // The width becomes 1.2 times that of the short text, too narrow for the long one on a single
    // line. The vertical fit is still on, so the height may grow; 1.5 times the old height cannot
    // be reached by one line.
    rt->setSizeDelta({shortSize.x * 1.2f, rt->sizeDelta().y});
    f.Frame();
    EXPECT_GT(rt->rect().height, shortSize.y * 1.5f);
    EXPECT_GE(label->mesh()->lineCount, 2);
}

TEST(UiTemplates, BuildAWindowWithAWorkingButton) {
    UiFixture f;
    platform::scene::ComponentRegistry components;
    ASSERT_TRUE(RegisterUiComponents(components));
    platform::scene::TemplateRegistry templates(components);
    // The window's anchors span the whole canvas with no size of their own, so it fills 800 x 600.
    // The scroll view names its content by the child's name, and that has to become a pointer to
    // the rect in the built copy.
    const auto loaded = templates.Load("Window", nlohmann::json::parse(R"({
      "name": "Window",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                     {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Close", "components": [
          {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
           "anchoredPosition": [-10, -10], "sizeDelta": [60, 60]},
          {"type": "Image", "imageType": "Simple", "color": "#FF0000"},
          {"type": "Button", "pressedColor": "#808080"}]},
        {"name": "List", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 300]},
          {"type": "ScrollRect", "content": "Content", "movementType": "Clamped", "horizontal": false}],
          "children": [{"name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 500]},
            {"type": "VerticalLayoutGroup", "spacing": 4, "padding": [0, 0, 8, 8]},
            {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}
      ]})"));
    ASSERT_TRUE(loaded.ok()) << loaded.Describe();
    Node* window = templates.Instantiate("Window", *f.canvasNode);
    ASSERT_NE(window, nullptr);
    auto* events = f.scene.CreateNode("Events")->AddComponent<EventSystem>();
    int clicks = 0;
    auto* button = window->Find("Close")->GetComponent<Button>();
    button->onClick().AddListener([&] { ++clicks; });
    // This frame lays the window out before any pointer input arrives, so the button is already in
    // its corner when the press is tested against it.
    f.Frame();

    // The close button sits 10 in from the screen's top-right corner.
    events->Enqueue(Pointer(PointerInput::Phase::Down, {760, 560}));
    // Anchor and pivot are both the top-right corner, so the 60 x 60 button covers 730 to 790
    // across and 530 to 590 up, and (760, 560) is its centre. Press and release are handled within
    // the one frame below.
    events->Enqueue(Pointer(PointerInput::Phase::Up, {760, 560}));
    f.Frame();
    EXPECT_EQ(clicks, 1);
    auto* scroll = window->Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content(), window->Find("List/Content")->GetComponent<RectTransform>());
    // The content has no children, so the spacing adds nothing and the 500 in the template gives
    // way to the padding, 8 + 8 = 16.
    EXPECT_NEAR(scroll->content()->rect().height, 16, 1e-3f) << "fitted to its empty list's padding";
}

TEST(UiTemplates, BadSettingsAreLoadProblems) {
    platform::scene::ComponentRegistry components;
    ASSERT_TRUE(RegisterUiComponents(components));
    // Three settings are wrong, spread over three components. Finding all three names in one
    // description shows that parsing goes on after the first problem, and the searches do not
    // depend on the order of the reports.
    const auto result = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
      "name": "Bad",
      "components": [{"type": "Image", "imageType": "Tiled"}, {"type": "GridLayoutGroup", "constraintCount": 0},
                     {"type": "ScrollRect", "movementType": "Bouncy"}]})"),
                                                             components, "bad.json");
    EXPECT_FALSE(result.ok());
    const std::string text = result.Describe();
    EXPECT_NE(text.find("constraintCount"), std::string::npos) << text;
    EXPECT_NE(text.find("imageType"), std::string::npos) << text;
    EXPECT_NE(text.find("movementType"), std::string::npos) << text;
}

TEST(UiTemplates, CanvasRenderModesByName) {
    platform::scene::ComponentRegistry components;
    ASSERT_TRUE(RegisterUiComponents(components));
    const struct {
        const char* name;
        RenderMode mode;
    } cases[] = {{"Overlay", RenderMode::ScreenSpaceOverlay}, {"Camera", RenderMode::ScreenSpaceCamera}, {"World", RenderMode::WorldSpace}};
    UiFixture f;
    platform::scene::TemplateRegistry templates(components);
    for (const auto& c : cases) {
        // The braces give an array of two objects: nlohmann reads a list of pairs that start with
        // a string as an object and other lists as an array. Dropping a brace level changes the
        // document's shape without a compile error.
        const nlohmann::json doc = {{"name", c.name}, {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}, {"renderMode", c.name}}}}};
        const auto loaded = templates.Load(c.name, doc);
        ASSERT_TRUE(loaded.ok()) << loaded.Describe();
        // Instantiated straight into the scene with no parent node, so the canvas under test
        // stands at the top and not inside the fixture's own.
        Node* node = templates.Instantiate(*loaded.value, f.scene);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetComponent<Canvas>()->renderMode(), c.mode) << c.name;
    }
    const auto bad = platform::scene::ViewTemplate::Parse(
        nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "Canvas", "renderMode": "Sideways"}]})"), components, "bad.json");
    EXPECT_FALSE(bad.ok());
    // The input does not contain World, so finding it in quotes means that the message lists the
    // names that are accepted.
    EXPECT_NE(bad.Describe().find("\"World\""), std::string::npos) << bad.Describe();
}

} // namespace

namespace {

// Two games in one process (two in-process apps in one test): each interface
// keeps its own canvases, taps and screen, whichever was made first.
TEST(TwoGames, EachKeepsItsOwnInterfaceEventSystemAndScreen) {
    UiFixture first;
    // The loop is declared before the scene manager and the interface that are built on it, so it
    // also outlives them.
    platform::FrameLoop loop;
    platform::scene::SceneManager manager{loop};
    UiSystem second{loop};
    second.SetScreenSize({300, 200});
    Node* root = manager.CreateScene("Second").CreateNode("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* secondEvents = root->AddComponent<EventSystem>();
    auto* firstEvents = first.canvasNode->AddComponent<EventSystem>();

    // Each lookup starts from a node or a world, so the answer depends on which game is asked
    // about and not on which was created first.
    EXPECT_EQ(UiSystem::Of(*root), &second);
    EXPECT_EQ(UiSystem::Of(*first.canvasNode), &first.ui);
    EXPECT_EQ(second.RootCanvases(), std::vector<Canvas*>{root->GetComponent<Canvas>()});
    EXPECT_EQ(first.ui.RootCanvases(), std::vector<Canvas*>{first.canvas});
    EXPECT_EQ(EventSystem::current(loop.world()), secondEvents);
    EXPECT_EQ(EventSystem::current(first.loop.world()), firstEvents);

    // The second game is laid out first, in the reverse of the order of creation, and neither call
    // may resize the other's canvas.
    second.UpdateLayout();
    first.ui.UpdateLayout();
    // A rect is measured from its pivot, here the centre, so 300 x 200 starts at (-150, -100).
    ExpectRect(root->GetComponent<RectTransform>()->rect(), {-150, -100, 300, 200}, "second game's canvas");
    ExpectRect(first.CanvasRect()->rect(), {-400, -300, 800, 600}, "first game's canvas");
}

} // namespace
