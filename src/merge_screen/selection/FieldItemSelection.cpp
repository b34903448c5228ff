/*
 * Connects the main field's focus, selection and ping streams to the shared frame logic in
 * FieldItemSelectionBase. Awake has to find the renderer before Construct subscribes, because
 * SubscribeTo ends by hiding the frame through it.
 */
#include "merge_screen/selection/FieldItemSelection.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/service/MergeFieldService.h"
#include "platform/scene/ComponentSettings.h"

namespace Orchardy::Scripts::MergeScreen {

FieldItemSelection::FieldItemSelection(platform::scene::ComponentSettings& settings)
    : _spritePath(settings.GetString("spriteRenderer", "")) {}

void FieldItemSelection::Awake() {
    // A path that finds no node leaves the renderer null, and the base then shows nothing.
    platform::scene::Node* at = _spritePath.empty() ? &node() : node().Find(_spritePath);
    _spriteRenderer = at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

void FieldItemSelection::Construct(const MergeField::IReadOnlyMergeFieldState& state,
                                   std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> animationConfig,
                                   const MergeField::MergeFieldService& mergeFieldService) {
    // Stored before subscribing, so an item delivered during the subscription would already find
    // its pulse settings.
    _animationConfig = std::move(animationConfig);
    SubscribeTo(state.focusedItemRx().AsObservable(), state.selectedItemRx().AsObservable(),
                mergeFieldService.streams().cellItemPingedRx.AsObservable());
}

const Core::ScaleAnimationSettings* FieldItemSelection::pingSelectorSetting() const {
    // The pointer refers into the configuration, which this component keeps alive; null means the
    // frame appears without a pulse.
    return _animationConfig ? &_animationConfig->pingSelector() : nullptr;
}

MergeField::HexCoordinates FieldItemSelection::CoordsOf(const MergeField::FieldItem& item) const { return item.coordinates; }

} // namespace Orchardy::Scripts::MergeScreen
