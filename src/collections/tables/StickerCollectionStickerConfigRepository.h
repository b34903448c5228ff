#pragma once
#include "collections/tables/InsertionOrderedMap.h"
#include "collections/tables/StickerRecords.h"
#include "data/static_data/FileRepository.h"

namespace Orchardy::Scripts::Collections {

// "stickerCollectionStickers": stickers by id (column "fullId"). Rows with a blank key are skipped; a later row with the same key
// replaces the earlier one in place.
class StickerCollectionStickerConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const InsertionOrderedMap<StickerConfig>& stickers() const { return _stickers; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    InsertionOrderedMap<StickerConfig> _stickers;
};

} // namespace Orchardy::Scripts::Collections
