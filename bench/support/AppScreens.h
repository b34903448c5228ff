#pragma once
#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace fwbench {

// True once the merge screen's scene is the active one and its container has started.
template <class App>
bool OnMergeScreen(App& app) {
    platform::scene::Scene* active = app.engine.scenes().activeScene();
    return active && active->name() == "MergeScreenScene" && active->containerAs<di::Container>() &&
           active->containerAs<di::Container>()->started();
}

// Opens the merge screen from the developer console, as the benches reach it
// from the tower, and waits at most ten seconds for it.
template <class App>
void OpenMergeScreen(App& app) {
    app.engine.debugOptions().Press("Merge field", "Open the merge screen");
    for (int frame = 0; frame < 600 && !OnMergeScreen(app); ++frame) app.StepFrames(1);
    if (!OnMergeScreen(app)) throw std::runtime_error("the merge screen did not open");
}

// The window component `T` on the node called `name` under the window
// canvas, shown or hidden; null while no such window is open.
template <class T, class Windows>
T* FindWindow(Windows& windows, const char* name) {
    platform::scene::Node* canvas = windows.windowCanvas();
    platform::scene::Node* node = canvas ? canvas->FindChildRecursive(name) : nullptr;
    return node ? node->GetComponent<T>() : nullptr;
}

// Closes the open windows, and those that open as others close, for at most
// twenty rounds of half a second.
template <class App, class Windows>
void CloseOpenWindows(App& app, Windows& windows) {
    for (int i = 0; i < 20 && !windows.openWindowsRx().Items().empty(); ++i) {
        windows.CloseAll("bench");
        app.StepFrames(30);
    }
}

} // namespace fwbench
