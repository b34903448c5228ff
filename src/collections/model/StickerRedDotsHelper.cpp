/*
 * Derives the collection's red dots from the runtime states and publishes them through reactive
 * values. The constructor computes them once and then subscribes to set openings and window
 * openings; later changes of stickers or stars reach the dots only when the matching Check method
 * is called. Whatever changes a per-set count or the new-sets flag ends in UpdateMainDot, which
 * recomputes the badge.
 */
#include "collections/model/StickerRedDotsHelper.h"

#include "collections/model/StarsShopConfig.h"
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::Collections {

StickerRedDotsHelper::StickerRedDotsHelper(const StickerCollectionStateHelper& stateHelper,
                                           const StarsShopConfig& starsShopConfig, Core::IWindowService* windowService)
    : _stateHelper(stateHelper), _starsShopConfig(starsShopConfig) {
    CheckForStarsShop();
    std::vector<std::string> all;
    for (const auto& [setId, set] : _stateHelper.setsState()) all.push_back(setId);
    CheckSets(all);
    _stateHelper.onNewSetsUnlocked()
        .Subscribe([this](const rx::Unit&) {
            _newSetsRedDot = true;
            UpdateMainDot();
        })
        .AddTo(_subscriptions);
    if (windowService)
        windowService->onWindowOpenRx()
            .Where([](const std::type_index& type) { return type == Core::WindowKey<StickerCollectionMainWindowData>(); })
            .Subscribe([this](const std::type_index&) {
                _newSetsRedDot = false;
                UpdateMainDot();
            })
            .AddTo(_subscriptions);
}

void StickerRedDotsHelper::CheckForStarsShop() {
    int32_t affordable = 0;
    // duplicatedStars() is a cached sum, so it must be recalculated before this call or the offers
    // are judged by the old balance.
    for (const StarsShopOfferData& offer : _starsShopConfig.offersConfig)
        if (offer.starsPrice <= _stateHelper.duplicatedStars()) ++affordable;
    _starsShopCount.SetValue(affordable);
    UpdateMainDot();
}

void StickerRedDotsHelper::CheckForStickers(const StickerStateList& stickers) {
    std::vector<std::string> setIds;
    for (const auto& sticker : stickers)
        if (sticker) setIds.push_back(sticker->config.setId);
    CheckSets(setIds);
}

void StickerRedDotsHelper::ResetRedDotsForSer(const std::string& setId) {
    // Only the shown count is cleared; stickers still ReadyToUnlock in the record are counted
    // again by the next CheckSets for this set.
    _redDotsBySet.Set(setId, 0);
    UpdateMainDot();
}

void StickerRedDotsHelper::CheckSets(const std::vector<std::string>& setIds) {
    for (const std::string& setId : setIds) {
        const auto* set = _stateHelper.setsState().Find(setId);
        // Counted afresh for each id, so a repeated id does no harm and an unknown one gets 0.
        int32_t waiting = 0;
        if (set)
            for (const auto& sticker : (*set)->saveData->stickers)
                if (sticker && sticker->state == EStickerState::ReadyToUnlock) ++waiting;
        _redDotsBySet.Set(setId, waiting);
    }
    UpdateMainDot();
}

void StickerRedDotsHelper::UpdateMainDot() {
    bool any = _newSetsRedDot;
    for (const auto& [setId, count] : _redDotsBySet) any = any || count > 0;
    _isMainRedDotActive.SetValue(any);
}

} // namespace Orchardy::Scripts::Collections
