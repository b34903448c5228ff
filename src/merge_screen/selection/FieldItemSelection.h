/*
 * Moves a single frame sprite between cells in answer to three item streams. Focus only shows or
 * hides it, while selection and pings share one handler that also restarts a scale punch and a
 * fade-in. The handlers share the frame's visibility, so the latest event decides it, and a null
 * item on one of the streams hides the frame. CaptureOriginalScale has to run before the first
 * pulse, since each pulse starts from the captured scale.
 */
#pragma once
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/extensions/TweenExtensions.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/SpriteRenderer.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {
class FieldItem;
class IMergeFieldAnimationConfig;
class IReadOnlyMergeFieldState;
class MergeFieldService;
}

namespace Orchardy::Scripts::MergeScreen {

// The frame on the focused or selected item's cell; it pulses when the item
// is selected or pinged. Boards supply the frame sprite, the pulse and where
// an item stands.
template <class T>
class FieldItemSelectionBase : public platform::scene::Component {
public:
    // The handlers capture this, so their subscriptions are kept in _lifetime and end in
    // OnDestroy. Hide comes last, so the frame starts hidden whatever arrived while subscribing.
    void SubscribeTo(rx::Observable<std::shared_ptr<T>> focusedRx, rx::Observable<std::shared_ptr<T>> selectedRx,
                     rx::Observable<std::shared_ptr<T>> pingedRx) {
        focusedRx.Subscribe([this](const std::shared_ptr<T>& item) { HandleFocusedItemChanged(item); }).AddTo(_lifetime);
        selectedRx.Subscribe([this](const std::shared_ptr<T>& item) { HandlePingedItem(item); }).AddTo(_lifetime);
        pingedRx.Subscribe([this](const std::shared_ptr<T>& item) { HandlePingedItem(item); }).AddTo(_lifetime);
        Hide();
    }

    // Call this while the frame is at rest: a scale read in the middle of a punch would become the
    // base of later pulses. Without a capture the base is 1, 1, 1.
    void CaptureOriginalScale() {
        if (auto* frame = spriteRenderer()) _originalScale = frame->node().localScale();
    }

    // The item must not be null. Without a renderer the node is not moved either.
    void ShowFor(const std::shared_ptr<T>& item) {
        platform::view::SpriteRenderer* frame = spriteRenderer();
        if (!frame) return;
        frame->setEnabled(true);
        const platform::Vector3 at = MergeField::HexCoordinatesExtension::ToPosition(CoordsOf(*item));
        const platform::Vector3 current = node().position();
        // This component's node moves, not the renderer's, and keeps its own z so the frame's
        // depth does not change.
        node().setPosition({at.x, at.y, current.z});
    }

    void Hide() {
        if (auto* frame = spriteRenderer()) frame->setEnabled(false);
    }

    platform::Vector3 originalScale() const { return _originalScale; }

protected:
    // May return null; the callers check for it each time.
    virtual platform::view::SpriteRenderer* spriteRenderer() const = 0;
    virtual const Core::ScaleAnimationSettings* pingSelectorSetting() const = 0;
    virtual MergeField::HexCoordinates CoordsOf(const T& item) const = 0;

    void OnDestroy() override { _lifetime.Dispose(); }

private:
    void HandleFocusedItemChanged(const std::shared_ptr<T>& item) {
        if (item) ShowFor(item);
        else Hide();
    }

    void HandlePingedItem(const std::shared_ptr<T>& item) {
        if (!item) {
            Hide();
            return;
        }
        ShowFor(item);
        const Core::ScaleAnimationSettings* pulse = pingSelectorSetting();
        platform::view::SpriteRenderer* frame = spriteRenderer();
        if (!pulse || !frame) return;
        platform::scene::Node* target = &frame->node();
        // A ping can arrive during the previous pulse. Its tweens are stopped and the scale
        // restored first, otherwise the new punch would start from a half-punched size and
        // repeated pings could leave the frame distorted.
        if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(target);
        target->setLocalScale(_originalScale);
        Core::TweenExtensions::DoPunchScale(target, *pulse);
        platform::Color start = frame->color();
        start.a = 0;
        frame->setColor(start);
        // Fades from 0 to full alpha in half the pulse's time: a duration of 0.4 gives a fade of
        // 0.2. Only alpha is written, so the tint stays. Setting the target lets the next ping's
        // KillTweensOf find this fade, and the link ties it to the node whose renderer the lambdas
        // hold by raw pointer.
        platform::tween::To<float>([frame] { return frame->color().a; },
                                   [frame](float a) {
                                       platform::Color c = frame->color();
                                       c.a = a;
                                       frame->setColor(c);
                                   },
                                   1.0f, pulse->duration / 2)
            .SetEase(platform::tween::Ease::Linear)
            .SetTarget(target)
            .SetLink(target);
    }

    platform::Vector3 _originalScale{1, 1, 1};
    rx::CompositeDisposable _lifetime;
};

// The main field's frame: the settings' "spriteRenderer" (path; empty: this node).
class FieldItemSelection final : public FieldItemSelectionBase<MergeField::FieldItem> {
public:
    explicit FieldItemSelection(platform::scene::ComponentSettings& settings);

    void Construct(const MergeField::IReadOnlyMergeFieldState& state,
                   std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> animationConfig,
                   const MergeField::MergeFieldService& mergeFieldService);

protected:
    void Awake() override;
    // Read in Start, once Awake has resolved the renderer.
    void Start() override { CaptureOriginalScale(); }
    platform::view::SpriteRenderer* spriteRenderer() const override { return _spriteRenderer; }
    const Core::ScaleAnimationSettings* pingSelectorSetting() const override;
    MergeField::HexCoordinates CoordsOf(const MergeField::FieldItem& item) const override;

private:
    std::string _spritePath;
    platform::view::SpriteRenderer* _spriteRenderer = nullptr;
    std::shared_ptr<const MergeField::IMergeFieldAnimationConfig> _animationConfig;
};

} // namespace Orchardy::Scripts::MergeScreen
