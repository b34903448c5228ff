/*
 * Feeds the shared selection frame with this board's focused, selected and pinged items. Awake
 * finds the frame's renderer and must run before Setup, which logs an error and subscribes to
 * nothing when there is none.
 */
#include "mini_merge/views/MiniMergeFieldItemSelection.h"

#include "mini_merge/config/IMiniMergeAnimationConfig.h"
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"

namespace Orchardy::Scripts::MiniMerge {

MiniMergeFieldItemSelection::MiniMergeFieldItemSelection(platform::scene::ComponentSettings& settings)
    : _spritePath(settings.GetString("_spriteRenderer", "")) {}

// The frame's rest scale, before any pulse.
void MiniMergeFieldItemSelection::Awake() {
    platform::scene::Node* at = _spritePath.empty() ? &node() : node().Find(_spritePath);
    _spriteRenderer = at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
    CaptureOriginalScale();
}

void MiniMergeFieldItemSelection::Setup(const IReadOnlyMiniMergeFieldState& state,
                                        rx::Observable<std::shared_ptr<MiniMergeFieldItem>> cellItemPingedRx,
                                        const IMiniMergeAnimationConfig* animationConfig) {
    if (!_spriteRenderer) {
        platform::Log::Error("MiniMergeFieldItemSelection: '{}' has no _spriteRenderer assigned — the skin's selection prefab is broken and no "
                             "selector will be drawn.",
                             node().name());
        return;
    }
    // Stored before subscribing, so that pingSelectorSetting already has its config if a stream
    // delivers a value during the subscription itself.
    _animationConfig = animationConfig;
    SubscribeTo(state.focusedItemRx().AsObservable(), state.selectedItemRx().AsObservable(), std::move(cellItemPingedRx));
}

const Core::ScaleAnimationSettings* MiniMergeFieldItemSelection::pingSelectorSetting() const {
    // Points into the config instead of copying from it, so the config has to outlive this
    // component. Without a config the answer is null.
    return _animationConfig ? &_animationConfig->pingSelector() : nullptr;
}

} // namespace Orchardy::Scripts::MiniMerge
