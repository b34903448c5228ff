/*
 * Ties four how-to component types to string names in the registry the caller passes in, and keeps
 * no state of its own.
 */
#include "collections/how_to/HowToComponents.h"

#include "collections/how_to/ScrollableHowToPages.h"
#include "collections/how_to/StickerHowToWindows.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Collections {

void RegisterHowToComponents(platform::scene::ComponentRegistry& registry) {
    // The name is a separate literal, so renaming the class leaves the registered name as it was.
    registry.Register<StickerHowToWindow>("StickerHowToWindow");
    registry.Register<StickerSetCompleteWindow>("StickerSetCompleteWindow");
    registry.Register<ScrollableHowToPages>("ScrollableHowToPages");
    registry.Register<StickerHowToMainPageView>("StickerHowToMainPageView");
}

} // namespace Orchardy::Scripts::Collections
