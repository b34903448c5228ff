#pragma once
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Collections {

enum class EStickerType : int32_t { None = 0, Basic = 1, Golden = 2, Holographic = 3 };
enum class EStickerSetType : int32_t { None = 0, Regular = 1 };

struct StickerRarityKey {
    int32_t stars = 0;
    EStickerType type = EStickerType::None;

    bool operator==(const StickerRarityKey&) const = default;
};

struct StickerConfig {
    std::string stickerId;
    std::string setId;
    StickerRarityKey rarity;
    std::string localisationKey;
};

struct StickerSetConfig {
    std::string setId;
    EStickerSetType type = EStickerSetType::None;
    int32_t unlockLevel = 0;
    // One or two entries: the first is always there, the second only when its id is set.
    std::vector<Rewards::PendingRewardData> rewards;
    std::string localisationKey;

    // The number after the last "_" of the id; sets without one sort last.
    int32_t setIndex() const;
};

struct PackBaseConfig {
    std::string packId;
    int32_t stars = 0;
    int32_t cardsTotal = 0;
    std::string localisationKey;
};

// One card of a pack: the weights of the eight rarities that can be drawn for it.
struct PackChancesConfig {
    int32_t cardNumber = 0;
    // Always these eight keys in this order, which the weighted roll walks:
    // 1..5 stars Basic, then 3..5 stars Golden.
    std::vector<std::pair<StickerRarityKey, int32_t>> chances;
};

struct PackConfig {
    std::string packId;
    int32_t stars = 0;
    int32_t cardsTotal = 0;
    std::string localisationKey;
    // In file order; their number is how many cards the pack really yields.
    std::vector<PackChancesConfig> chancesPerCard;
};

} // namespace Orchardy::Scripts::Collections

template <>
struct std::hash<Orchardy::Scripts::Collections::StickerRarityKey> {
    size_t operator()(const Orchardy::Scripts::Collections::StickerRarityKey& key) const noexcept {
        return std::hash<int64_t>()((static_cast<int64_t>(key.stars) << 8) | static_cast<int64_t>(key.type));
    }
};
