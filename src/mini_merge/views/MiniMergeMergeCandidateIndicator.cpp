/*
 * Feeds the shared candidate-glow logic of its base class from the mini-merge board. Setup stores
 * the state, field view and renderer and subscribes to the carried and candidate items; the
 * overrides then supply those items and their nodes. Before a successful Setup they return null.
 */
#include "mini_merge/views/MiniMergeMergeCandidateIndicator.h"

#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/view/Drawable.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeMergeCandidateIndicator::ApplyRendering(platform::scene::Node& instance, int layer, int32_t sortingLayerId) {
    instance.setLayer(layer);
    // Inactive drawables are included, so those switched on later already have the right sorting
    // layer.
    for (auto* drawable : instance.GetComponentsInChildren<platform::view::Drawable>(true)) drawable->setSortingLayer(sortingLayerId);
}

void MiniMergeMergeCandidateIndicator::Setup(std::shared_ptr<const IReadOnlyMiniMergeFieldState> state, const MiniMergeFieldView* fieldView,
                                             platform::view::SpriteRenderer* pairVfxRnd) {
    // Checked before anything is stored or subscribed, so a broken template leaves the indicator
    // inactive and without state.
    if (!pairVfxRnd) {
        platform::Log::Error("MiniMergeMergeCandidateIndicator: '{}' has no renderer — the skin's merge-candidate vfx prefab is broken and no "
                             "pair glow will be drawn.",
                             node().name());
        node().SetActive(false);
        return;
    }
    _state = std::move(state);
    _fieldView = fieldView;
    _pairVfxRnd = pairVfxRnd;
    // Comes last because subscribing may deliver the current values at once, and the overrides
    // need the members above by then. The state must not be null here.
    SubscribeToPair(_state->capturedItemRx().AsObservable(), _state->mergedItemCandidateRx().AsObservable());
}

// Our sprite renderer reads "_OuterEdge" as a clip from the rim inwards, so
// the glow's edge of 1.4 would hide it whole; the glow grows by its scale.
void MiniMergeMergeCandidateIndicator::LateUpdate() {
    MergeItemCandidateIndicatorBase::LateUpdate();
    // Written after the base's update, so 0 is the value left in place even if the base sets the
    // edge.
    if (_pairVfxRnd) _pairVfxRnd->SetMaterialParam(kOuterEdge, 0);
}

std::shared_ptr<MiniMergeFieldItem> MiniMergeMergeCandidateIndicator::capturedItem() const {
    return _state ? _state->capturedItemRx().Value() : nullptr;
}

std::shared_ptr<MiniMergeFieldItem> MiniMergeMergeCandidateIndicator::candidateItem() const {
    return _state ? _state->mergedItemCandidateRx().Value() : nullptr;
}

// Goes from the item's coordinates to its cell, and from the cell's index to the view. The result
// is null when the cell or its view is absent, so the caller must check it.
platform::scene::Node* MiniMergeMergeCandidateIndicator::GetItemTransform(const MiniMergeFieldItem& item) const {
    if (!_state || !_fieldView) return nullptr;
    MiniMergeCell* cell = (*_state)[item.coordinates];
    MiniMergeItemView* view = cell ? (*_fieldView)[cell->index()] : nullptr;
    return view ? &view->node() : nullptr;
}

} // namespace Orchardy::Scripts::MiniMerge
