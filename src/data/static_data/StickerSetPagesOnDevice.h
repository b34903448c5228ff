#pragma once
#include "collections/tables/StickerSetPageLoader.h"

namespace Orchardy::Scripts::Data {

// How the album loads a set's page: only content already on the device, on
// the spot (a local load, never a download). The template stays loaded.
Collections::StickerSetPageLoader::Load StickerSetPagesOnDevice();

} // namespace Orchardy::Scripts::Data
