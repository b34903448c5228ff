#pragma once
#include "collections/tables/InsertionOrderedMap.h"
#include "collections/tables/StickerRecords.h"
#include "data/static_data/FileRepository.h"

namespace Orchardy::Scripts::Collections {

// "stickerCollectionPackChances": one row per card, appended in file order to
// its pack's list (the file order, not "cardNumber", is the card's position).
class StickerPackChancesConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const InsertionOrderedMap<std::vector<PackChancesConfig>>& packsChancesConfig() const { return _packsChancesConfig; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    InsertionOrderedMap<std::vector<PackChancesConfig>> _packsChancesConfig;
};

} // namespace Orchardy::Scripts::Collections
