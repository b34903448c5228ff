#pragma once
#include <map>
#include <string>

namespace Orchardy::Scripts::Collections {

// Art of one set: sprite addresses and the content address of its album page template.
struct StickerSetAssetConfig {
    std::string setPreviewIcon;
    std::string setHeaderBG;
    std::string setPage;
};

// Art of one pack: the reward sprite, the opening animation view's address and its sound.
struct StickerPackAssetConfig {
    std::string rewardIcon;
    std::string animationController;
    std::string audioPath;
};

struct StickerCollectionAssetsConfig {
    std::map<std::string, StickerSetAssetConfig> sets;
    std::map<std::string, StickerPackAssetConfig> packs;
};

} // namespace Orchardy::Scripts::Collections
