/*
 * Steers a character that can fly after another one within the camera's view.
 * FollowCameraAndWillow supplies the camera that switches the flight on; from then on each Update
 * calls Fly, which asks EvaluateTarget for a point and moves part of the way there. The camera is
 * a plain pointer, so it must outlive the following or be replaced with null.
 */
#include "tower/characters/FamiliarTowerCharacter.h"

#include "tower/characters/TowerCharacters.h"
#include "tower/ui/ITowerCameraController.h"

#include "platform/math/Angles.h"
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::Tower {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

bool InsideBox(platform::Vector2 viewport) {
    using F = FamiliarTowerCharacter;
    return viewport.x > F::kBoxMin && viewport.x < F::kBoxMax && viewport.y > F::kBoxMin && viewport.y < F::kBoxMax;
}

} // namespace

task::Task<void> FamiliarTowerCharacter::TeleportTo(CharacterSpot* spot) {
    if (!spot || node().parent() == &spot->node()) return task::CompletedTask();
    return TowerCharacterView::TeleportTo(spot);
}

void FamiliarTowerCharacter::FollowCameraAndWillow(ITowerCameraController* cam, WillowCharacter* willow) {
    _cam = cam;
    _willow = willow;
}

void FamiliarTowerCharacter::ShowCloak(bool show) {
    if (FamiliarTowerCharacterAnimator* animator = this->animator()) animator->ShowCloak(show);
}

void FamiliarTowerCharacter::Update() {
    if (_cam) Fly();
}

platform::Vector2 FamiliarTowerCharacter::EvaluateTarget(platform::Vector2 position) {
    const platform::Vector3 c = _cam->transform().position();
    // Used when there is no Willow or she has no anchor: a point two units left of and below the
    // camera's centre.
    platform::Vector2 target{c.x - 2, c.y - 2};
    WillowCharacter* willow = _willow.get();
    platform::scene::Node* anchor = willow ? willow->familiarAnchor() : nullptr;
    if (!anchor) return target;
    // An orthographic 2D camera has everything in front of it.
    const platform::render::OrthographicCamera& camera = _cam->cam().camera();
    FamiliarTowerCharacterAnimator* animator = this->animator();
    const platform::Vector3 anchorPosition = anchor->position();
    if (InsideBox(camera.WorldToViewportPoint({anchorPosition.x, anchorPosition.y}))) {
        if (animator) animator->SetHeartsAnimation(true);
        return {anchorPosition.x, anchorPosition.y};
    }
    if (animator) animator->SetHeartsAnimation(false);
    const platform::Vector2 own = camera.WorldToViewportPoint(position);
    // With the anchor out of the box the familiar stays put if it is inside itself; otherwise it
    // heads for the nearest edge, so viewport (0.95, 0.5) becomes (0.8, 0.5).
    if (InsideBox(own)) return position;
    return camera.ViewportToWorldPoint({std::clamp(own.x, kBoxMin, kBoxMax), std::clamp(own.y, kBoxMin, kBoxMax)});
}

void FamiliarTowerCharacter::Fly() {
    if (!_cam) return;
    const platform::Vector3 p = node().position();
    const platform::Vector2 target = EvaluateTarget({p.x, p.y});
    const platform::Vector2 d{target.x - p.x, target.y - p.y};
    Flip(d.x > 0);
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Zero degrees points up, hence the 90 taken off. A target two units to the right gives -90,
    // one straight above gives 0. Within one unit the tilt shrinks with the distance, so the
    // familiar is upright on arrival.
    const float wanted = (std::atan2(d.y, d.x) * kDegrees - 90.0f) * std::min(length, 1.0f);
    // The short way round, as a rotation's interpolation takes it.
    node().setRotation(platform::LerpAngle(node().rotation(), wanted, kTiltFactor));
    // A gap of 1 becomes 0.9, then 0.81; z is kept, so the drawing depth does not change.
    node().setPosition({p.x + d.x * kFollowFactor, p.y + d.y * kFollowFactor, p.z});
}

} // namespace Orchardy::Scripts::Tower
