#pragma once
#include "ui/widgets/WidgetComponents.h"

#include "platform/core/FrameLoop.h"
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
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "support/UiRig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace widgettest {

constexpr float kFrame = 1.0f / 60.0f;

// A headless interface scene with the game's widget components, stepped by hand.
struct WidgetWorld : testsupport::UiRig {
    WidgetWorld() : UiRig("Widgets", {1080, 1920}) {
        platform::FrameLoop::SetCurrent(&loop);
        platform::ui::RegisterUiComponents(components);
        Orchardy::Scripts::Core::RegisterWidgetComponents(components);
    }

    // A template from inline JSON, instantiated at the top level; null (and
    // a test failure) when it does not load.
    platform::scene::Node* Spawn(const nlohmann::json& document) {
        const auto loaded = templates.Load(document.value("name", "view"), document);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        if (!loaded.ok()) return nullptr;
        return templates.Instantiate(*loaded.value, scene);
    }

    void Step(int frames, float dt = kFrame) { loop.Step(frames, dt); }
    // Seconds as whole frames of 1/60 s (rounded).
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

// A tap as the event system delivers it.
inline void Click(platform::ui::Button& button) {
    platform::ui::PointerEventData data;
    button.OnPointerClick(data);
}

} // namespace widgettest
