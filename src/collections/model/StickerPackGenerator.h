#pragma once
#include "collections/tables/StickerRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Collections {

class StickerCollectionConfigRepository;
class StickerCollectionStateHelper;

// After ten duplicates of one rarity in a row the next pick of that rarity
// is a sticker the player lacks, when one is left. The streaks are the save
// record's own map, so they survive restarts.
class StickerDuplicateProtection {
public:
    static constexpr int32_t DUPLICATE_THRESHOLD = 10;

    explicit StickerDuplicateProtection(std::map<std::string, int32_t>& streaks) : _streaks(streaks) {}

    // "3_Golden": the stars and the type's name.
    static std::string StreakKey(const StickerRarityKey& rarity);
    int32_t GetStreak(const StickerRarityKey& rarity) const;
    size_t PickIndex(const StickerRarityKey& rarity, const std::vector<std::string>& candidates,
                     const std::function<bool(const std::string&)>& isNew, platform::Random& random, bool& isGuaranteed);

private:
    std::map<std::string, int32_t>& _streaks;
};

// Which stickers a pack holds: one card per chance row, a weighted rarity
// then a pick among the stickers of the open sets, never one twice a pack.
class StickerPackGenerator {
public:
    // All must outlive the generator.
    StickerPackGenerator(const StickerCollectionConfigRepository& config, const StickerCollectionStateHelper& stateHelper,
                         StickerDuplicateProtection& protection, std::shared_ptr<platform::Random> random);

    // An unknown pack yields nothing; the caller reports it.
    std::vector<std::string> GenerateStickersForPack(const std::string& packId, bool& withGuaranteedNew);
    // Walks the weights in their fixed order; (1, Basic) when they sum to 0.
    static StickerRarityKey RollRarity(const PackChancesConfig& card, platform::Random& random);

private:
    const StickerCollectionConfigRepository& _config;
    const StickerCollectionStateHelper& _stateHelper;
    StickerDuplicateProtection& _protection;
    std::shared_ptr<platform::Random> _random;
};

} // namespace Orchardy::Scripts::Collections
