#pragma once
#include "collections/tables/StickerRecords.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::render {
class MaterialInstance;
}

namespace Orchardy::Scripts::Collections {

// How one kind of sticker is drawn: the picture, its backing and the mesh the
// placing animation curls. Views copy what they change, so these stay as loaded.
struct StickerVariation {
    std::shared_ptr<platform::render::MaterialInstance> materialUi;
    std::shared_ptr<platform::render::MaterialInstance> materialSlot;
    std::shared_ptr<platform::render::MaterialInstance> materialAnimated;
};

// The materials of every kind of sticker. File:
// {"stickerVariations": {"Basic": {"materialUi": <material asset>, "materialSlot": ..., "materialAnimated": ...}, ...}}
// with kinds by name ("Basic", "Golden", "Holographic"); a kind or material that
// does not read is left out with a logged error.
struct StickerRenderingConfig {
    std::map<EStickerType, StickerVariation> stickerVariations;

    // Null, with the error every sticker view logs, for a kind without an entry.
    const StickerVariation* Find(EStickerType type) const;

    static StickerRenderingConfig FromJsonText(std::string_view json);
    static const char* TypeName(EStickerType type);
};

} // namespace Orchardy::Scripts::Collections
