/*
 * Passes the game states' loading-window calls on to the view in the scene. Filling and fading go
 * to the view itself, while keeping, hiding and destroying act on the topmost node above it, so
 * they reach the whole tree the view sits in. Once Destroy has run, the calls do nothing.
 */
#include "game/states/LoadingWindowAdapter.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "ui/loading/LoadingData.h"
#include "ui/loading/LoadingWindowView.h"

namespace Orchardy::Scripts::Core::States {
namespace {

// Climbs parent by parent: for a view under a panel under a canvas it returns the canvas, and a
// node without a parent is its own root.
platform::scene::Node& RootOf(platform::scene::Node& node) {
    platform::scene::Node* root = &node;
    while (root->parent()) root = root->parent();
    return *root;
}

} // namespace

LoadingWindowAdapter::LoadingWindowAdapter(LoadingWindowView& view, platform::scene::SceneManager& scenes)
    : _view(&view), _scenes(scenes) {}

void LoadingWindowAdapter::KeepAcrossScenes() {
    if (_view) _scenes.DontDestroyOnLoad(&RootOf(_view->node()));
}

void LoadingWindowAdapter::Fill(const LoadingData& data, float duration) {
    if (_view) _view->Fill(data, duration);
}

void LoadingWindowAdapter::FullFill(float duration) {
    if (_view) _view->FullFill(duration);
}

void LoadingWindowAdapter::FadeOut(float duration) {
    if (_view) _view->FadeOut(duration);
}

void LoadingWindowAdapter::Hide() {
    if (_view) RootOf(_view->node()).SetActive(false);
}

void LoadingWindowAdapter::Destroy() {
    if (!_view) return;
    platform::scene::Object::Destroy(&RootOf(_view->node()));
    // Cleared because the view goes with its root; the null checks in the other methods, and in a
    // second Destroy, depend on it.
    _view = nullptr;
}

} // namespace Orchardy::Scripts::Core::States
