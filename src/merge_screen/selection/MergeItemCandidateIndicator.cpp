/*
 * Supplies the main field's captured item, merge candidate and item views to the pair effect in
 * MergeItemCandidateIndicatorBase. Construct only stores its sources; Start makes the
 * subscriptions, so Construct has to come before it.
 */
#include "merge_screen/selection/MergeItemCandidateIndicator.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "platform/scene/ComponentSettings.h"

namespace Orchardy::Scripts::MergeScreen {

MergeItemCandidateIndicator::MergeItemCandidateIndicator(platform::scene::ComponentSettings& settings)
    : _rndPath(settings.GetString("pairVfxRnd", "")) {}

void MergeItemCandidateIndicator::Awake() {
    platform::scene::Node* at = _rndPath.empty() ? &node() : node().Find(_rndPath);
    _pairVfxRnd = at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

void MergeItemCandidateIndicator::Construct(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> state,
                                            ViewLookup itemViewOf) {
    _fieldState = std::move(state);
    _itemViewOf = std::move(itemViewOf);
}

void MergeItemCandidateIndicator::Start() {
    // The flag is set only once a state is present, so a Start without one leaves subscribing
    // possible later, and a repeated Start does not subscribe twice.
    if (_subscribed || !_fieldState) return;
    _subscribed = true;
    SubscribeToPair(_fieldState->capturedItemRx().AsObservable(), _fieldState->mergedItemCandidateRx().AsObservable());
}

std::shared_ptr<MergeField::FieldItem> MergeItemCandidateIndicator::capturedItem() const {
    // Reads the state's current value, not the one an event carried, so both items of the pair
    // come from the same moment.
    return _fieldState ? _fieldState->capturedItemRx().Value() : nullptr;
}

std::shared_ptr<MergeField::FieldItem> MergeItemCandidateIndicator::candidateItem() const {
    return _fieldState ? _fieldState->mergedItemCandidateRx().Value() : nullptr;
}

platform::scene::Node* MergeItemCandidateIndicator::GetItemTransform(const MergeField::FieldItem& item) const {
    // An empty lookup must not be called, as std::function would throw; null makes
    // TryShowIndicator hide the effect.
    return _itemViewOf ? _itemViewOf(item) : nullptr;
}

} // namespace Orchardy::Scripts::MergeScreen
