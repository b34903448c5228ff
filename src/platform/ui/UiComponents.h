#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace platform::ui {

// Registers every interface component under its class name ("RectTransform",
// "Canvas", "Image", "Button", ...) so view templates can build windows.
// False when some name was already taken (logged by the registry).
bool RegisterUiComponents(scene::ComponentRegistry& registry);

} // namespace platform::ui
