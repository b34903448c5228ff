#pragma once
#include "collections/tables/InsertionOrderedMap.h"
#include "collections/tables/StickerRecords.h"
#include "data/static_data/FileRepository.h"

namespace Orchardy::Scripts::Collections {

// "stickerCollectionPacks": packs by id, in table order. Rows with a blank key are skipped; a later row with the same key
// replaces the earlier one in place.
class StickerPackConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const InsertionOrderedMap<PackBaseConfig>& packs() const { return _packs; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    InsertionOrderedMap<PackBaseConfig> _packs;
};

} // namespace Orchardy::Scripts::Collections
