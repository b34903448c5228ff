/*
 * Runs hint messages from the service to the screen: a message shown on the service reaches the
 * connected panel, which places a pooled view over the message's world point, lets it appear,
 * holds it for its lifetime and sends it back to the pool. HintScreen builds the scene from the
 * real templates and steps the loop in frames. Tests read both the panel's current view and the
 * number of active views, because a view that is drifting out is no longer current but is still
 * active.
 */
#include "merge_screen/hints/HintMessagePanel.h"
#include "merge_screen/hints/HintMessageService.h"
#include "merge_screen/hints/HintMessageView.h"
#include "merge_screen/hints/HintMessageViewPool.h"

#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts;
using MergeScreen::HintMessagePanel;
using MergeScreen::HintMessageView;
using Orders::EHintMessageType;
using Orders::HintMessageData;
using platform::Vector3;

std::filesystem::path ShotPath(const std::string& name) {
    // The folder is made on demand, and create_directories accepts one that is already there, so
    // repeated runs work.
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// The hint panel over a phone screen whose world camera shows 100 pixels a
// unit around the origin (world (0, 0) at the screen's centre).
struct HintScreen : testsupport::ScreenshotWorld {
    std::shared_ptr<MergeScreen::HintMessageService> service = std::make_shared<MergeScreen::HintMessageService>();
    HintMessagePanel* panel = nullptr;

    // The order matters: component types are registered before templates that use them are
    // instantiated, and both templates are loaded before the panel is connected, since connecting
    // takes the template store.
    HintScreen() : ScreenshotWorld(1080, 1920) {
        MergeScreen::RegisterHintMessageComponents(*components);
        const auto dir = testsupport::SourceDir() / "assets" / "merge_screen" / "hints";
        EXPECT_TRUE(templates.LoadFile("HintMessagePanel", dir / "HintMessagePanel.json").ok());
        EXPECT_TRUE(templates.LoadFile("HintMessageView", dir / "HintMessageView.json").ok());
        platform::scene::Node* cam = scene.CreateNode("Camera");
        cam->setTag(std::string(platform::view::Camera::kMainCameraTag));
        // The orthographic size is half the visible height: 2 x 9.6 = 19.2 units over 1920 pixels
        // gives the 100 pixels a unit.
        cam->AddComponent<platform::view::Camera>()->camera().orthographicSize = 9.6f;
        platform::scene::Node* canvas = Spawn("Canvas", R"({"name":"Canvas","components":[
            {"type":"RectTransform"},{"type":"Canvas"},{"type":"Image","color":"#2E4A2E","raycastTarget":false}]})");
        templates.Instantiate("HintMessagePanel", *canvas);
        EXPECT_TRUE(MergeScreen::ConnectHintMessagePanel(*canvas, service, templates));
        panel = canvas->GetComponentInChildren<HintMessagePanel>();
        loop.Step(2);
    }

    // A negative lifetime leaves the panel's default in force. Zero is a real value: the message
    // goes as soon as it has appeared.
    void Show(const std::string& text, Vector3 world, EHintMessageType type = EHintMessageType::Error, float lifetime = -1) {
        service->ShowMessage(HintMessageData::FromWorldPos(text, world, type, lifetime));
    }
    // Whole frames at 60 a second; the added 0.5 rounds to the nearest, so 0.35 s is 21 frames
    // even if the product falls just under 21.
    void Seconds(double s) { loop.Step(static_cast<int>(s * 60 + 0.5)); }
    int ActiveViews() const {
        int n = 0;
        // The search takes in inactive nodes as well, so views resting in the pool are visited too
        // and activeSelf, added as 0 or 1, does the counting.
        for (HintMessageView* v : panel->node().GetComponentsInChildren<HintMessageView>(true)) n += v->node().activeSelf();
        return n;
    }
};

TEST(HintMessages, AMessageRisesOverItsWorldPointStaysForItsLifetimeAndGoesBackToThePool) {
    HintScreen s;
    s.Show("Board Full", {1, 2, 0});
    s.Seconds(0.5);
    HintMessageView* view = s.panel->currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label()->text(), "Board Full");
    EXPECT_EQ(view->topColor(), view->_errorGradTop);
    const auto box = testsupport::ScreenshotWorld::BoundsOf(view->node());
    // World (1, 2) lies 100 pixels right of and 200 above the screen's centre (540, 960), so the
    // middle of the box belongs at (640, 1160).
    EXPECT_NEAR((box.left + box.right) / 2, 540 + 100, 2);
    EXPECT_NEAR((box.bottom + box.top) / 2, 960 + 200, 2);
    EXPECT_TRUE(s.device.SavePng(ShotPath("merge_screen_hint_message.png")));

    // Two seconds on screen, then it drifts out and rests in the pool.
    s.Seconds(1.4);
    // 0.5 + 1.4 = 1.9 s after the call the message is still up; the next 1.2 s take it to 3.1 s,
    // past both the wait and the drift.
    EXPECT_EQ(s.panel->currentView(), view);
    s.Seconds(1.2);
    EXPECT_EQ(s.panel->currentView(), nullptr);
    EXPECT_EQ(s.ActiveViews(), 0);
}

