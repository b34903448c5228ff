#pragma once
#include <filesystem>

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::UI {

// Lets the game's view templates draw particles ("ParticleSystem", with
// "ParticleSystemGraphic" inside canvases; sprites by the interface's names)
// and skeletons ("SkeletonGraphic" in canvases, "SkeletonAnimation"
// elsewhere), played through a plain "SkeletonAnimationController": every "<name>.json" of the
// content's "skeletons" folder with its "<name>.atlas.json" is known under
// "skeletons/<name>", its pictures drawn for the screen's width as the
// templates are laid out for 1080 units. Loaded once per process for each
// content folder.
void RegisterEffectViews(platform::scene::ComponentRegistry& registry, const std::filesystem::path& assetsFolder);

} // namespace Orchardy::Scripts::UI
