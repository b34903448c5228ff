/*
 * Ties component names to the album's view classes in the scene registry, so that these views can
 * be created from a name. The strings are matched at run time, so a changed name has to change in
 * the templates as well.
 */
#include "collections/album/AlbumComponents.h"

#include "collections/album/StarsShopViews.h"
#include "collections/album/StickerAlbumViews.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Collections {

void RegisterAlbumComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<StickerSetPageView>("StickerSetPageView");
    registry.Register<StickerSetButtonView>("StickerSetButtonView");
    registry.Register<StickerCollectionMainWindow>("StickerCollectionMainWindow");
    registry.Register<StickerSetWindow>("StickerSetWindow");
    registry.Register<StickerCollectionBadge>("StickerCollectionBadge");
    registry.Register<StickerStarsShopWindow>("StickerStarsShopWindow");
    registry.Register<StarsShopOfferView>("StarsShopOfferView");
    registry.Register<StickerStarsShopBadge>("StickerStarsShopBadge");
}

} // namespace Orchardy::Scripts::Collections
