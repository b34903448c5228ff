#pragma once
#include "merge_field/model/EEnergySpendMode.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Data {
class IStaticDataService;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class GeneratorFieldItem;
class HexCell;
class MergeFieldConfig;
class MergeFieldState;
struct FieldItemState;
struct ItemDescriptor;

// The one place field items are built and placed. The kind follows the
// tables, not the descriptor's type: an id with a generator configuration is
// a generator, else one with a booster configuration is a booster, else a
// plain item. Placing into an occupied cell replaces the old item without
// disposing it (the caller owns that). Item ids the item table lacks raise
// std::out_of_range.
class MergeScreenItemCreator {
public:
    MergeScreenItemCreator(std::shared_ptr<MergeFieldState> fieldState,
                           std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                           std::shared_ptr<const Data::IStaticDataService> staticDataService);

    // The field service's energy spend mode, which generators that allow the
    // modifier follow; until it is set they stay on Default.
    void SetEnergySpendModeSource(const rx::IReadOnlyReactiveProperty<EEnergySpendMode>* source) {
        _energySpendMode = source;
    }

    std::shared_ptr<FieldItem> CreateItemAt(HexCell& cell, const std::string& itemId);
    // Placed first, then restored, so a generator's timers start on its cell.
    std::shared_ptr<FieldItem> CreateItemAt(HexCell& cell, const FieldItemState& itemState);
    // False with the occupant when the cell holds an item.
    bool TryCreateItemAt(HexCell& cell, const std::string& itemId, std::shared_ptr<FieldItem>& fieldItem);
    bool TryCreateItemAt(HexCell& cell, const std::string& categoryId, int32_t lvl,
                         std::shared_ptr<FieldItem>& fieldItem);
    // Only on open and pot cells; does not look whether the cell is empty.
    bool TryCreateItemAtOpenCell(HexCell& cell, const std::string& itemId);
    bool TryCreateItemInNearestEmptyCell(const ItemDescriptor& itemDescriptor, HexCoordinates center,
                                         HexCell*& occupiedCell);
    bool TryCreateItemInEmptyCell(const ItemDescriptor& itemDescriptor, HexCell*& occupiedCell);
    // The caller has checked that the spiral around the generator has room;
    // without it this raises std::runtime_error.
    std::shared_ptr<FieldItem> ProduceItemBy(const GeneratorFieldItem& generator, const std::string& productId,
                                             HexCell*& occupiedCell);
    std::shared_ptr<FieldItem> ProduceItemAtOwnCell(const GeneratorFieldItem& generator, const std::string& productId,
                                                    HexCell*& occupiedCell);
    // The dust item of the same level takes the item's place.
    std::shared_ptr<FieldItem> MillItemAt(HexCell& cell, const std::string& itemId);

    std::shared_ptr<FieldItem> Build(const ItemDescriptor& descriptor, HexCoordinates coordinates) const;

private:
    std::shared_ptr<FieldItem> Place(HexCell& cell, const ItemDescriptor& descriptor);

    std::shared_ptr<MergeFieldState> _fieldState;
    std::shared_ptr<const MergeFieldConfig> _config;
    std::shared_ptr<const Data::IStaticDataService> _staticData;
    const rx::IReadOnlyReactiveProperty<EEnergySpendMode>* _energySpendMode = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
