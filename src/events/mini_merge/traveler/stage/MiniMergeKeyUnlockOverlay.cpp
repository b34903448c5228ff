/*
 * Plays the key's flight into a copy of the door as one tween sequence. Setup must come first: it
 * places the door copy and the key and hides everything, and PlayAsync animates from that state.
 * The sequence fades in, reports the lift, grows, throws and punches the key, reports the touch
 * together with the burst, then shrinks the key and fades out. Absent nodes are skipped or
 * replaced by pauses of equal length, so the callbacks keep their times.
 */
#include "events/mini_merge/traveler/stage/MiniMergeKeyUnlockOverlay.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::Vector3;
using platform::tween::Ease;
using platform::tween::Sequence;

MiniMergeKeyUnlockOverlay::MiniMergeKeyUnlockOverlay(platform::scene::ComponentSettings& s)
    : _doorPath(s.GetString("door", "")),
      _doorImagePath(s.GetString("doorImage", "")),
      _keyPath(s.GetString("key", "")),
      _keyIconPath(s.GetString("keyIcon", "")),
      _keyEffectPath(s.GetString("keyEffect", "")),
      _burstPath(s.GetString("burstParticles", "")),
      _fadeInDuration(s.GetFloat("fadeInDuration", 0.3f)),
      _keyAppearDuration(s.GetFloat("keyAppearDuration", 0.25f)),
      _keyFlightDuration(s.GetFloat("keyFlightDuration", 0.6f)),
      _keyFlightJumpPower(s.GetFloat("keyFlightJumpPower", 1)),
      _keyHoldDuration(s.GetFloat("keyHoldDuration", 0.6f)),
      _keyHoldPunch(s.GetFloat("keyHoldPunch", 0.15f)),
      _keyVanishDuration(s.GetFloat("keyVanishDuration", 0.25f)),
      _fadeOutDelay(s.GetFloat("fadeOutDelay", 0.3f)),
      _fadeOutDuration(s.GetFloat("fadeOutDuration", 0.4f)) {}

void MiniMergeKeyUnlockOverlay::Awake() { Resolve(); }

// Looks the nodes up once. Setup and PlayAsync call it too, so neither depends on Awake having
// run. The flag is set first, so nodes that are not found stay null and are not searched for
// again.
void MiniMergeKeyUnlockOverlay::Resolve() {
    if (_resolved) return;
    _resolved = true;
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    _canvasGroup = node().GetComponent<platform::ui::CanvasGroup>();
    platform::scene::Node* door = find(_doorPath);
    platform::scene::Node* key = find(_keyPath);
    _door = door ? door->GetComponent<platform::ui::RectTransform>() : nullptr;
    _key = key ? key->GetComponent<platform::ui::RectTransform>() : nullptr;
    // Only an empty path falls back to the rectangle's own node. A path that leads nowhere leaves
    // the image null, and its sprite is then not set.
    platform::scene::Node* doorImage = _doorImagePath.empty() ? door : find(_doorImagePath);
    platform::scene::Node* keyIcon = _keyIconPath.empty() ? key : find(_keyIconPath);
    _doorImage = doorImage ? doorImage->GetComponent<platform::ui::Image>() : nullptr;
    _keyIcon = keyIcon ? keyIcon->GetComponent<platform::ui::Image>() : nullptr;
    _keyEffect = find(_keyEffectPath);
    if (platform::scene::Node* burst = find(_burstPath)) _burstParticles = burst->GetComponent<platform::particles::ParticleSystem>();
}

// Keeps x and y and takes the overlay's own depth, so whatever is placed lies on the canvas.
Vector3 MiniMergeKeyUnlockOverlay::OnCanvasPlane(Vector3 world) const { return {world.x, world.y, node().position().z}; }

