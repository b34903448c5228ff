#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::MergeScreen {

// Adds "ItemView", "ItemGeneratorView", "SplitterBoosterView",
// "ClonerBoosterView", "BrewSkipperBoosterView" and "RadialFillRenderer" to
// the registry field templates are read with. Sprite names are looked up in
// `sprites`, which must outlive the registry. False when a name was taken.
bool RegisterItemViewComponents(platform::scene::ComponentRegistry& registry,
                                const platform::render::ISpriteSource* sprites);

} // namespace Orchardy::Scripts::MergeScreen
