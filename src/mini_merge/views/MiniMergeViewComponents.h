#pragma once

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::MiniMerge {

// The board's view components for its own registry: "MiniMergeCellView",
// "MiniMergeCellBlocker", "MiniMergeItemView", "MiniMergeGeneratorView",
// "MiniMergeFieldItemSelection", and the merge screen's "RadialFillRenderer"
// and "MergeItemsVfx" the board's templates use. False when a name was taken.
bool RegisterMiniMergeViewComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites);

} // namespace Orchardy::Scripts::MiniMerge