void MiniMergeKeyUnlockOverlay::PlaceDoorClone(const MiniMergeKeyUnlockOverlayData& data) {
    if (!_door) return;
    if (_doorImage) _doorImage->setSprite(&data.doorSprite);
    _door->node().setPosition(OnCanvasPlane(data.doorWorldBounds.center));
    const platform::scene::Node* parent = _door->node().parent();
    // The size is set in the parent's units, so the world size is divided by the parent's scale. A
    // half width of 1.5 under a scale of 0.01 gives 2 * 1.5 / 0.01 = 300. The x scale serves both
    // axes, which assumes a uniform one, and a scale of zero counts as 1 to avoid dividing by it.
    const float scale = parent ? parent->lossyScale().x : 1;
    const float divisor = scale != 0 ? scale : 1;
    _door->setSizeDelta({2 * data.doorWorldBounds.extents.x / divisor, 2 * data.doorWorldBounds.extents.y / divisor});
    // Read back from the door, so the door must already have been moved.
    if (_burstParticles) _burstParticles->node().setPosition(_door->node().position());
}

void MiniMergeKeyUnlockOverlay::Setup(const MiniMergeKeyUnlockOverlayData& data) {
    InnerView::Setup(data);
    Resolve();
    PlaceDoorClone(data);
    if (_keyIcon) _keyIcon->setSprite(&data.keySprite);
    if (_key) {
        _key->node().setPosition(OnCanvasPlane(data.keyFromWorld));
        // The key starts at zero size and appears only when PlayAsync scales it up.
        _key->node().setLocalScale({0, 0, 0});
    }
    if (_canvasGroup) _canvasGroup->alpha = 0;
    if (_burstParticles) _burstParticles->node().SetActive(false);
}

// With the defaults the lift comes at 0.3 s, the touch at 0.3 + 0.25 + 0.6 + 0.6 = 1.75 s and the
// end at 1.75 + 0.25 + 0.3 + 0.4 = 2.7 s. A step added or resized here must also go into
// keyTouchTime or playDuration.
task::Task<void> MiniMergeKeyUnlockOverlay::PlayAsync(Callback onKeyLift, Callback onKeyTouch) {
    Resolve();
    // Kept as members because the sequence calls them long after this method has returned.
    _onKeyLift = std::move(onKeyLift);
    _onKeyTouch = std::move(onKeyTouch);
    if (_keyEffect) _keyEffect->SetActive(true);
    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    // Without a canvas group the tween changes nothing but still takes its time, so the later
    // steps do not move.
    const auto fade = [this](float to, float seconds) {
        return platform::tween::To<float>(
            this, [this] { return _canvasGroup ? _canvasGroup->alpha : 0.0f; },
            [this](float a) {
                if (_canvasGroup) _canvasGroup->alpha = a;
            },
            to, seconds);
    };
    sequence.Append(fade(1.0f, _fadeInDuration));
    sequence.AppendCallback([this] {
        if (_onKeyLift) _onKeyLift();
    });
    if (_key && _door) {
        platform::scene::Node* key = &_key->node();
        sequence.Append(platform::tween::DOScale(key, 1.0f, _keyAppearDuration).SetEase(Ease::OutBack));
        // The target is read now, while the sequence is being built, so moving the door afterwards
        // does not redirect the key.
        sequence.Append(
            platform::tween::DOJump(key, _door->node().position(), _keyFlightJumpPower, 1, _keyFlightDuration).SetEase(Ease::InOutQuad));
        sequence.Append(platform::tween::DOPunchScale(key, {_keyHoldPunch, _keyHoldPunch, _keyHoldPunch}, _keyHoldDuration, 2, 1));
    } else {
        // Stands in for the three key tweens, 0.25 + 0.6 + 0.6 = 1.45 s by default, so the touch
        // still comes on time.
        sequence.AppendInterval(_keyAppearDuration + _keyFlightDuration + _keyHoldDuration);
    }
    sequence.AppendCallback([this] {
        if (_burstParticles) {
            // Setup switched this node off, so it has to be active again before it can play.
            _burstParticles->node().SetActive(true);
            _burstParticles->Play(true);
        }
        if (_onKeyTouch) _onKeyTouch();
    });
    if (_key) sequence.Append(platform::tween::DOScale(&_key->node(), 0.0f, _keyVanishDuration).SetEase(Ease::InBack));
    else sequence.AppendInterval(_keyVanishDuration);
    sequence.AppendInterval(_fadeOutDelay);
    sequence.Append(fade(0.0f, _fadeOutDuration));
    sequence.SetOwner(this);
    return platform::tween::AsTask(sequence);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
