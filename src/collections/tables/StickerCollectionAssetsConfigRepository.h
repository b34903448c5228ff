#pragma once
#include "collections/tables/StickerCollectionAssetsConfig.h"
#include "data/static_data/FileRepository.h"

#include <optional>

namespace Orchardy::Scripts::Collections {

// The "StickerCollectionAssetsConfig" asset; absent until loaded. A file that
// is not a readable asset raises, naming it and the set or pack.
class StickerCollectionAssetsConfigRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::optional<StickerCollectionAssetsConfig>& assetsConfig() const { return _assetsConfig; }

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::optional<StickerCollectionAssetsConfig> _assetsConfig;
};

} // namespace Orchardy::Scripts::Collections
