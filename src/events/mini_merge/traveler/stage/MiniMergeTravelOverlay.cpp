/*
 * Builds and plays one timed sequence that darkens the screen, enlarges the door's portal and
 * spirals copies of the board's items into its centre. Setup stores the data and clears the dim;
 * PlayAsync then lifts the portal, makes the copies, and places their tweens after the dim on a
 * shared timeline. Each copy's path is frozen in a SpiralFlight from where it stands at that
 * moment, so copies must be in place before the flights are built. Random spreads come from one
 * seeded generator, which makes the order of its draws part of the result.
 */
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"

#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::Vector2;
using platform::Vector3;
using platform::scene::Node;
using platform::tween::Ease;
using platform::tween::Sequence;
using platform::view::SpriteRenderer;

// Keeps the start in polar form around the centre, using x and y only. An item at (3, 4) with the
// centre at (0, 0) gets radius 5 and an angle of about 53 degrees.
MiniMergeTravelOverlay::SpiralFlight::SpiralFlight(Node& item, Vector2 center, float turns)
    : _item(&item), _center(center), _turns(turns), _startScale(item.localScale()) {
    const Vector3 p = item.position();
    _radius = std::hypot(p.x - center.x, p.y - center.y);
    _startAngle = std::atan2(p.y - center.y, p.x - center.x);
}

// Works from the stored start rather than the last frame, so a given t gives the same x, y and
// scale however many frames came before. With 1.25 turns, t = 0.5 puts the item 225 degrees
// further round at half its radius and half its scale; t = 1 leaves it on the centre at scale
// zero.
void MiniMergeTravelOverlay::SpiralFlight::Apply(float t) const {
    Node* item = _item.get();
    // The node may be destroyed while the tween still runs; the flight then does nothing.
    if (!item) return;
    const float angle = _startAngle + _turns * 2 * std::numbers::pi_v<float> * t;
    const float distance = (1 - t) * _radius;
    item->setPosition({_center.x + distance * std::cos(angle), _center.y + distance * std::sin(angle), item->position().z});
    item->setLocalScale(_startScale * (1 - t));
}

MiniMergeTravelOverlay::MiniMergeTravelOverlay(platform::scene::ComponentSettings& s)
    : _dimPath(s.GetString("dim", "")),
      _dimDuration(s.GetFloat("dimDuration", 0.4f)),
      _portalGrowDuration(s.GetFloat("portalGrowDuration", 1.2f)),
      _portalCoverMargin(s.GetFloat("portalCoverMargin", 1.2f)),
      _suckDuration(s.GetFloat("suckDuration", 0.9f)),
      _suckStagger(s.GetFloat("suckStagger", 0.35f)),
      _spiralTurns(s.GetFloat("spiralTurns", 1.25f)),
      _delayJitter(s.GetFloat("delayJitter", 0.2f)),
      _durationJitter(s.GetFloat("durationJitter", 0.3f)),
      _turnsJitter(s.GetFloat("turnsJitter", 0.3f)),
      _random(static_cast<uint64_t>(s.GetInt("seed", 1))) {}

void MiniMergeTravelOverlay::Awake() { Resolve(); }

// Looks the parts up once, whether Awake, Setup or PlayAsync comes first. A dim that is not found
// stays null, so later uses test for it.
void MiniMergeTravelOverlay::Resolve() {
    if (_resolved) return;
    _resolved = true;
    Node* dim = _dimPath.empty() ? &node() : node().Find(_dimPath);
    _dim = dim ? dim->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    _canvas = node().GetComponentInParent<platform::ui::Canvas>(true);
}

void MiniMergeTravelOverlay::Setup(const MiniMergeTravelOverlayData& data) {
    InnerView::Setup(data);
    Resolve();
    if (_dim) _dim->alpha = 0;
}

// A factor around 1, not an offset: a fraction of 0.3 gives 0.7 to 1.3, and 0 leaves the value as
// it was.
float MiniMergeTravelOverlay::Jitter(float fraction, platform::Random& random) { return random.Range(1 - fraction, 1 + fraction); }

// The corners are viewport fractions turned into world points. If the camera sees x from -8 to 8
// and y from -4.5 to 4.5, a centre at (2, 0) gives hypot(10, 4.5), about 10.97.
float MiniMergeTravelOverlay::EvaluateFarthestCorner(const platform::view::Camera& camera, Vector2 center) {
    float farthest = 0;
    for (const Vector2 corner : kCorners) {
        const Vector2 world = camera.camera().ViewportToWorldPoint(corner);
        farthest = std::max(farthest, std::hypot(world.x - center.x, world.y - center.y));
    }
    return farthest;
}

Node* MiniMergeTravelOverlay::CreateFlyer(Node& item) {
    Node* parent = item.parent();
    // The copy shares the item's parent, so the local transform below can be taken over unchanged.
    Node* copy = parent ? parent->CreateChild(item.name() + "_TravelCopy") : item.scene()->CreateNode(item.name() + "_TravelCopy");
    copy->setLayer(item.layer());
    copy->SetLocalTransform(item.localPosition(), item.localRotation(), item.localScale());
    // Read after the local transform is set, because the parts' scales below are divided by it.
    const Vector3 copyScale = copy->lossyScale();
    for (SpriteRenderer* renderer : item.GetComponentsInChildren<SpriteRenderer>(false)) {
        if (!renderer->enabled() || !renderer->sprite().IsValid()) continue;
        Node* part = copy->CreateChild(renderer->node().name());
        part->setLayer(copy->layer());
        part->setPosition(renderer->node().position());
        part->setRotation(renderer->node().rotation());
        const Vector3 s = renderer->node().lossyScale();
        // The parts hang flat under the copy, whatever their depth in the item, so each needs a
        // local scale that restores its world scale. A world scale of 3 under a copy at 1.5
        // becomes 2. A zero copy scale would divide by zero, so the world value is used then.
        part->setLocalScale({copyScale.x != 0 ? s.x / copyScale.x : s.x, copyScale.y != 0 ? s.y / copyScale.y : s.y, s.z});
        auto* drawn = part->AddComponent<SpriteRenderer>(renderer->sprite());
        drawn->setColor(renderer->color());
        drawn->setSharedMaterialInstance(renderer->sharedMaterialInstance());
        drawn->setMaterial(renderer->material());
        drawn->setFlipX(renderer->flipX());
        drawn->setFlipY(renderer->flipY());
        drawn->setSortingLayer(renderer->sortingLayer());
        drawn->setSortingOrder(renderer->sortingOrder());
    }
    // Hidden only once its sprites have been read, so that the item and its copy are not drawn
    // together.
    item.SetActive(false);
    return copy;
}

