/*
 * Looks up item descriptors by id or by category and level, builds items from them and puts them
 * into cells of the field state. Every lookup goes through MiniMergeItemResolution with the event
 * config and the auxiliary source, and every item is built by the CreateItemAt overload that takes
 * a descriptor. The methods that search for room ask the field state for an empty cell, then pass
 * it to the placing methods. The field state is held by reference, so it has to outlive the
 * creator.
 */
#include "mini_merge/model/MiniMergeItemCreator.h"

#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItemState.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemResolution.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"

#include <stdexcept>

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ItemDescriptor;

MiniMergeItemCreator::MiniMergeItemCreator(MiniMergeFieldState& fieldState, std::shared_ptr<const MiniMergeEventConfig> config,
                                           TimerFactory generatorTimerFactory,
                                           std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource)
    : _fieldState(fieldState), _config(std::move(config)), _timerFactory(std::move(generatorTimerFactory)),
      _aux(std::move(auxItemConfigSource)) {}

const IMiniMergeAuxItemConfigSource* MiniMergeItemCreator::auxItemConfigSource() const {
    if (_aux) return _aux.get();
    // The shared empty source stands in for a missing one, so lookups get a non-null source either
    // way.
    return &MiniMergeEmptyAuxItemConfigSource::instance();
}

bool MiniMergeItemCreator::hasEmptyOpenCell() const { return _fieldState.IsAnyCellEmptyAndOpen(); }

const ItemDescriptor* MiniMergeItemCreator::TryResolveDescriptor(const std::string& itemId) const {
    return MiniMergeItemResolution::TryGetDescriptor(_config.get(), auxItemConfigSource(), itemId);
}

const ItemDescriptor* MiniMergeItemCreator::TryResolveDescriptor(const std::string& categoryId, int lvl) const {
    return MiniMergeItemResolution::TryGetDescriptor(_config.get(), auxItemConfigSource(), categoryId, lvl);
}

const ItemDescriptor& MiniMergeItemCreator::GetDescriptorOrThrow(const std::string& itemId) const {
    if (const ItemDescriptor* descriptor = TryResolveDescriptor(itemId)) return *descriptor;
    // The config may be null, so the message falls back to "(none)" instead of reading its name.
    throw std::logic_error("Unknown item id '" + itemId + "' in MiniMergeEventConfig '" + (_config ? _config->name() : "(none)") +
                           "' (and in the additional item-config source, if any)");
}

MiniMergeItemCreator::ItemPtr MiniMergeItemCreator::CreateItemAt(const ItemDescriptor& descriptor,
                                                                 MergeField::HexCoordinates coordinates) const {
    // A generator descriptor without a tuning falls through and becomes a plain field item. An
    // empty timer factory has to be tested first, since calling an empty std::function throws; the
    // generator then gets a null timer.
    if (descriptor.type == MergeField::EItemType::Generator)
        if (const auto* tuning = MiniMergeItemResolution::TryGetGeneratorTuning(_config.get(), auxItemConfigSource(), descriptor.id))
            return std::make_shared<MiniMergeGeneratorItem>(descriptor, coordinates, *tuning, _timerFactory ? _timerFactory() : nullptr);
    return std::make_shared<MiniMergeFieldItem>(descriptor, coordinates);
}

MiniMergeItemCreator::ItemPtr MiniMergeItemCreator::CreateItemAt(MiniMergeCell& cell, const std::string& itemId) const {
    // The id is resolved before the cell is touched, so an unknown id throws and leaves the
    // current occupant in place.
    ItemPtr item = CreateItemAt(GetDescriptorOrThrow(itemId), cell.coordinates());
    cell.itemReactive(item);
    return item;
}

