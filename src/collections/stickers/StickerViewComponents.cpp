/*
 * Enters the sticker view classes in a component registry under fixed names, one registration per
 * class, and adds the mesh renderer only when a lookup finds none under that name, so a
 * registration made earlier by other code is kept.
 */
#include "collections/stickers/StickerViewComponents.h"

#include "collections/stickers/StickerAnimator.h"
#include "collections/stickers/StickerStarsView.h"
#include "collections/stickers/StickerView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/view/MeshRenderer.h"

namespace Orchardy::Scripts::Collections {

void RegisterStickerViewComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<StickerView>("StickerView");
    registry.Register<StickerStarsView>("StickerStarsView");
    registry.Register<StickerCounterView>("StickerCounterView");
    registry.Register<StickerAnimator>("StickerAnimator");
    // The animator's mesh; interface templates have no other use for one.
    if (!registry.Find("MeshRenderer")) registry.Register<platform::view::MeshRenderer>("MeshRenderer");
}

} // namespace Orchardy::Scripts::Collections
