#pragma once
// Header-only: the test binaries that use it link the platform libraries.
#include "platform/core/FrameLoop.h"
#include "platform/math/Vector.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace testsupport {

// A headless interface stepped by hand: the frame loop with its scheduler
// and tweens, one scene, and the UI (made current) with the shipped fonts
// at the given screen size. Component types are the test's to register.
struct UiRig {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene;

    UiRig(const char* sceneName, platform::Vector2 screenSize) : scene(scenes.CreateScene(sceneName)) {
        ui.MakeCurrent();
        ui.SetScreenSize(screenSize);
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
    }
};

} // namespace testsupport