TEST(HintMessages, TheLastMessageToAppearStaysAndTheOneBeforeDriftsOut) {
    HintScreen s;
    s.Show("Recharging", {0, 0, 0});
    // Two frames, about 0.03 s, so the second message arrives while the first is still appearing.
    s.loop.Step(2);
    s.Show("Storage Full", {0, 1, 0});
    s.Seconds(0.5);
    ASSERT_NE(s.panel->currentView(), nullptr);
    EXPECT_EQ(s.panel->currentView()->label()->text(), "Storage Full");
    s.Seconds(0.5);
    // One active view, not two: the replaced one has finished its drift and is back in the pool.
    EXPECT_EQ(s.ActiveViews(), 1);
}

TEST(HintMessages, AnOverriddenLifetimeReplacesThePanelsDefault) {
    HintScreen s;
    s.Show("NEW!", {0, 0, 0}, EHintMessageType::Rare, 0);
    s.Seconds(0.3);
    // Removed right after its appearance.
    EXPECT_EQ(s.panel->currentView(), nullptr);
    // The view stopped being current before it was gone, so it gets time to drift out before the
    // count.
    s.Seconds(0.5);
    EXPECT_EQ(s.ActiveViews(), 0);

    s.Show("Super!", {0, 0, 0}, EHintMessageType::Uncommon, 0.2f);
    // The lifetime runs from the end of the appearance, not from the call: at 0.35 s a message
    // with a lifetime of 0.2 s is still current, and by 0.55 s it is not.
    s.Seconds(0.35);
    EXPECT_NE(s.panel->currentView(), nullptr);
    s.Seconds(0.2);
    EXPECT_EQ(s.panel->currentView(), nullptr);
}

TEST(HintMessages, AMessageIsKeptInsideThePanelHorizontally) {
    HintScreen s;
    const auto panelBox = testsupport::ScreenshotWorld::BoundsOf(s.panel->node());
    // x = -5.3 is pixel 540 - 530 = 10, too near the edge for a centred text, so the view is
    // shifted until its left edge meets the panel's. At x = 5.3, pixel 1070, the same happens on
    // the right.
    s.Show("Incorrect Placement", {-5.3f, 0, 0});
    s.Seconds(0.5);
    ASSERT_NE(s.panel->currentView(), nullptr);
    EXPECT_NEAR(testsupport::ScreenshotWorld::BoundsOf(s.panel->currentView()->node()).left, panelBox.left, 1);

    s.Show("Incorrect Placement", {5.3f, 0, 0});
    s.Seconds(0.5);
    EXPECT_NEAR(testsupport::ScreenshotWorld::BoundsOf(s.panel->currentView()->node()).right, panelBox.right, 1);

    // Wider than the panel: its left edge meets the panel's.
    s.Show(std::string(60, 'W'), {3, 0, 0});
    s.Seconds(0.5);
    EXPECT_NEAR(testsupport::ScreenshotWorld::BoundsOf(s.panel->currentView()->node()).left, panelBox.left, 1);
}

TEST(HintMessages, APooledViewStartsTransparentAndAnUnknownKindIsRefused) {
    HintScreen s;
    // The zero lifetime sends this view through the pool quickly, so the next message has a used
    // one to take.
    s.Show("Feed Me!", {0, 0, 0}, EHintMessageType::Error, 0);
    s.Seconds(1);
    ASSERT_EQ(s.ActiveViews(), 0);
    s.Show("Drag Item Here", {0, 0, 0}, EHintMessageType::Lucky);
    s.loop.Step(1);
    HintMessageView* reused = nullptr;
    // No view was active before the second message, so the active one found here belongs to it.
    for (HintMessageView* v : s.panel->node().GetComponentsInChildren<HintMessageView>(true))
        if (v->node().activeSelf()) reused = v;
    ASSERT_NE(reused, nullptr);
    // One frame in, the text is still faint; a view that kept the alpha of its last use would
    // flash up at full strength.
    EXPECT_LT(reused->label()->color().a, 0.5f);
    s.Seconds(0.5);
    EXPECT_FLOAT_EQ(reused->label()->color().a, 1);
    EXPECT_EQ(reused->topColor(), reused->_luckyGradTop);

    HintMessageData odd = HintMessageData::FromWorldPos("?", {0, 0, 0}, static_cast<EHintMessageType>(9), -1);
    // Called directly, Setup lets the exception out. The same message sent through the service
    // below must neither throw nor replace the view on screen.
    EXPECT_THROW(reused->Setup(odd), std::out_of_range);

    // Sent through the panel, it shows nothing and keeps the one on screen.
    s.service->ShowMessage(odd);
    s.Seconds(0.5);
    EXPECT_EQ(s.panel->currentView(), reused);
    EXPECT_EQ(s.ActiveViews(), 1);
}

} // namespace
