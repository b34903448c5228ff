/*
 * Holds one subject per kind of field event or request, filled by the service and read by its
 * subscribers. Cells travel as raw pointers, which own nothing and show a cell as it is when read,
 * not as it was when the event was sent.
 */
#pragma once
#include "merge_field/commands/CellCollectableItemData.h"
#include "merge_field/commands/CellPair.h"
#include "merge_field/commands/ItemAtCell.h"
#include "merge_field/discovery/IItemDiscoveryService.h"
#include "merge_field/model/ItemProducedData.h"
#include "merge_field/service/CellCurrencyRewardData.h"
#include "merge_field/service/ItemCollectRequest.h"
#include "merge_field/service/ItemHighlightRequest.h"
#include "merge_field/service/PendingItemPlacement.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;

// Members default to null, so a cell the sender does not set reads as null.
struct SplitDoneData {
    HexCell* splitterCell = nullptr;
    HexCell* targetCell = nullptr;
    HexCell* firstNewCell = nullptr;
    HexCell* secondNewCell = nullptr;
};

struct ClonedData {
    HexCell* clonerCell = nullptr;
    HexCell* targetCell = nullptr;
    HexCell* newCell = nullptr;
};

// Everything the field service tells its views, each published synchronously
// inside the operation that changed the field. Subscribers get a const view;
// the service and its rule parts (production, boosters) publish.
struct MergeFieldStreams {
    rx::Subject<std::shared_ptr<FieldItem>> cellItemPingedRx;
    rx::Subject<ItemHighlightRequest> itemHighlightRequestedRx;
    // Carries a callback that the subscriber has to run for the item to leave its cell. The
    // service's Dispose completes this stream and the highlight one.
    rx::Subject<ItemCollectRequest> itemCollectRequestedRx;
    rx::Subject<HexCell*> cellItemUpdateRx;
    rx::Subject<HexCell*> cellItemReturnedRx;
    // Sent in place of cellItemReturnedRx, not in addition, so a view that handles returns has to
    // listen to both.
    rx::Subject<HexCell*> cellItemReturnedWithStartCraftTriggerRx;
    rx::Subject<CellPair> cellItemsSwappedRx;
    rx::Subject<CellPair> cellItemsMergedRx;
    rx::Subject<ItemProducedData> itemsProducedCommandRx;
    rx::Subject<CellCollectableItemData> currencyCollectedRx;
    rx::Subject<CellCurrencyRewardData> currencyRewardedRx;
    rx::Subject<ItemAtCell> itemToFromStorageRx;
    rx::Subject<PendingItemPlacement> itemPlaceFromPendingRewardRx;
    rx::Subject<ItemAtCell> itemMilledRx;
    rx::Subject<SplitDoneData> itemSplitDoneRx;
    rx::Subject<ClonedData> itemClonedRx;
    rx::Subject<HexCell*> brewSkippedRx;
    rx::Subject<std::shared_ptr<FieldItem>> itemFedToFlaskRx;
    // The listed cells are already empty when this is sent, and the list itself may be empty.
    rx::Subject<std::vector<HexCell*>> cellItemsMovedToPotRx;
    rx::Subject<ItemProgressStateChangeData> itemProgressStateChangeRx;
};

} // namespace Orchardy::Scripts::MergeField
