#pragma once
#include "collections/model/StickerStates.h"
#include "collections/tables/InsertionOrderedMap.h"

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

#include <memory>

namespace Orchardy::Scripts::Collections {

class StickerCollectionConfigRepository;

// The saved collection joined with its configuration, the three counts the
// album, the stars shop and the analytics show, and the opening of sets by
// level. The counts are caches, recomputed by their own calls.
class StickerCollectionStateHelper {
public:
    // Saved sets and stickers the configuration no longer holds stay in the
    // record but get no state; each is reported once here.
    StickerCollectionStateHelper(const StickerCollectionConfigRepository& config, StickerCollectionSaveData& saveData);

    const InsertionOrderedMap<std::shared_ptr<StickerSetStateData>>& setsState() const { return _setsState; }
    const InsertionOrderedMap<std::shared_ptr<StickerStateData>>& stickersState() const { return _stickersState; }
    // One signal for each level check that opened at least one set.
    rx::Observable<rx::Unit> onNewSetsUnlocked() const { return _onNewSetsUnlocked.AsObservable(); }

    // The stars shop's balance: stars of every copy beyond the first.
    int32_t duplicatedStars() const { return _duplicatedStars; }
    int32_t completedSetsCount() const { return _completedSetsCount; }
    int32_t collectedStickersCount() const { return _collectedStickersCount; }

    void CheckIfSetsUnlockRequired(int32_t playerLevel);
    void CalculateDuplicatedStars();
    void CalculateCompletedSets();
    void CalculateCollectedStickers();
    // Pays a price with whole duplicate copies, cheapest stars first; a
    // remainder no copy fits into is not charged. Never takes a first copy.
    void ReduceDuplicatedCards(int32_t starsPrice);

private:
    InsertionOrderedMap<std::shared_ptr<StickerSetStateData>> _setsState;
    InsertionOrderedMap<std::shared_ptr<StickerStateData>> _stickersState;
    rx::Subject<rx::Unit> _onNewSetsUnlocked;
    int32_t _duplicatedStars = 0;
    int32_t _completedSetsCount = 0;
    int32_t _collectedStickersCount = 0;
};

} // namespace Orchardy::Scripts::Collections
