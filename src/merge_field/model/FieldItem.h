#pragma once
#include "merge_field/ItemDescriptor.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/EIngredientMatchState.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class BubbleState;
struct FieldItemState;

// What stands on a cell. Built only by MergeScreenItemCreator, which picks
// the kind (generator, booster, plain) from the balance tables.
class FieldItem {
public:
    FieldItem(ItemDescriptor descriptor, HexCoordinates coordinates);
    virtual ~FieldItem();
    FieldItem(const FieldItem&) = delete;
    FieldItem& operator=(const FieldItem&) = delete;

    const ItemDescriptor& descriptor() const { return _descriptor; }
    // The cell the item stands on; the field's commands move it.
    HexCoordinates coordinates;
    // A label tutorial steps attach and look for ("mortar_tutorial_item").
    std::optional<std::string> tag;

    // Written by the orders service to mark items that fit open orders.
    rx::ReactiveProperty<Orders::EIngredientMatchState>& stateRx() { return _stateRx; }
    const rx::ReactiveProperty<Orders::EIngredientMatchState>& stateRx() const { return _stateRx; }

    BubbleState* bubbleState() const { return _bubbleState.get(); }
    bool isBubbled() const;
    bool isImportant() const { return _stateRx.Value() != Orders::EIngredientMatchState::Default; }

    // A bubbled item takes part in no merge, as source or as target.
    bool CanMergeWith(const FieldItem* other) const;
    // Replaces any earlier bubble and starts the new one at once.
    void CreateBubble(int32_t seconds);
    void RemoveBubble();
    bool IsCraftable() const { return !isBubbled(); }

    virtual void Dispose();
    // Nothing for plain items; generators restore charges and timers.
    virtual void SetupFromItemState(const FieldItemState& state);

private:
    ItemDescriptor _descriptor;
    rx::ReactiveProperty<Orders::EIngredientMatchState> _stateRx{Orders::EIngredientMatchState::Default};
    std::unique_ptr<BubbleState> _bubbleState;
};

} // namespace Orchardy::Scripts::MergeField
