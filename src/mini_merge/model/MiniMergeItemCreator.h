#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/HexCoordinates.h"

#include <functional>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {
class ITimer;
}

namespace Orchardy::Scripts::MergeField {
struct FieldItemState;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeEventConfig;
class MiniMergeFieldItem;
class MiniMergeFieldState;
class MiniMergeGeneratorItem;
class IMiniMergeAuxItemConfigSource;

// Turns an id, or a (category, level) pair, into a live board item (a
// generator when the descriptor says so and a tuning resolves) and places it.
class MiniMergeItemCreator {
public:
    using ItemPtr = std::shared_ptr<MiniMergeFieldItem>;
    using TimerFactory = std::function<std::shared_ptr<Core::ITimer>()>;

    // Without a timer factory each generator makes and owns its own countdown.
    MiniMergeItemCreator(MiniMergeFieldState& fieldState, std::shared_ptr<const MiniMergeEventConfig> config,
                         TimerFactory generatorTimerFactory = nullptr,
                         std::shared_ptr<const IMiniMergeAuxItemConfigSource> auxItemConfigSource = nullptr);

    bool hasEmptyOpenCell() const;
    const MergeField::ItemDescriptor* TryGetDescriptor(const std::string& itemId) const { return TryResolveDescriptor(itemId); }
    const MergeField::ItemDescriptor* TryResolveDescriptor(const std::string& itemId) const;
    const MergeField::ItemDescriptor* TryResolveDescriptor(const std::string& categoryId, int lvl) const;
    // Throws std::logic_error for an id that resolves nowhere.
    const MergeField::ItemDescriptor& GetDescriptorOrThrow(const std::string& itemId) const;

    // Builds without placing.
    ItemPtr CreateItemAt(const MergeField::ItemDescriptor& descriptor, MergeField::HexCoordinates coordinates) const;
    // Builds and puts the item in the cell, replacing whatever was there; throws for an unknown id.
    ItemPtr CreateItemAt(MiniMergeCell& cell, const std::string& itemId) const;
    // The same from a saved item, whose charges and countdown the new item takes.
    ItemPtr CreateItemAt(MiniMergeCell& cell, const MergeField::FieldItemState& itemState) const;
    // False with the occupant for an occupied cell, false with null for an unknown id.
    bool TryCreateItemAt(MiniMergeCell& cell, const std::string& itemId, ItemPtr& item) const;
    bool TryCreateItemAt(MiniMergeCell& cell, const std::string& categoryId, int lvl, ItemPtr& item) const;
    bool TryGetProduceCell(const MiniMergeGeneratorItem& generator, MiniMergeCell*& cell) const;
    ItemPtr ProduceItemBy(const MiniMergeGeneratorItem& generator, const std::string& productId, MiniMergeCell*& occupiedCell) const;
    bool TryCreateItemInNearestEmptyCell(const MergeField::ItemDescriptor& descriptor, MergeField::HexCoordinates center,
                                         MiniMergeCell*& occupiedCell) const;
    bool TryCreateItemAtOpenCell(MiniMergeCell& cell, const std::string& itemId) const;
    bool TryCreateItemInEmptyCell(const MergeField::ItemDescriptor& descriptor, MiniMergeCell*& occupiedCell) const;

    const MiniMergeEventConfig* config() const { return _config.get(); }
    const IMiniMergeAuxItemConfigSource* auxItemConfigSource() const;

private:
    // The occupant for an occupied cell, null for an unresolved descriptor, else the new item in place.
    bool TryPlace(MiniMergeCell& cell, const MergeField::ItemDescriptor* descriptor, ItemPtr& item) const;

    MiniMergeFieldState& _fieldState;
    std::shared_ptr<const MiniMergeEventConfig> _config;
    TimerFactory _timerFactory;
    std::shared_ptr<const IMiniMergeAuxItemConfigSource> _aux;
};

} // namespace Orchardy::Scripts::MiniMerge
