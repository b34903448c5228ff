/*
 * Renders a badge on a button and the energy mode toast, then counts pixels of known colours to
 * prove that they are drawn. Screen supplies the renderer, the toast atlas and the component types
 * that the JSON templates refer to by name. Both tests spawn their nodes, step the loop so that
 * loading and animation can advance, capture, and only then read pixels, because the counts apply
 * to the captured picture.
 */
#include "ui/badges/BadgeComponents.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/badges/BadgeService.h"
#include "ui/badges/BadgeView.h"
#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/EnergyModeSwitchToastView.h"
#include "ui/toasts/ToastComponents.h"

#include "data/content/ContentService.h"
#include "platform/content/ContentSystem.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

namespace {

using namespace Orchardy::Scripts;
using platform::render::Rgba8;
namespace fs = std::filesystem;

// The reference resolution equals the size of the test screen, so the scaler works out to 1 and
// the sizes in the templates apply unscaled.
const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 0.5}],
  "children": [{"name": "Backdrop", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#8DBF6A"}]}]})";

// A button of the tower screen with a badge area on its top-right corner.
const char* kButton = R"({"name": "Button", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [420, 160]},
    {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced"}],
  "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "text": "Events", "fontSize": 60, "alignment": "MiddleCenter", "color": "#FFFFFF"}]},
    {"name": "Badges", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-14, -14],
       "sizeDelta": [72, 72]},
      {"type": "BadgeHolderView", "holder": 1}]}]})";

// The tower's phone screen with the energy toast atlas and the badge and toast components.
struct Screen : testsupport::ScreenshotWorld {
    testsupport::TempDir dir;

    Screen() : ScreenshotWorld(1080, 1920) {
        EXPECT_TRUE(sprites.extra.Load(assets / "toasts" / "EnergyModeSwitchToastAtlas.json", textures, scale()));
        // Both registrations must come before the first spawn, since a template finds its
        // components through their registered type names.
        UI::RegisterBadgeComponents(*components);
        Core::RegisterToastComponents(*components);
    }
};

TEST(BadgeScreens, ALoadedBadgeSitsOnItsButtonsCorner) {
    Screen s;
    // Created after the screen and therefore released before it, which matters because the system
    // is given the screen's loop.
    auto system = std::make_shared<platform::content::ContentSystem>(s.loop, platform::content::ContentSettings{},
                                                                     s.assets, s.dir / "data", nullptr);
    auto service = std::make_shared<UI::BadgeService>(std::make_shared<Core::ContentService>(system), s.components);
    platform::scene::Node* canvas = s.Spawn("Canvas", kCanvas);
    platform::scene::Node* button = s.Spawn("Button", kButton);
    ASSERT_TRUE(canvas && button);
    button->SetParent(canvas, false);
    auto* holder = button->Find("Badges")->GetComponent<UI::BadgeHolderView>();
    // Setup comes second because the holder needs the badge service it is given here.
    holder->Construct(service, s.components);
    holder->Setup();
    rx::Subject<bool> available;
    // The source is registered before its first value is sent: a plain subject does not replay, so
    // a value sent earlier would be lost to the service.
    auto registration = service->Register(UI::EBadgeHolderType::TowerRight, "badges/RedDotBadge", available, 1000);
    available.OnNext(true);
    // Gives the badge a few frames to load and appear; the lookup that follows would find nothing
    // if it took longer.
    s.loop.Step(5);
    ASSERT_NE(holder->GetBadge("badges/RedDotBadge"), nullptr);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("badge_on_button_1080x1920.png")));

    // The rectangle is kept by value, so the same area can be counted again after the withdrawal,
    // when the badge can no longer be asked for its bounds.
    const auto badge = Screen::BoundsOf(holder->GetBadge("badges/RedDotBadge")->node());
    // The colour is matched with a tolerance of 60, which leaves room for shading and soft edges.
    // The limit of 400 pixels is a floor for "clearly visible", not the badge's exact area.
    EXPECT_GT(s.Count(badge, 0xD83A2E, 60), 400) << "the red badge is drawn";
    const auto face = Screen::BoundsOf(*button);
    EXPECT_GT(badge.right, face.right - 60) << "on the right edge";
    EXPECT_GT(badge.top, face.top - 60) << "on the top edge";
    EXPECT_GT(s.Count(Screen::BoundsOf(*button->Find("Label")), 0xFFFFFF, 40), 200) << "the label stays legible";

    available.OnNext(false);
    s.loop.Step(3);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("badge_withdrawn_1080x1920.png")));
    // A few stray matches are allowed, but far fewer than the 400 demanded while the badge was
    // shown.
    EXPECT_LT(s.Count(badge, 0xD83A2E, 60), 20) << "a withdrawn badge leaves the button";
}

TEST(BadgeScreens, TheEnergyModeToastShowsTheChosenMode) {
    Screen s;
    platform::scene::Node* canvas = s.Spawn("Canvas", kCanvas);
    platform::scene::Node* presenter = s.SpawnFile(s.assets / "toasts" / "ToastsPresenter.json");
    platform::scene::Node* toastNode = s.SpawnFile(s.assets / "toasts" / "EnergyModeSwitchToastView.json");
    ASSERT_TRUE(canvas && presenter && toastNode);
    // The view is placed under the presenter's "Toasts" node, so it is laid out where the
    // presenter shows its toasts.
    toastNode->SetParent(presenter->Find("Toasts"), false);
    Core::IToastView& toast = *toastNode->GetComponent<Core::EnergyModeSwitchToastView>();
    s.loop.Step(1);

    int redCells[3] = {};
    // The same view is set up again for each mode without being closed in between, so this also
    // covers replacing the content of a toast already on display.
    for (int mode = 0; mode < 3; ++mode) {
        toast.Setup(std::make_shared<Core::EnergyModeSwitchToast>(mode));
        toast.Display();
        // Lets the toast finish appearing, as the bounds and colours read below belong to its
        // resting state.
        s.loop.Step(40);
        // The factor in the file name doubles with the mode: 0, 1 and 2 give x1, x2 and x4.
        const std::string name = "energy_mode_toast_x" + std::to_string(1 << mode) + "_1080x1920.png";
        ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(name)));
        const auto pill = Screen::BoundsOf(*toastNode);
        // Samples a single point 30 pixels in from the left edge at half height, clear of the
        // rounded end and the content.
        EXPECT_TRUE(testsupport::NearColor(s.At(pill.left + 30, (pill.bottom + pill.top) / 2), 0x2E4A36, 20)) << "the pill is night green";
        redCells[mode] = s.Count(Screen::BoundsOf(*toastNode->Find("Mode")), 0xE8505B, 30);
        EXPECT_GT(redCells[mode], 2000) << "mode " << mode << " shows its hearts";
    }
    // Compares the amount of red and not the shapes, so two different icons with equal red areas
    // would fail here. Modes 0 and 2 are not compared with each other.
    EXPECT_NE(redCells[0], redCells[1]) << "each mode has its own icon";
    EXPECT_NE(redCells[1], redCells[2]);
}

} // namespace
