#pragma once
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"

namespace platform::scene {
class Node;
}

namespace platform::tween {

// Shortcuts for the transform of a node. Each records the node as the
// tween's target (for KillTweensOf) and dies quietly (OnKill only) once the
// node is destroyed, so a view that goes away mid-animation is never
// touched. A null node gives an empty handle and a logged error.

Tween DOMove(scene::Node* node, Vector3 worldEnd, float seconds);
Tween DOMoveX(scene::Node* node, float worldX, float seconds);
Tween DOMoveY(scene::Node* node, float worldY, float seconds);
Tween DOLocalMove(scene::Node* node, Vector3 end, float seconds);
Tween DOLocalMoveX(scene::Node* node, float x, float seconds);
Tween DOLocalMoveY(scene::Node* node, float y, float seconds);

// A jump of the world position to `worldEnd`: `jumps` arcs `power` world units high (see Jump).
Tween DOJump(scene::Node* node, Vector3 worldEnd, float power, int jumps, float seconds);
Tween DOLocalJump(scene::Node* node, Vector3 end, float power, int jumps, float seconds);

// Local scale.
Tween DOScale(scene::Node* node, Vector3 end, float seconds);
Tween DOScale(scene::Node* node, float uniformEnd, float seconds);

// Rotation about z in degrees, taken literally: 0 to 360 is one full turn.
// For an endless spin: DOLocalRotate(node, 360, t).SetRelative().SetEase(Ease::Linear)
// .SetLoops(-1, LoopType::Restart or Incremental).
Tween DOLocalRotate(scene::Node* node, float degrees, float seconds);
Tween DORotate(scene::Node* node, float worldDegrees, float seconds);

// Punches of the local position, local scale and rotation (degrees).
Tween DOPunchPosition(scene::Node* node, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(scene::Node* node, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(scene::Node* node, float degrees, float seconds, int vibrato = 10, float elasticity = 1);

// Shakes of the local position and local scale (x and y).
Tween DOShakePosition(scene::Node* node, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
Tween DOShakeScale(scene::Node* node, float seconds, Vector3 strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
// Shakes the local rotation by up to `degrees` either way; it ends where it started.
Tween DOShakeRotation(scene::Node* node, float seconds, float degrees, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);

} // namespace platform::tween
