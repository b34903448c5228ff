#pragma once
#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class BoosterFieldItem;
class FieldItem;
class HexCell;
class IBrewingPot;
class IItemDiscoveryService;
class MergeFieldService;

// The three boosters: the splitter makes two items one level lower, the
// cloner copies an item, the brew skipper shortens the active pot's brew.
// A used booster leaves the field; none of this is undoable.
class FieldBoosters {
public:
    // Without item progress every item counts as producible.
    FieldBoosters(MergeFieldService& service, std::shared_ptr<IItemDiscoveryService> itemProgress);

    // In cell index order: Open or Special cells whose unbubbled, producible item
    // is of a type the booster works on (for a splitter, of level 2 or more).
    std::vector<HexCell*> ResolveBoosterTargets(const BoosterFieldItem& booster) const;

    // The items are taken by value: a caller may pass a cell's own handle, which
    // these operations empty while they still read the item.
    void Split(std::shared_ptr<FieldItem> itemToSplit, std::shared_ptr<BoosterFieldItem> splitter);
    void Clone(std::shared_ptr<FieldItem> itemToClone, std::shared_ptr<BoosterFieldItem> cloner);
    // Nothing for an idle pot or one whose brew is done.
    void SkipBrew(IBrewingPot& activePot, std::shared_ptr<BoosterFieldItem> skipper);

private:
    HexCell* TakeOffField(const FieldItem& item);
    void ReportUse(const BoosterFieldItem& booster, const std::string& targetId);

    MergeFieldService& _service;
    std::shared_ptr<IItemDiscoveryService> _itemProgress;
};

} // namespace Orchardy::Scripts::MergeField
