/*
 * Checks by pixel colour that a masked list shows the rows it was snapped to and that a tap turns
 * a toggle on. The test spawns both from one template, gives the list functions that build and
 * fill its cells, and snaps it to a row. It lets the loop lay the screen out, then reads the
 * toggle's bounds to aim the tap. Pointer events are queued and take effect in the next steps, so
 * the later checks come after those.
 */
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::scene::Node;
namespace ui = platform::ui;
using testsupport::NearColor;
using testsupport::ScreenshotWorld;

// These four repeat colours written as hex strings in the template and in the cell filler; a
// change to one has to be made in both places.
constexpr uint32_t kBackdrop = 0x1E3A2A;
constexpr uint32_t kEven = 0xF6E7B8;
constexpr uint32_t kOdd = 0xC9A46A;
constexpr uint32_t kCheck = 0x3F8F3A;

// A masked list of 200 rows in the top half of a 720 x 1280 screen, and a
// toggle with its check mark below it, built from templates.
constexpr const char* kScreen = R"({
  "name": "Screen",
  "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#1E3A2A", "raycastTarget": false}]},
    {"name": "List", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 260], "sizeDelta": [600, 500]},
      {"type": "Image", "color": "#1E3A2A"},
      {"type": "RectMask2D"},
      {"type": "ScrollRect", "content": "Content", "horizontal": false},
      {"type": "ListView", "cellExtent": 90, "spacing": 10}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
    {"name": "Toggle", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -300], "sizeDelta": [120, 120]},
      {"type": "Image", "color": "#F6E7B8"},
      {"type": "Toggle", "graphic": "Check", "isOn": false, "transition": "None"}],
      "children": [{"name": "Check", "components": [
        {"type": "RectTransform", "sizeDelta": [80, 80]},
        {"type": "Image", "color": "#3F8F3A", "raycastTarget": false}]}]}
  ]})";

// The canvas has no scaler, so template units are taken as pixels: the list covers x 60 to 660 and
// y 650 to 1150, with y up.
TEST(ListAndToggleScreens, AListShowsItsRowsInsideItsViewAndATapShowsTheCheck) {
    ScreenshotWorld s(720, 1280);
    Node* screen = s.Spawn("Screen", kScreen);
    ASSERT_NE(screen, nullptr);
    auto* events = s.scene.CreateNode("Events")->AddComponent<ui::EventSystem>();
    auto* list = screen->Find("List")->GetComponent<ui::ListView>();
    list->SetItemCount(200);
    list->Setup(
        [](ui::RectTransform& content) {
            // Builds one bare cell; what depends on the row is left to the second function, since
            // a few cells serve 200 rows.
            Node* cell = content.node().CreateChild("Row");
            auto* rect = cell->AddComponent<ui::RectTransform>();
            cell->AddComponent<ui::Image>();
            Node* name = cell->CreateChild("Name");
            name->AddComponent<ui::RectTransform>()->StretchToFillParent();
            auto* label = name->AddComponent<ui::Text>();
            label->setFontSize(40);
            label->setColor(platform::Color::FromHex("#1E3A2A").value());
            label->setAlignment(platform::text::HorizontalAlignment::Center, platform::text::VerticalAlignment::Middle);
            return rect;
        },
        [](ui::RectTransform& cell, int index) {
            // Sets both the colour and the text at each call, because a cell may have shown
            // another row before; anything left unset here would carry over.
            cell.node().GetComponent<ui::Image>()->setColor(
                platform::Color::FromHex(index % 2 ? "#C9A46A" : "#F6E7B8").value());
            cell.node().Find("Name")->GetComponent<ui::Text>()->setText("Row " + std::to_string(index));
        });
    // Rows repeat every 90 + 10 = 100 units, so row 40 begins 4000 units into the content.
    list->SnapTo(40);
    auto* toggle = screen->Find("Toggle")->GetComponent<ui::Toggle>();
    s.loop.Step(2);
    // Read after the steps, when the layout has placed the toggle.
    const auto toggleBox = ScreenshotWorld::BoundsOf(toggle->node());
    const float tapX = (toggleBox.left + toggleBox.right) / 2, tapY = (toggleBox.bottom + toggleBox.top) / 2;
    // The toggle's own image has the even rows' colour. The check is centred on it, so this same
    // point tells off from on.
    EXPECT_TRUE(NearColor(s.At(tapX, tapY), kEven, 12)) << "off: no check mark";
    // A tap is a press and a release at one spot; both are queued before the loop runs again.
    for (auto phase : {ui::PointerInput::Phase::Down, ui::PointerInput::Phase::Up}) {
        ui::PointerInput input;
        input.phase = phase;
        input.position = {tapX, tapY};
        events->Enqueue(input);
    }
    s.loop.Step(2);
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath("list_and_toggle_720x1280.png")));

    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(NearColor(s.At(tapX, tapY), kCheck, 12)) << "on: the check mark shows";
    // Samples are taken 10 units from the left edge, clear of the centred row names, whose text
    // has the backdrop's colour and could pass for it.
    const auto view = ScreenshotWorld::BoundsOf(*screen->Find("List"));
    // Row 40 starts at the view's top: even, then row 41 odd, 100 units on.
    EXPECT_TRUE(NearColor(s.At(view.left + 10, view.top - 5), kEven, 12)) << "row 40";
    EXPECT_TRUE(NearColor(s.At(view.left + 10, view.top - 105), kOdd, 12)) << "row 41";
    // Row 45 would begin right at the lower edge, 5 * 100 = 500 units down, so a missing mask
    // could show it here.
    EXPECT_TRUE(NearColor(s.At(view.left + 10, view.bottom - 20), kBackdrop, 12)) << "nothing below the view";
    // Row 39 would cover 10 to 100 units above the view, and this point is 20 above.
    EXPECT_TRUE(NearColor(s.At(view.left + 10, view.top + 20), kBackdrop, 12)) << "nothing above the view";
    // Rows 40 to 44 fill the 500 units exactly; the limit leaves room for two spare cells and
    // fails if the list builds one per row.
    EXPECT_LE(list->cellCount(), 7u);
}

} // namespace
