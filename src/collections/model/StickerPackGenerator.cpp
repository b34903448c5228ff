/*
 * Draws the stickers of a pack and keeps the streaks that force a new one. GenerateStickersForPack
 * groups the stickers of opened sets by rarity, then for each chance row rolls a rarity with
 * RollRarity and lets PickIndex choose within that group. The saved sticker counts are only read
 * here, while the streaks change during the draw, so generating a pack and discarding the result
 * still moves the duplicate protection.
 */
#include "collections/model/StickerPackGenerator.h"

#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "platform/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Orchardy::Scripts::Collections {

namespace {

// These names become part of the streak keys in the save record; after a rename, streaks stored
// under the old name are no longer found.
const char* TypeName(EStickerType type) {
    switch (type) {
    case EStickerType::None: return "None";
    case EStickerType::Basic: return "Basic";
    case EStickerType::Golden: return "Golden";
    case EStickerType::Holographic: return "Holographic";
    }
    return "None";
}

size_t Next(platform::Random& random, size_t n) { return static_cast<size_t>(random.Below(n)); }

} // namespace

std::string StickerDuplicateProtection::StreakKey(const StickerRarityKey& rarity) {
    return fmt::format("{}_{}", rarity.stars, TypeName(rarity.type));
}

int32_t StickerDuplicateProtection::GetStreak(const StickerRarityKey& rarity) const {
    const auto it = _streaks.find(StreakKey(rarity));
    return it == _streaks.end() ? 0 : it->second;
}

// The candidates must not be empty, since the index is drawn below their number. Under the
// threshold any candidate may come up: a new one clears the streak, a duplicate raises it by 1. A
// streak of 9 becomes 10 with one more duplicate, and the next pick of that rarity is drawn from
// the new stickers alone.
size_t StickerDuplicateProtection::PickIndex(const StickerRarityKey& rarity, const std::vector<std::string>& candidates,
                                             const std::function<bool(const std::string&)>& isNew, platform::Random& random,
                                             bool& isGuaranteed) {
    isGuaranteed = false;
    const std::string key = StreakKey(rarity);
    const int32_t streak = GetStreak(rarity);
    if (streak < DUPLICATE_THRESHOLD) {
        const size_t i = Next(random, candidates.size());
        if (isNew(candidates[i])) _streaks.erase(key);
        else _streaks[key] = streak + 1;
        return i;
    }
    // Cleared even when no new sticker is left; that pick then falls back to any candidate and
    // isGuaranteed stays false.
    _streaks.erase(key);
    std::vector<size_t> fresh;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (isNew(candidates[i])) fresh.push_back(i);
    if (fresh.empty()) return Next(random, candidates.size());
    isGuaranteed = true;
    return fresh[Next(random, fresh.size())];
}

StickerPackGenerator::StickerPackGenerator(const StickerCollectionConfigRepository& config,
                                           const StickerCollectionStateHelper& stateHelper,
                                           StickerDuplicateProtection& protection, std::shared_ptr<platform::Random> random)
    : _config(config), _stateHelper(stateHelper), _protection(protection), _random(std::move(random)) {}

StickerRarityKey StickerPackGenerator::RollRarity(const PackChancesConfig& card, platform::Random& random) {
    const StickerRarityKey first = card.chances.empty() ? StickerRarityKey{1, EStickerType::Basic} : card.chances.front().first;
    int64_t sum = 0;
    for (const auto& [rarity, weight] : card.chances) sum += weight;
    if (sum <= 0) return first;
    int64_t r = static_cast<int64_t>(random.Below(static_cast<uint64_t>(sum)));
    // Weights 70, 25 and 5 sum to 100; a roll of 80 goes down to 10 and then to -15, so the second
    // rarity is returned.
    for (const auto& [rarity, weight] : card.chances) {
        r -= weight;
        if (r < 0) return rarity;
    }
    return first;
}

std::vector<std::string> StickerPackGenerator::GenerateStickersForPack(const std::string& packId, bool& withGuaranteedNew) {
    withGuaranteedNew = false;
    std::vector<std::string> result;
    const PackConfig* pack = _config.packsConfig().Find(packId);
    if (!pack) return result;

    // Rarity to ids, keys in order of first appearance, ids in pool order.
    std::vector<std::pair<StickerRarityKey, std::vector<std::string>>> pool;
    for (const auto& [setId, set] : _stateHelper.setsState()) {
        const EStickerSetState state = set->saveData->stickerSetState;
        if (state != EStickerSetState::ReadyToUnlock && state != EStickerSetState::InProgress && state != EStickerSetState::Completed)
            continue;
        for (const auto& saved : set->saveData->stickers) {
            const auto* sticker = saved ? _stateHelper.stickersState().Find(saved->id) : nullptr;
            if (!sticker) continue;
            const StickerRarityKey rarity = (*sticker)->config.rarity;
            auto entry = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.first == rarity; });
            if (entry == pool.end()) entry = pool.insert(pool.end(), {rarity, {}});
            entry->second.push_back(saved->id);
        }
    }
    const auto isNew = [this](const std::string& id) {
        const auto* sticker = _stateHelper.stickersState().Find(id);
        return sticker && (*sticker)->saveData->count == 0;
    };

    for (const PackChancesConfig& card : pack->chancesPerCard) {
        // A pool smaller than the pack gives fewer stickers than the pack has chance rows.
        if (pool.empty()) break;
        StickerRarityKey rarity = RollRarity(card, *_random);
        auto entry = std::find_if(pool.begin(), pool.end(), [&](const auto& e) { return e.first == rarity; });
        if (entry == pool.end()) {
            // Every list left in the pool is non-empty: emptied ones are removed at once.
            entry = pool.begin() + static_cast<std::ptrdiff_t>(Next(*_random, pool.size()));
            // The streak must be read and written under the rarity really drawn, not the one
            // rolled.
            rarity = entry->first;
        }
        bool guaranteed = false;
        const size_t index = _protection.PickIndex(rarity, entry->second, isNew, *_random, guaranteed);
        withGuaranteedNew = withGuaranteedNew || guaranteed;
        // Copied out before the erase, which shifts the later ids down by one.
        result.push_back(entry->second[index]);
        entry->second.erase(entry->second.begin() + static_cast<std::ptrdiff_t>(index));
        if (entry->second.empty()) pool.erase(entry);
    }
    return result;
}

} // namespace Orchardy::Scripts::Collections
