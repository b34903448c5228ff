#pragma once
#include <memory>

namespace platform::scene {
class ComponentRegistry;
class SceneManager;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::render {
class TextureCache;
}

namespace Orchardy::Scripts::Core {

class ViewRegistry;

// What the window service and the view factories need from the app besides
// the content system. All three must be present for windows to exist; with
// any of them missing the game runs without the window service.
struct ViewServices {
    // New views are created in its active scene.
    std::shared_ptr<platform::scene::SceneManager> scenes;
    // Every component type view templates name, window classes included.
    std::shared_ptr<platform::scene::ComponentRegistry> components;
    // The game's list of view classes and their template addresses.
    std::shared_ptr<ViewRegistry> registry;
    // Shared by the sprite service; empty: the installer makes one.
    std::shared_ptr<platform::render::TextureCache> textures;
    // The project's view templates that more than one screen makes (the top
    // panel is on the tower, the main and the merge screen), each read once
    // on first need; empty: made by the first install that asks for it
    // (InstallerSupport::SharedTemplates).
    mutable std::shared_ptr<platform::scene::TemplateRegistry> sharedTemplates;
};

} // namespace Orchardy::Scripts::Core
