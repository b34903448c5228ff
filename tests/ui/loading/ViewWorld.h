#pragma once
#include "ui/loading/LoadingComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"
#include "support/UiRig.h"

#include <gtest/gtest.h>

#include <string>

namespace loadingtest {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// The loading scene as the game draws it, off-screen: the interface with the
// shipped fonts, the game's component types, the templates from assets/ui.
struct ViewWorld : testsupport::UiRig {
    ViewWorld() : UiRig("Loading", {kWidth, kHeight}) {
        platform::ui::RegisterUiComponents(components);
        Orchardy::Scripts::Core::RegisterLoadingComponents(components);
        Orchardy::Scripts::Core::RegisterWidgetComponents(components);
    }

    // Null (with the problems as a test failure) when the template is broken.
    platform::scene::Node* Spawn(const std::string& asset) {
        const auto file = testsupport::SourceDir() / "assets" / "ui" / (asset + ".json");
        const auto loaded = templates.LoadFile(asset, file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }

    void Step(int frames, float dt = kFrame) { loop.Step(frames, dt); }
};

// A ViewWorld that also draws every frame on a software surface.
struct DrawnWorld : ViewWorld {
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};

    DrawnWorld() { sceneRenderer.SetUi(&ui); }
};

} // namespace loadingtest
