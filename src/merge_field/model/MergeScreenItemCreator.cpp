/*
 * Turns an item descriptor into a field item of the right class and puts it into a cell. The
 * methods that fill a cell all end in Place, which calls Build and then sets the cell's item. They
 * differ in how the descriptor is found (by id, by category and level, or as dust) and in how the
 * cell is found (given, nearest empty, first empty, or the generator's own). The Try methods
 * report an unmet condition as false, while the two Produce methods throw when they have no cell
 * to use.
 */
#include "merge_field/model/MergeScreenItemCreator.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "merge_field/model/ClonerBoosterFieldItem.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItemState.h"
#include "merge_field/model/GeneratorFieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/model/SplitterBoosterFieldItem.h"

#include <stdexcept>

namespace Orchardy::Scripts::MergeField {

MergeScreenItemCreator::MergeScreenItemCreator(std::shared_ptr<MergeFieldState> fieldState,
                                               std::shared_ptr<const MergeFieldConfig> mergeFieldConfig,
                                               std::shared_ptr<const Data::IStaticDataService> staticDataService)
    : _fieldState(std::move(fieldState)), _config(std::move(mergeFieldConfig)), _staticData(std::move(staticDataService)) {}

// An id present in both tables becomes a generator, because that lookup returns first. No cell is
// touched here; the coordinates are only handed to the new item.
std::shared_ptr<FieldItem> MergeScreenItemCreator::Build(const ItemDescriptor& descriptor,
                                                         HexCoordinates coordinates) const {
    // Take the generator table from the service each time: remote configuration may replace it.
    if (const GeneratorConfig* generator = _staticData->generatorConfigs().Find(descriptor.id))
        return std::make_shared<GeneratorFieldItem>(_energySpendMode, descriptor, coordinates, *generator);
    const auto& boosters = _staticData->boosterConfigs().boosterConfigs();
    auto booster = boosters.find(descriptor.id);
    // Without a booster entry the item is plain, whatever its category says.
    if (booster == boosters.end()) return std::make_shared<FieldItem>(descriptor, coordinates);
    const std::string& category = descriptor.categoryId;
    if (category == "SplitterBooster")
        return std::make_shared<SplitterBoosterFieldItem>(descriptor, coordinates, booster->second);
    if (category == "ClonerBooster")
        return std::make_shared<ClonerBoosterFieldItem>(descriptor, coordinates, booster->second);
    if (category == "BrewSkipperBooster")
        return std::make_shared<BrewSkipperBoosterFieldItem>(descriptor, coordinates, booster->second);
    // A booster entry whose category matches none of the three above still gives a working class:
    // the base booster.
    return std::make_shared<BoosterFieldItem>(descriptor, coordinates, booster->second);
}

std::shared_ptr<FieldItem> MergeScreenItemCreator::Place(HexCell& cell, const ItemDescriptor& descriptor) {
    // Built before the cell is touched, so an exception from Build leaves the old item in place.
    // Taking the coordinates from the cell keeps item and cell in agreement.
    auto item = Build(descriptor, cell.coordinates());
    cell.itemReactive(item);
    return item;
}

std::shared_ptr<FieldItem> MergeScreenItemCreator::CreateItemAt(HexCell& cell, const std::string& itemId) {
    // The lookup runs before Place, so an unknown id throws while the cell still has its old item.
    return Place(cell, _staticData->itemDescriptors()[itemId]);
}

// Only itemId decides which class is built; the rest of the state is applied to that object
// afterwards.
std::shared_ptr<FieldItem> MergeScreenItemCreator::CreateItemAt(HexCell& cell, const FieldItemState& itemState) {
    auto item = CreateItemAt(cell, itemState.itemId);
    item->SetupFromItemState(itemState);
    return item;
}

bool MergeScreenItemCreator::TryCreateItemAt(HexCell& cell, const std::string& itemId,
                                             std::shared_ptr<FieldItem>& fieldItem) {
    // An occupied cell answers before the id is looked up, so an id the table lacks does not throw
    // here.
    if (cell.hasItem()) {
        fieldItem = cell.itemReactive();
        return false;
    }
    fieldItem = CreateItemAt(cell, itemId);
    return true;
}

bool MergeScreenItemCreator::TryCreateItemAt(HexCell& cell, const std::string& categoryId, int32_t lvl,
                                             std::shared_ptr<FieldItem>& fieldItem) {
    if (cell.hasItem()) {
        fieldItem = cell.itemReactive();
        return false;
    }
    // This overload takes the descriptor from the field configuration by category and level, so it
    // never goes through an item id.
    fieldItem = Place(cell, _config->GetItemCategoryConfig(categoryId)[lvl].descriptor);
    return true;
}

bool MergeScreenItemCreator::TryCreateItemAtOpenCell(HexCell& cell, const std::string& itemId) {
    // Tested first, so a cell that is not open gives false and keeps its content.
    if (!ECellStateExtensions::IsOpen(cell.stateReactive())) return false;
    CreateItemAt(cell, itemId);
    return true;
}

bool MergeScreenItemCreator::TryCreateItemInNearestEmptyCell(const ItemDescriptor& itemDescriptor,
                                                             HexCoordinates center, HexCell*& occupiedCell) {
    int32_t index = -1;
    // Cleared before the search so that the caller can tell two failures apart: false with null
    // means no empty cell was found, false with a cell means that cell was found but is not open.
    occupiedCell = nullptr;
    if (!_fieldState->GetEmptyCellSpiral(center, index)) return false;
    occupiedCell = (*_fieldState)[index];
    // Only the id of the given descriptor is used; the one placed is looked up again in the item
    // table.
    return TryCreateItemAtOpenCell(*occupiedCell, itemDescriptor.id);
}

bool MergeScreenItemCreator::TryCreateItemInEmptyCell(const ItemDescriptor& itemDescriptor, HexCell*& occupiedCell) {
    occupiedCell = _fieldState->TryGetFirstEmptyCell();
    if (!occupiedCell) return false;
    return TryCreateItemAtOpenCell(*occupiedCell, itemDescriptor.id);
}

std::shared_ptr<FieldItem> MergeScreenItemCreator::ProduceItemBy(const GeneratorFieldItem& generator,
                                                                 const std::string& productId,
                                                                 HexCell*& occupiedCell) {
    int32_t index = -1;
    // Unlike TryCreateItemInNearestEmptyCell, this throws when there is no room and does not test
    // whether the found cell is open.
    if (!_fieldState->GetEmptyCellSpiral(generator.coordinates, index))
        throw std::runtime_error("ProduceItemBy: no empty cell around generator " + generator.descriptor().id);
    occupiedCell = (*_fieldState)[index];
    return CreateItemAt(*occupiedCell, productId);
}

std::shared_ptr<FieldItem> MergeScreenItemCreator::ProduceItemAtOwnCell(const GeneratorFieldItem& generator,
                                                                        const std::string& productId,
                                                                        HexCell*& occupiedCell) {
    // The cell is not checked for an item, since the generator itself may stand there. A caller
    // that wants the generator disposed does that itself, as GeneratorRules::FinishPlayerPick does
    // before calling.
    occupiedCell = (*_fieldState)[generator.coordinates];
    if (!occupiedCell)
        throw std::runtime_error("ProduceItemAtOwnCell: generator " + generator.descriptor().id + " stands on no cell");
    return CreateItemAt(*occupiedCell, productId);
}

std::shared_ptr<FieldItem> MergeScreenItemCreator::MillItemAt(HexCell& cell, const std::string& itemId) {
    // Only the level of itemId matters: an item of level 3 gives the dust entry at 3. Nothing
    // compares itemId with what the cell holds.
    const int32_t lvl = _staticData->itemDescriptors()[itemId].lvl;
    return Place(cell, _config->GetItemCategoryConfig("DustItem")[lvl].descriptor);
}

} // namespace Orchardy::Scripts::MergeField
