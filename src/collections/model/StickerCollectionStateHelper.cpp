/*
 * Joins the saved collection with its configuration and derives counts from the result. The
 * constructor builds the two state maps first and the three counts last, because the counts walk
 * those maps. Each state holds the record's own entry through a shared pointer, so opening a set
 * or spending duplicates here changes the save directly. A count stays as it was until its
 * Calculate call runs again, so code that changes sticker counts or set states must make that call
 * afterwards.
 */
#include "collections/model/StickerCollectionStateHelper.h"

#include "collections/tables/StickerCollectionConfigRepository.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <algorithm>

namespace Orchardy::Scripts::Collections {

StickerCollectionStateHelper::StickerCollectionStateHelper(const StickerCollectionConfigRepository& config,
                                                           StickerCollectionSaveData& saveData) {
    if (saveData.sets)
        for (const auto& set : *saveData.sets) {
            if (!set) continue;
            const StickerSetConfig* setConfig = config.setsConfigs().Find(set->id);
            if (!setConfig) {
                Core::DebugExtension::ReportErrorAsException(
                    fmt::format("[StickerCollection] saved set '{}' has no configuration; it is kept and skipped", set->id));
                continue;
            }
            _setsState.InsertOrAssign(set->id, std::make_shared<StickerSetStateData>(StickerSetStateData{*setConfig, set}));
        }
    // Walks the sets that got a state, not the record, so the stickers of an unconfigured set get
    // no state either.
    for (const auto& [setId, set] : _setsState)
        for (const auto& sticker : set->saveData->stickers) {
            if (!sticker) continue;
            const StickerConfig* stickerConfig = config.stickersConfig().Find(sticker->id);
            if (!stickerConfig) {
                Core::DebugExtension::ReportErrorAsException(fmt::format(
                    "[StickerCollection] saved sticker '{}' of set '{}' has no configuration; it is kept and skipped", sticker->id, setId));
                continue;
            }
            _stickersState.InsertOrAssign(sticker->id, std::make_shared<StickerStateData>(StickerStateData{*stickerConfig, sticker}));
        }
    CalculateDuplicatedStars();
    CalculateCompletedSets();
    CalculateCollectedStickers();
}

void StickerCollectionStateHelper::CheckIfSetsUnlockRequired(int32_t playerLevel) {
    bool opened = false;
    for (const auto& [setId, set] : _setsState) {
        EStickerSetState& state = set->saveData->stickerSetState;
        if ((state == EStickerSetState::None || state == EStickerSetState::Locked) && playerLevel >= set->config.unlockLevel) {
            state = EStickerSetState::ReadyToUnlock;
            opened = true;
        }
    }
    // Sent after the loop, so a listener finds every set of this check already opened: at level 5,
    // sets with unlock levels 3 and 5 give one signal and a set at 8 stays closed.
    if (opened) _onNewSetsUnlocked.OnNext(rx::Unit{});
}

void StickerCollectionStateHelper::CalculateDuplicatedStars() {
    int64_t stars = 0;
    // A 3-star sticker held 4 times adds 3 * 3 = 9. The sum is 64-bit and clamped, so a large
    // record cannot wrap the 32-bit balance.
    for (const auto& [id, sticker] : _stickersState)
        if (sticker->saveData->count >= 2)
            stars += static_cast<int64_t>(sticker->config.rarity.stars) * (sticker->saveData->count - 1);
    _duplicatedStars = static_cast<int32_t>(std::clamp<int64_t>(stars, 0, INT32_MAX));
}

void StickerCollectionStateHelper::CalculateCompletedSets() {
    int32_t completed = 0;
    for (const auto& [id, set] : _setsState)
        if (set->saveData->stickerSetState == EStickerSetState::Completed) ++completed;
    _completedSetsCount = completed;
}

void StickerCollectionStateHelper::CalculateCollectedStickers() {
    int32_t collected = 0;
    for (const auto& [id, sticker] : _stickersState)
        if (sticker->saveData->count > 0) ++collected;
    _collectedStickersCount = collected;
}

void StickerCollectionStateHelper::ReduceDuplicatedCards(int32_t starsPrice) {
    std::vector<std::shared_ptr<StickerStateData>> duplicates;
    for (const auto& [id, sticker] : _stickersState)
        if (sticker->saveData->count >= 2) duplicates.push_back(sticker);
    std::stable_sort(duplicates.begin(), duplicates.end(),
                     [](const auto& a, const auto& b) { return a->config.rarity.stars < b->config.rarity.stars; });
    int32_t left = starsPrice;
    for (const auto& sticker : duplicates) {
        if (left < 1) break;
        const int32_t stars = sticker->config.rarity.stars;
        // Whole copies only. With 5 left, a 1-star sticker held 4 times gives up 3 copies and
        // leaves 2; a 3-star one then fits 2 / 3 = 0 times and is passed over.
        const int32_t fits = stars > 0 ? left / stars : 0;
        const int32_t n = std::min(sticker->saveData->count - 1, fits);
        if (n <= 0) continue;
        sticker->saveData->count -= n;
        left -= n * stars;
    }
    CalculateDuplicatedStars();
}

} // namespace Orchardy::Scripts::Collections
