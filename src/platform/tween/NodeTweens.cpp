/*
 * Builds tweens that drive a scene node's position, scale or rotation. Each function rejects a
 * null node, wraps the matching node getter and setter in lambdas, hands them to one of the
 * generic factories To, Jump, Punch or Shake, and passes the result through Bind, which ties the
 * tween to the node. The uniform DOScale reaches these steps through the vector one. A caller gets
 * an empty Tween when the node is null, so the result has to be tested before its core is used.
 */
#include "platform/tween/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/math/Vector.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/Tweens.h"

namespace platform::tween {

using scene::Node;

namespace {

// Runs before any lambda is made, because those dereference the node without a test of their own.
// The name passed in tells the log which call was at fault.
bool Check(Node* node, const char* what) {
    if (node) return true;
    Log::Error("[Tween] {} needs a node", what);
    return false;
}

// The getters and setters capture the raw node: the guard kills the tween
// before they could run on a destroyed one.
Tween Bind(Tween tween, Node* node) {
    // An empty tween goes back as it came, since the core is dereferenced below.
    if (!tween) return tween;
    tween.SetTarget(node);
    tween.core()->SetGuard(node);
    return tween;
}

} // namespace

// Writes the whole vector on each update, so a tween of a single axis running on the same node at
// the same time would be overwritten or overwrite it.
Tween DOMove(Node* node, Vector3 worldEnd, float seconds) {
    if (!Check(node, "DOMove")) return {};
    return Bind(To<Vector3>([node] { return node->position(); }, [node](Vector3 v) { node->setPosition(v); }, worldEnd,
                            seconds),
                node);
}

// Reads and writes the world position, so worldEnd is a place in the world even when the node has
// a parent.
Tween DOJump(Node* node, Vector3 worldEnd, float power, int jumps, float seconds) {
    if (!Check(node, "DOJump")) return {};
    return Bind(Jump([node] { return node->position(); }, [node](Vector3 v) { node->setPosition(v); }, worldEnd, power,
                     jumps, seconds),
                node);
}

// Same motion as DOJump, but start and end are both measured in the parent's space.
Tween DOLocalJump(Node* node, Vector3 end, float power, int jumps, float seconds) {
    if (!Check(node, "DOLocalJump")) return {};
    return Bind(Jump([node] { return node->localPosition(); }, [node](Vector3 v) { node->setLocalPosition(v); }, end,
                     power, jumps, seconds),
                node);
}

Tween DOMoveX(Node* node, float worldX, float seconds) {
    if (!Check(node, "DOMoveX")) return {};
    return Bind(To<float>([node] { return node->position().x; },
                          [node](float x) {
                              // The position is read afresh on each update and only x is replaced.
                              // DOMoveX and DOMoveY can therefore run together on one node, and
                              // changes made elsewhere to y or z survive.
                              Vector3 p = node->position();
                              p.x = x;
                              node->setPosition(p);
                          },
                          worldX, seconds),
                node);
}

// The y twin of DOMoveX: the tween carries a single float, and x and z are taken from the node at
// each write.
Tween DOMoveY(Node* node, float worldY, float seconds) {
    if (!Check(node, "DOMoveY")) return {};
    return Bind(To<float>([node] { return node->position().y; },
                          [node](float y) {
                              Vector3 p = node->position();
                              p.y = y;
                              node->setPosition(p);
                          },
                          worldY, seconds),
                node);
}

// The end is relative to the parent, so a node under a moving parent keeps travelling along with
// it.
Tween DOLocalMove(Node* node, Vector3 end, float seconds) {
    if (!Check(node, "DOLocalMove")) return {};
    return Bind(To<Vector3>([node] { return node->localPosition(); },
                            [node](Vector3 v) { node->setLocalPosition(v); }, end, seconds),
                node);
}

Tween DOLocalMoveX(Node* node, float x, float seconds) {
    if (!Check(node, "DOLocalMoveX")) return {};
    return Bind(To<float>([node] { return node->localPosition().x; },
                          [node](float v) {
                              // Reads and writes must use the same space; putting a world position
                              // into setLocalPosition would make a child node jump.
                              Vector3 p = node->localPosition();
                              p.x = v;
                              node->setLocalPosition(p);
                          },
                          x, seconds),
                node);
}

// Leaves local x and z as they are at each write, so it can be paired with DOLocalMoveX for
// separate timing per axis.
Tween DOLocalMoveY(Node* node, float y, float seconds) {
    if (!Check(node, "DOLocalMoveY")) return {};
    return Bind(To<float>([node] { return node->localPosition().y; },
                          [node](float v) {
                              Vector3 p = node->localPosition();
                              p.y = v;
                              node->setLocalPosition(p);
                          },
                          y, seconds),
                node);
}

// The end is the scale to arrive at, not a factor: from 2 to an end of 1.5 the node shrinks.
Tween DOScale(Node* node, Vector3 end, float seconds) {
    if (!Check(node, "DOScale")) return {};
    return Bind(To<Vector3>([node] { return node->localScale(); }, [node](Vector3 v) { node->setLocalScale(v); }, end,
                            seconds),
                node);
}

// Sets z as well as x and y. The null check is left to the vector overload, which logs it once.
Tween DOScale(Node* node, float uniformEnd, float seconds) {
    return DOScale(node, Vector3(uniformEnd, uniformEnd, uniformEnd), seconds);
}

// The angle travels as a plain number. Nothing here wraps it or picks the shorter way round, so an
// end of 720 is passed on as 720.
Tween DOLocalRotate(Node* node, float degrees, float seconds) {
    if (!Check(node, "DOLocalRotate")) return {};
    return Bind(To<float>([node] { return node->localRotation(); }, [node](float v) { node->setLocalRotation(v); },
                          degrees, seconds),
                node);
}

// Both lambdas use the world angle, so the end does not depend on how the parent is turned.
Tween DORotate(Node* node, float worldDegrees, float seconds) {
    if (!Check(node, "DORotate")) return {};
    return Bind(To<float>([node] { return node->rotation(); }, [node](float v) { node->setRotation(v); },
                          worldDegrees, seconds),
                node);
}

// The punch is an offset from the local position, not an end point, and the node comes back to
// where it started.
Tween DOPunchPosition(Node* node, Vector3 punch, float seconds, int vibrato, float elasticity) {
    if (!Check(node, "DOPunchPosition")) return {};
    return Bind(Punch([node] { return node->localPosition(); }, [node](Vector3 v) { node->setLocalPosition(v); },
                      punch, seconds, vibrato, elasticity),
                node);
}

// The punch is added to the scale: from 1, a punch of 0.2 first swings to 1.2, and with elasticity
// above 0 it then dips below 1. A uniform pulse needs the same value in each component.
Tween DOPunchScale(Node* node, Vector3 punch, float seconds, int vibrato, float elasticity) {
    if (!Check(node, "DOPunchScale")) return {};
    return Bind(Punch([node] { return node->localScale(); }, [node](Vector3 v) { node->setLocalScale(v); }, punch,
                      seconds, vibrato, elasticity),
                node);
}

// The swing is relative: a node at 30 degrees punched by 10 first turns to 40 and ends at 30
// again.
Tween DOPunchRotation(Node* node, float degrees, float seconds, int vibrato, float elasticity) {
    if (!Check(node, "DOPunchRotation")) return {};
    // The angle rides on x of the punch path.
    return Bind(Punch([node] { return Vector3(node->localRotation(), 0, 0); },
                      [node](Vector3 v) { node->setLocalRotation(v.x); }, Vector3(degrees, 0, 0), seconds, vibrato,
                      elasticity),
                node);
}

// Works on the local position, so the shake adds to whatever the parent does. The path stays in
// the xy plane, and strength.z does not move the node.
Tween DOShakePosition(Node* node, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                      ShakeRandomness mode) {
    if (!Check(node, "DOShakePosition")) return {};
    return Bind(Shake([node] { return node->localPosition(); }, [node](Vector3 v) { node->setLocalPosition(v); },
                      seconds, strength, vibrato, randomness, fadeOut, mode),
                node);
}

// Degrees is an upper bound for a swing. The path picks a direction in the plane and only its x
// part counts, so 10 degrees at a direction of 60 turns the node by 5.
Tween DOShakeRotation(Node* node, float seconds, float degrees, int vibrato, float randomness, bool fadeOut,
                      ShakeRandomness mode) {
    if (!Check(node, "DOShakeRotation")) return {};
    // The shake swings its x; a node turns about one axis only.
    return Bind(Shake([node] { return Vector3{node->localRotation(), 0, 0}; },
                      [node](Vector3 v) { node->setLocalRotation(v.x); }, seconds, {degrees, 0, 0}, vibrato, randomness,
                      fadeOut, mode),
                node);
}

// Strength is added to the scale, not multiplied with it: 0.1 on a scale of 1 keeps x and y
// between 0.9 and 1.1. The two vary apart, as they follow the cosine and sine of one angle.
Tween DOShakeScale(Node* node, float seconds, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                   ShakeRandomness mode) {
    if (!Check(node, "DOShakeScale")) return {};
    return Bind(Shake([node] { return node->localScale(); }, [node](Vector3 v) { node->setLocalScale(v); }, seconds,
                      strength, vibrato, randomness, fadeOut, mode),
                node);
}

} // namespace platform::tween
