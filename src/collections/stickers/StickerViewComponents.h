#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Collections {

// "StickerView", "StickerStarsView", "StickerCounterView", "StickerAnimator", and "MeshRenderer" when missing.
void RegisterStickerViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Collections