// Adds the base to each sprite's own order, which keeps the order of sprites within the flyer.
// Call it once per flyer: an order of 3 with base 110 becomes 113, and a second call would make it
// 223.
void MiniMergeTravelOverlay::BringToFront(Node& flyer, int32_t sortingLayer, int32_t baseOrder) {
    for (SpriteRenderer* renderer : flyer.GetComponentsInChildren<SpriteRenderer>(true)) {
        renderer->setSortingLayer(sortingLayer);
        renderer->setSortingOrder(baseOrder + renderer->sortingOrder());
    }
}

// Valid as soon as PlayAsync has returned its task, since the length is worked out while the
// sequence is built. Before the first play it is the dim's time alone.
float MiniMergeTravelOverlay::playDuration() const { return _dimDuration + _lastLength; }

task::Task<void> MiniMergeTravelOverlay::PlayAsync() {
    Resolve();
    // Without a Setup the data is empty, so there is no door, camera or item and just the dim
    // plays.
    const MiniMergeTravelOverlayData data = _data.value_or(MiniMergeTravelOverlayData{});
    const int32_t layer = _canvas ? _canvas->sortingLayer() : 0;
    const int32_t order = _canvas ? _canvas->sortingOrder() : 0;
    MiniMergeStageDoorWorldView* door = data.door.get();
    if (door) door->BringPortalToFront(layer, order + kPortalOrderOffset);
    // Forgets the pointers of an earlier play; it does not destroy those nodes.
    _flyers.clear();
    for (const auto& item : data.items) {
        Node* view = item.get();
        if (!view) continue;
        Node* flyer = CreateFlyer(*view);
        BringToFront(*flyer, layer, order + kItemsOrderOffset);
        _flyers.push_back(flyer);
    }

    Node* portal = door ? door->portal() : nullptr;
    // Falls back from the portal to the door's own node, then to the world origin.
    const Vector3 centre3 = portal ? portal->position() : door ? door->node().position() : Vector3{};
    const Vector2 centre{centre3.x, centre3.y};
    const platform::view::Camera* camera = data.camera.get();
    const float farthest = camera ? EvaluateFarthestCorner(*camera, centre) : 0;

    Sequence sequence = Sequence::Create();
    sequence.SetLink(&node());
    sequence.Append(platform::tween::To<float>(
        this, [this] { return _dim ? _dim->alpha : 0.0f; },
        [this](float a) {
            if (_dim) _dim->alpha = a;
        },
        1.0f, _dimDuration));
    // Time counted from the end of the dim; _dimDuration is added where tweens are inserted and in
    // playDuration.
    float length = 0;
    platform::render::Sprite sprite;
    platform::Bounds look;
    if (portal && door->TryGetLockedLook(sprite, look)) {
        // Scales the larger half-size of the locked look up to the farthest corner, plus the
        // margin: a distance of 12, extents of 2 and 3 and a margin of 1.2 give 12 / 3 * 1.2 =
        // 4.8. The 0.01 floor prevents division by zero for an empty look.
        const float factor = farthest / std::max({look.extents.x, look.extents.y, 0.01f}) * _portalCoverMargin;
        sequence.Insert(_dimDuration, platform::tween::DOScale(portal, portal->localScale() * factor, _portalGrowDuration).SetEase(Ease::InQuad));
        length = _portalGrowDuration;
    }
    for (Node* flyer : _flyers) {
        // Shared ownership keeps the flight alive in the tween's setter after this loop ends. The
        // generator is drawn for turns, then delay, then duration; reordering these changes what a
        // seed produces.
        auto flight = std::make_shared<SpiralFlight>(*flyer, centre, _spiralTurns * Jitter(_turnsJitter, _random));
        // Nearer items leave earlier. At radius 5 of a farthest 10, a stagger of 0.35 gives 0.175
        // s, plus up to 0.2 s of default jitter.
        const float start = (farthest > 0 ? _suckStagger * flight->radius() / farthest : 0) + _random.Range(0.0f, _delayJitter);
        const float seconds = _suckDuration * Jitter(_durationJitter, _random);
        auto t = std::make_shared<float>(0.0f);
        sequence.Insert(_dimDuration + start, platform::tween::To<float>(
                                                  this, [t] { return *t; },
                                                  [t, flight](float v) {
                                                      *t = v;
                                                      flight->Apply(v);
                                                  },
                                                  1.0f, seconds)
                                                  .SetEase(Ease::InQuad));
        // The last flyer to land, or the portal if it grows longer, sets the length.
        length = std::max(length, start + seconds);
    }
    _lastLength = length;
    sequence.SetOwner(this);
    return platform::tween::AsTask(sequence);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
