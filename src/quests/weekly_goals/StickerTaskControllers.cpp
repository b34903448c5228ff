/*
 * Turns each granted sticker list into one progress report. The base class subscribes and decides
 * whether a count is worth reporting, while the subclasses' Count() decides which stickers
 * qualify.
 */
#include "quests/weekly_goals/StickerTaskControllers.h"

#include "collections/service/IStickerCollectionService.h"

#include <algorithm>

namespace Orchardy::Scripts::Quests {

void StickerTaskControllerBase::OnActivate() {
    if (!_stickers) return;
    _stickers->onStickersGranted()
        .Subscribe([this](const Collections::StickerStateList& stickers) {
            const int32_t count = Count(stickers);
            if (count > 0 || ReportsZero()) Report(count);
        })
        .AddTo(subscriptions());
}

// Null entries are skipped, and a golden sticker counts whatever its stars.
int32_t CollectGoldenStickersTaskController::Count(const Collections::StickerStateList& stickers) const {
    return static_cast<int32_t>(std::count_if(stickers.begin(), stickers.end(), [](const auto& sticker) {
        return sticker && sticker->config.rarity.type == Collections::EStickerType::Golden;
    }));
}

// The comparison is for equality, so a five-star sticker adds nothing to a four-star task. Null
// entries are skipped here too.
int32_t CollectNStarStickersTaskControllerBase::Count(const Collections::StickerStateList& stickers) const {
    const int32_t stars = requiredStars();
    return static_cast<int32_t>(std::count_if(stickers.begin(), stickers.end(), [stars](const auto& sticker) {
        return sticker && sticker->config.rarity.stars == stars;
    }));
}

} // namespace Orchardy::Scripts::Quests
