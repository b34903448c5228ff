/*
 * Drives scripted mouse and finger input through app::PointerBridge into a small canvas and counts
 * the clicks its button reports. A test queues input on the backend first and then steps the loop,
 * which plays it frame by frame. The click counter is never reset, so each expectation is a
 * running total.
 */
#include "app/PointerBridge.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using platform::input::MouseButton;

// A 200 x 200 screen with one 50 x 50 button in the middle.
struct BridgeFixture {
    // Members are built in this order and destroyed in reverse. The loop comes first because the
    // scene, UI, input and bridge objects take it in their constructors.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    ui::UiSystem uiSystem{loop};
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input{backend, loop, {200, 200}};
    app::PointerBridge bridge{loop, input};
    int clicks = 0;

    BridgeFixture() {
        uiSystem.MakeCurrent();
        uiSystem.SetScreenSize({200, 200});
        platform::scene::Scene& scene = scenes.CreateScene("Ui");
        platform::scene::Node* root = scene.CreateNode("Canvas");
        root->AddComponent<ui::RectTransform>();
        root->AddComponent<ui::Canvas>();
        root->AddComponent<ui::EventSystem>();
        platform::scene::Node* node = root->CreateChild("Button");
        node->AddComponent<ui::RectTransform>()->setSizeDelta({50, 50});
        node->AddComponent<ui::Image>();
        node->AddComponent<ui::Button>()->onClick().AddListener([this] { ++clicks; });
        loop.Step(1);
    }
};

TEST(PointerBridge, MouseAndFingerTapsClickInterfaceButtons) {
    BridgeFixture f;
    // Press and release sit in separate scripted frames, so the two steps below play one each.
    f.backend.PressAt({100, 100}).NextFrame().Release().NextFrame();
    f.loop.Step(2);
    EXPECT_EQ(f.clicks, 1);

    // The button spans 75 to 125 on both axes, so (105, 95) is inside it.
    f.backend.FingerDown(7, {105, 95}).NextFrame().FingerUp(7).NextFrame();
    f.loop.Step(2);
    EXPECT_EQ(f.clicks, 2);

    // Outside the button, and with the right mouse button, nothing clicks.
    f.backend.PressAt({10, 10}).NextFrame().Release().NextFrame();
    f.backend.PressAt({100, 100}, MouseButton::Right).NextFrame().Release(MouseButton::Right).NextFrame();
    // Two gestures of two frames each need four steps.
    f.loop.Step(4);
    EXPECT_EQ(f.clicks, 2);
}

} // namespace
