#pragma once
#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class MergeScreenItemCreator;
struct FieldItemState;

// Builds an item back from its saved form: charges and timers through the
// item creator, and the bubble the creator does not know about.
class SavedItemRestorer {
public:
    static std::shared_ptr<FieldItem> Restore(MergeScreenItemCreator& itemCreator, HexCell& cell,
                                              const FieldItemState& itemState);
};

} // namespace Orchardy::Scripts::MergeField
