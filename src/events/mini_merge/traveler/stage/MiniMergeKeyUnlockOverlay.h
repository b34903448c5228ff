#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Bounds.h"
#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeKeyUnlockOverlayData {
    platform::render::Sprite doorSprite;
    platform::Bounds doorWorldBounds;
    platform::render::Sprite keySprite;
    platform::Vector3 keyFromWorld;
};

// The stage key flying from the items bar into a copy of the locked door
// drawn on the HUD; its touch is when the gate on the board starts opening.
// Lives on a canvas placed in front of the board camera, so world points and
// canvas points agree.
//
// Template settings: "door", "doorImage", "key", "keyIcon" (paths; the
// images default to the rectangles' own nodes), "keyEffect" (optional node
// switched on when a play starts), "burstParticles" (optional
// ParticleSystem), "fadeInDuration" (0.3), "keyAppearDuration" (0.25),
// "keyFlightDuration" (0.6), "keyFlightJumpPower" (1), "keyHoldDuration"
// (0.6), "keyHoldPunch" (0.15), "keyVanishDuration" (0.25), "fadeOutDelay"
// (0.3), "fadeOutDuration" (0.4). The overlay's own CanvasGroup fades it.
class MiniMergeKeyUnlockOverlay final : public Orchardy::Scripts::Core::InnerView<MiniMergeKeyUnlockOverlayData> {
public:
    using Callback = std::function<void()>;

    MiniMergeKeyUnlockOverlay() = default;
    explicit MiniMergeKeyUnlockOverlay(platform::scene::ComponentSettings& settings);

    void Setup(const MiniMergeKeyUnlockOverlayData& data) override;
    // Lifts the key (`onKeyLift` just before it shows), flies it into the
    // door copy and calls `onKeyTouch` once it has settled there; ends when
    // the overlay has faded out (2.7 s with the defaults).
    task::Task<void> PlayAsync(Callback onKeyLift, Callback onKeyTouch);
    void PlaceDoorClone(const MiniMergeKeyUnlockOverlayData& data);
    platform::Vector3 OnCanvasPlane(platform::Vector3 world) const;

    // Seconds into a play at which the key lifts and touches the door.
    float keyLiftTime() const { return _fadeInDuration; }
    float keyTouchTime() const { return _fadeInDuration + _keyAppearDuration + _keyFlightDuration + _keyHoldDuration; }
    float playDuration() const { return keyTouchTime() + _keyVanishDuration + _fadeOutDelay + _fadeOutDuration; }

    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup; }
    platform::ui::RectTransform* door() const { return _door; }
    platform::ui::Image* doorImage() const { return _doorImage; }
    platform::ui::RectTransform* key() const { return _key; }
    platform::ui::Image* keyIcon() const { return _keyIcon; }
    platform::particles::ParticleSystem* burstParticles() const { return _burstParticles; }

protected:
    void Awake() override;

private:
    void Resolve();

    std::string _doorPath, _doorImagePath, _keyPath, _keyIconPath, _keyEffectPath, _burstPath;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    platform::ui::RectTransform* _door = nullptr;
    platform::ui::Image* _doorImage = nullptr;
    platform::ui::RectTransform* _key = nullptr;
    platform::ui::Image* _keyIcon = nullptr;
    platform::scene::Node* _keyEffect = nullptr;
    platform::particles::ParticleSystem* _burstParticles = nullptr;
    bool _resolved = false;
    float _fadeInDuration = 0.3f;
    float _keyAppearDuration = 0.25f;
    float _keyFlightDuration = 0.6f;
    float _keyFlightJumpPower = 1;
    float _keyHoldDuration = 0.6f;
    float _keyHoldPunch = 0.15f;
    float _keyVanishDuration = 0.25f;
    float _fadeOutDelay = 0.3f;
    float _fadeOutDuration = 0.4f;
    Callback _onKeyLift;
    Callback _onKeyTouch;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
