/*
 * Builds the small world that the input tests run in: a frame loop, scenes, the UI system and an
 * input system fed by a scripted backend. The constructor makes the loop and UI current, then sets
 * up the camera and the panel, and runs one frame. Tests queue input on the backend and call Run,
 * which steps the loop until the script is used up.
 */
#pragma once
#include "merge_screen/input/MergeScreenLayers.h"

#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <string>

namespace inputtest {

namespace ui = platform::ui;
using platform::Vector2;

// A 1080 x 1920 screen seen by a main camera at the world origin with 100
// pixels a world unit (world (0, 0) at screen (540, 960)), an event system
// and one interface panel over the bottom 200 pixels.
struct InputWorld {
    static constexpr float kPixelsPerUnit = 100;
    static constexpr Vector2 kScreen{1080, 1920};

    // Declaration order matters here: the loop comes first because the systems below take a
    // reference to it, and the backend comes before the input that reads it. Destruction runs in
    // reverse, so the loop outlives them.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    ui::UiSystem uiSystem{loop};
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input{backend, loop, kScreen};
    platform::scene::Scene& scene = scenes.CreateScene("MergeScreen");
    platform::view::Camera* camera = nullptr;
    platform::scene::Node* panel = nullptr;

    InputWorld() {
        platform::FrameLoop::SetCurrent(&loop);
        Orchardy::Scripts::MergeScreen::MergeScreenLayers::Register();
        platform::render::OutputSize::Of(loop.world()).Set(kScreen);
        uiSystem.MakeCurrent();
        uiSystem.SetScreenSize(kScreen);
        platform::scene::Node* cameraNode = scene.CreateNode("Camera");
        cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
        camera = cameraNode->AddComponent<platform::view::Camera>();
        // Half the visible height in world units: 1920 / 100 / 2 = 9.6.
        camera->camera().orthographicSize = kScreen.y / kPixelsPerUnit / 2;

        platform::scene::Node* canvas = scene.CreateNode("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::EventSystem>();
        panel = canvas->CreateChild("Panel");
        auto* rect = panel->AddComponent<ui::RectTransform>();
        rect->setSizeDelta({kScreen.x, 200});
        // Positions count from the canvas centre, so y is -960 + 100 = -860. With a height of 200
        // the panel spans -960 to -760, which is screen y 0 to 200.
        rect->setAnchoredPosition({0, -kScreen.y / 2 + 100});
        panel->AddComponent<ui::Image>();
        loop.Step(1);
    }
    // Runs before the members are destroyed, so the current-loop pointer does not outlive the
    // loop.
    ~InputWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    // World (1, 2) becomes (540 + 100, 960 + 200) = (640, 1160).
    static Vector2 ToScreen(Vector2 world) {
        return {kScreen.x / 2 + world.x * kPixelsPerUnit, kScreen.y / 2 + world.y * kPixelsPerUnit};
    }

    void Frames(int n = 1) { loop.Step(n); }
    // Writes the frames and runs them.
    void Run() {
        while (!backend.empty()) loop.Step(1);
    }
};

} // namespace inputtest
