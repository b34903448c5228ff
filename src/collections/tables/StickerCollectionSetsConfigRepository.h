#pragma once
#include "collections/tables/InsertionOrderedMap.h"
#include "collections/tables/StickerRecords.h"
#include "data/static_data/FileRepository.h"

namespace Orchardy::Scripts::Collections {

// "stickerCollectionSets": sets by id, each with one or two completion rewards. Rows with a blank key are skipped; a later row with the same key
// replaces the earlier one in place.
class StickerCollectionSetsConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const InsertionOrderedMap<StickerSetConfig>& sets() const { return _sets; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    InsertionOrderedMap<StickerSetConfig> _sets;
};

} // namespace Orchardy::Scripts::Collections
