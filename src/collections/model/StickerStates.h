#pragma once
#include "collections/model/StickerCollectionSaveData.h"
#include "collections/tables/StickerRecords.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Collections {

// One sticker at run time: its configuration beside its saved entry.
struct StickerStateData {
    StickerConfig config;
    std::shared_ptr<StickerSaveData> saveData;

    // Received exactly once so far.
    bool isNew() const { return saveData && saveData->count == 1; }
};

// One set at run time: its configuration beside its saved entry.
struct StickerSetStateData {
    // What the album counts a set's progress against.
    static constexpr int32_t stickersPerSet = 9;

    StickerSetConfig config;
    std::shared_ptr<StickerSetSaveData> saveData;
};

using StickerStateList = std::vector<std::shared_ptr<StickerStateData>>;

} // namespace Orchardy::Scripts::Collections
