/*
 * Manages an item's bubble and order mark. CreateBubble and RemoveBubble dispose the old bubble
 * before letting go of it, and the bubble's state decides whether the item may merge.
 */
#include "merge_field/model/FieldItem.h"

#include "merge_field/model/BubbleState.h"
#include "merge_field/model/FieldItemState.h"
#include "merge_field/model/ItemDescriptorExtension.h"

namespace Orchardy::Scripts::MergeField {

FieldItem::FieldItem(ItemDescriptor descriptor, HexCoordinates coordinates_)
    : coordinates(coordinates_), _descriptor(std::move(descriptor)) {}

// Defined here because unique_ptr needs the complete BubbleState, which the header only
// forward-declares.
FieldItem::~FieldItem() = default;

bool FieldItem::isBubbled() const { return _bubbleState && _bubbleState->isBubbled(); }

bool FieldItem::CanMergeWith(const FieldItem* other) const {
    if (!other || isBubbled() || other->isBubbled()) return false;
    return ItemDescriptorExtension::CanMergeWith(_descriptor, other->_descriptor);
}

void FieldItem::CreateBubble(int32_t seconds) {
    if (_bubbleState) _bubbleState->Dispose();
    _bubbleState = std::make_unique<BubbleState>(seconds);
    _bubbleState->InitBubble();
}

void FieldItem::RemoveBubble() {
    if (!_bubbleState) return;
    _bubbleState->Dispose();
    _bubbleState.reset();
}

void FieldItem::Dispose() {
    // The bubble is disposed but still owned, so bubbleState() stays non-null after this, unlike
    // after RemoveBubble.
    if (_bubbleState) _bubbleState->Dispose();
    // Nobody follows a removed item's order marks any more.
    _stateRx = rx::ReactiveProperty<Orders::EIngredientMatchState>{Orders::EIngredientMatchState::Default};
}

void FieldItem::SetupFromItemState(const FieldItemState& state) { (void)state; }

} // namespace Orchardy::Scripts::MergeField
