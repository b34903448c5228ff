#pragma once
#include "core/boot/InstallContext.h"

// The sticker collection's own binding (off without the balance tables and the
// window inputs), and the registration of its record. The installer's table
// lists it at its place in the boot's order; the view side binds the stickers'
// rendering materials (in StickerViewBindings.cpp).
namespace Orchardy::Scripts::Collections {

void BindStickerCollectionService(di::Container& c, const Core::InstallContext& context);

void PersistStickerCollectionService(Core::PersistentRegistry& registry);

// The materials every sticker view copies from, read once from the assets folder.
void BindStickerRenderingConfig(di::Container& c, const Core::InstallContext& context);

} // namespace Orchardy::Scripts::Collections
