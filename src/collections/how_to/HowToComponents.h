/*
 * Declares the single call that adds the how-to components to a registry, which is only
 * forward-declared here.
 */
#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Collections {

// "StickerHowToWindow", "StickerSetCompleteWindow", "ScrollableHowToPages", "StickerHowToMainPageView".
void RegisterHowToComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Collections
