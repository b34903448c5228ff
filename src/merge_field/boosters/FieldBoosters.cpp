/*
 * Finds the cells a booster may be used on and carries out the use. Split, Clone and SkipBrew
 * share one course: check the arguments, take the booster off the field, change the field or the
 * pot, clear the triggered item, publish on the service's stream and report the use. The field,
 * the item creator and the streams all belong to the service, which must outlive this object. A
 * call refused by its first check changes nothing and reports nothing.
 */
#include "merge_field/boosters/FieldBoosters.h"

#include "merge_field/boosters/FieldToolAnalyticMessages.h"
#include "merge_field/boosters/IBrewingPot.h"
#include "merge_field/discovery/IItemDiscoveryService.h"
#include "merge_field/model/BoosterFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"

#include <string>

namespace Orchardy::Scripts::MergeField {

FieldBoosters::FieldBoosters(MergeFieldService& service, std::shared_ptr<IItemDiscoveryService> itemProgress)
    : _service(service), _itemProgress(std::move(itemProgress)) {}

std::vector<HexCell*> FieldBoosters::ResolveBoosterTargets(const BoosterFieldItem& booster) const {
    const auto& worksOn = booster.config().worksOnItemTypes;
    // A splitter is told apart by its class, not by its config, and is the only booster with a
    // level limit.
    const bool isSplitter = dynamic_cast<const SplitterBoosterFieldItem*>(&booster) != nullptr;
    std::vector<HexCell*> targets;
    for (const auto& cell : _service.mutableFieldState().cells()) {
        if (!cell || !cell->hasItem()) continue;
        const ECellState state = cell->stateReactive();
        if (state != ECellState::Open && state != ECellState::Special) continue;
        const FieldItem& item = *cell->itemReactive();
        const ItemDescriptor& descriptor = item.descriptor();
        if (item.isBubbled() || !worksOn.contains(descriptor.type)) continue;
        // Without item progress this test is skipped, so producibility rules nothing out.
        if (_itemProgress && !_itemProgress->IsProducible(descriptor)) continue;
        // A level 1 item has no lower level to be split into; Split repeats this check for callers
        // that did not ask for targets first.
        if (isSplitter && descriptor.lvl < 2) continue;
        targets.push_back(cell.get());
    }
    return targets;
}

HexCell* FieldBoosters::TakeOffField(const FieldItem& item) {
    HexCell* cell = _service.mutableFieldState()[item.coordinates];
    // The cell is emptied only while it still holds this very item, so a stale handle cannot
    // remove another item that has since taken the place. The cell is returned in both cases, and
    // is null when the coordinates have none.
    if (cell && cell->itemReactive().get() == &item) cell->itemReactive(nullptr);
    return cell;
}

void FieldBoosters::ReportUse(const BoosterFieldItem& booster, const std::string& targetId) {
    if (auto* broker = _service.broker())
        broker->Publish(BoosterUsedAnalyticMessage{booster.descriptor().id, booster.descriptor().categoryId,
                                                   booster.descriptor().lvl, targetId});
}

void FieldBoosters::Split(std::shared_ptr<FieldItem> itemToSplit, std::shared_ptr<BoosterFieldItem> splitter) {
    if (!itemToSplit || !splitter || itemToSplit->descriptor().lvl < 2) {
        platform::Log::Warning("[FieldBoosters] Nothing to split");
        return;
    }
    _service.Deselect();
    // Both cells are emptied before anything is created, so their places can serve the two new
    // items even when the rest of the field is full.
    HexCell* splitterCell = TakeOffField(*splitter);
    HexCell* targetCell = TakeOffField(*itemToSplit);
    // The category is indexed with the item's level less one: a level 5 item looks up 4 and gives
    // two items of that entry. The guard at the top keeps the index at 1 or more.
    const ItemDescriptor& lower = _service.mergeFieldConfig()
                                      .GetItemCategoryConfig(itemToSplit->descriptor().categoryId)[itemToSplit->descriptor().lvl - 1]
                                      .descriptor;
    SplitDoneData done{splitterCell, targetCell, nullptr, nullptr};
    auto& creator = _service.itemCreator();
    creator.TryCreateItemInNearestEmptyCell(lower, itemToSplit->coordinates, done.firstNewCell);
    creator.TryCreateItemInNearestEmptyCell(lower, itemToSplit->coordinates, done.secondNewCell);
    _service.mutableFieldState().triggeredItem().SetValue(nullptr);
    // Published once the field and the triggered item are settled, so subscribers meet the field
    // after the split.
    _service.mutableStreams().itemSplitDoneRx.OnNext(done);
    ReportUse(*splitter, itemToSplit->descriptor().id);
}

void FieldBoosters::Clone(std::shared_ptr<FieldItem> itemToClone, std::shared_ptr<BoosterFieldItem> cloner) {
    if (!itemToClone || !cloner) return;
    _service.Deselect();
    // The cloner leaves first, which frees its cell for the copy. The cloned item stays where it
    // is; only its cell is looked up.
    ClonedData done{TakeOffField(*cloner), _service.mutableFieldState()[itemToClone->coordinates], nullptr};
    _service.itemCreator().TryCreateItemInNearestEmptyCell(itemToClone->descriptor(), itemToClone->coordinates, done.newCell);
    _service.mutableFieldState().triggeredItem().SetValue(nullptr);
    _service.mutableStreams().itemClonedRx.OnNext(done);
    ReportUse(*cloner, itemToClone->descriptor().id);
}

void FieldBoosters::SkipBrew(IBrewingPot& activePot, std::shared_ptr<BoosterFieldItem> skipper) {
    // Checked before the booster is taken off the field, so a skipper used on an idle or finished
    // pot is not spent.
    if (!skipper || !activePot.isBusy() || activePot.isCompleted()) return;
    HexCell* skipperCell = TakeOffField(*skipper);
    _service.mutableFieldState().triggeredItem().SetValue(nullptr);
    activePot.SkipTime(static_cast<int32_t>(skipper->config().timeSkipSec));
    _service.mutableStreams().brewSkippedRx.OnNext(skipperCell);
    // The target here is a pot, not an item, so its position stands in as text: position 2 is
    // reported as "2".
    ReportUse(*skipper, std::to_string(activePot.posIndex()));
}

} // namespace Orchardy::Scripts::MergeField
