#pragma once
#include <cstdint>
#include <functional>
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
    // Gives a restored item its bubble. The field service's own (`BubbleItem`)
    // also tells the bubble rules, so a restored bubble expires and can be sold;
    // without one the bubble only counts down.
    using BubbleStarter = std::function<void(FieldItem& item, int32_t seconds)>;

    static std::shared_ptr<FieldItem> Restore(MergeScreenItemCreator& itemCreator, HexCell& cell,
                                              const FieldItemState& itemState, const BubbleStarter& bubble = {});
    // The saved seconds left rounded up, kept within what a countdown can hold.
    static int32_t BubbleSecondsLeft(const FieldItemState& itemState);
};

} // namespace Orchardy::Scripts::MergeField