MiniMergeItemCreator::ItemPtr MiniMergeItemCreator::CreateItemAt(MiniMergeCell& cell,
                                                                 const MergeField::FieldItemState& itemState) const {
    ItemPtr item = CreateItemAt(GetDescriptorOrThrow(itemState.itemId), cell.coordinates());
    // The saved state is applied before the item enters the cell, so anything that reads the cell
    // finds the item already restored.
    item->SetupFromItemState(itemState);
    cell.itemReactive(item);
    return item;
}

bool MiniMergeItemCreator::TryPlace(MiniMergeCell& cell, const ItemDescriptor* descriptor, ItemPtr& item) const {
    // Occupancy has to be tested before the descriptor: the callers pass null for an occupied
    // cell, and the other order would report no item instead of the occupant.
    if (cell.hasItem()) {
        item = cell.itemReactive();
        return false;
    }
    if (!descriptor) {
        item = nullptr;
        return false;
    }
    item = CreateItemAt(*descriptor, cell.coordinates());
    cell.itemReactive(item);
    return true;
}

bool MiniMergeItemCreator::TryCreateItemAt(MiniMergeCell& cell, const std::string& itemId, ItemPtr& item) const {
    // The lookup is skipped for an occupied cell; TryPlace then returns the occupant without
    // reading the null descriptor.
    return TryPlace(cell, cell.hasItem() ? nullptr : TryResolveDescriptor(itemId), item);
}

bool MiniMergeItemCreator::TryCreateItemAt(MiniMergeCell& cell, const std::string& categoryId, int lvl, ItemPtr& item) const {
    return TryPlace(cell, cell.hasItem() ? nullptr : TryResolveDescriptor(categoryId, lvl), item);
}

bool MiniMergeItemCreator::TryGetProduceCell(const MiniMergeGeneratorItem& generator, MiniMergeCell*& cell) const {
    int index = -1;
    // The index is read only after a successful search, so its starting -1 never reaches the field
    // state. Without a free cell the caller's pointer is set to null.
    cell = _fieldState.GetEmptyCellSpiral(generator.coordinates, index) ? _fieldState[index] : nullptr;
    return cell != nullptr;
}

MiniMergeItemCreator::ItemPtr MiniMergeItemCreator::ProduceItemBy(const MiniMergeGeneratorItem& generator,
                                                                  const std::string& productId, MiniMergeCell*& occupiedCell) const {
    // With no room both the result and occupiedCell are null. An unknown product id throws
    // instead, after occupiedCell is set but before the cell is filled.
    if (!TryGetProduceCell(generator, occupiedCell)) return nullptr;
    return CreateItemAt(*occupiedCell, productId);
}

bool MiniMergeItemCreator::TryCreateItemInNearestEmptyCell(const ItemDescriptor& descriptor, MergeField::HexCoordinates center,
                                                           MiniMergeCell*& occupiedCell) const {
    int index = -1;
    occupiedCell = _fieldState.GetEmptyCellSpiral(center, index) ? _fieldState[index] : nullptr;
    // Only the descriptor's id is passed on and resolved again, so an id unknown to the config and
    // auxiliary source throws even though a descriptor was supplied.
    return occupiedCell && TryCreateItemAtOpenCell(*occupiedCell, descriptor.id);
}

bool MiniMergeItemCreator::TryCreateItemAtOpenCell(MiniMergeCell& cell, const std::string& itemId) const {
    // Only the open state is checked here, not occupancy: an item already in an open cell would be
    // replaced, so callers that want to keep it must pass an empty cell.
    if (!MergeField::ECellStateExtensions::IsOpen(cell.stateReactive())) return false;
    CreateItemAt(cell, itemId);
    return true;
}

bool MiniMergeItemCreator::TryCreateItemInEmptyCell(const ItemDescriptor& descriptor, MiniMergeCell*& occupiedCell) const {
    if (!_fieldState.TryGetFirstEmptyCell(occupiedCell)) return false;
    return TryCreateItemAtOpenCell(*occupiedCell, descriptor.id);
}

} // namespace Orchardy::Scripts::MiniMerge
