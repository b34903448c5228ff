// The booster sequences of the field animator: split, clone and brew skip.
#include "merge_screen/animation/MergeFieldAnimator.h"

#include "merge_screen/effects/BrewSkipperBoosterAnimator.h"
#include "merge_screen/tools/IPotView.h"
#include "merge_screen/views/ItemView.h"

#include "core/extensions/AnimationSettings.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeScreen {

namespace tw = platform::tween;
using platform::Vector3;
using platform::particles::ParticleSystem;
using platform::scene::Node;
using platform::scene::Ref;

namespace {

// An effect made for one sequence; it may die early with its parent.
struct Fx {
    // Every use goes through get() and a null check, so a step that finds its node gone, or a
    // template that gave none, is skipped and the rest of the timeline still runs.
    Ref<Node> node;

    void Place(Vector3 position) const {
        if (Node* n = node.get()) n->setPosition(position);
    }
    void Play() const {
        if (Node* n = node.get())
            if (auto* ps = n->GetComponentInChildren<ParticleSystem>(true)) ps->Play(true);
    }
    void Deactivate() const {
        if (Node* n = node.get()) n->SetActive(false);
    }
};

// Runs as a sequence of its own and owns a copy of the handles, so it can outlast the booster
// sequence whose kill started it. Nodes already gone by then are skipped.
void DestroyLater(std::vector<Fx> effects, float seconds) {
    tw::Sequence later = tw::Sequence::Create();
    later.AppendInterval(seconds);
    later.AppendCallback([effects = std::move(effects)] {
        for (const Fx& fx : effects)
            if (Node* n = fx.node.get()) platform::scene::Object::Destroy(n);
    });
}

// Drops the depth, so distances and directions between items are measured on the field's plane and
// a difference in z cannot lengthen them.
Vector3 InPlane(Vector3 v) { return {v.x, v.y, 0}; }

} // namespace

// Both tweens start at 0 and so run together: the item reaches its cell while returning to scale
// 1. Callers insert the result into their own timeline as the last leg.
tw::Tween MergeFieldAnimator::ClosingFlight(ItemView& view, const MergeField::HexCell& cell) const {
    const Core::AnimationSettings& settings = _config.itemFlyingToCell();
    tw::Sequence flight = tw::Sequence::Create();
    flight.Insert(0, MoveItemToPos(view, CellPosition(cell), settings));
    flight.Insert(0, tw::DOScale(&view.node(), 1.0f, settings.duration).SetEase(settings.easeType));
    return flight;
}

// Timeline in seconds: 0 to 1 the booster and the item swell, at 1 the booster strikes through the
// item, at 1 + w the item is swapped for the two results, at 1.5 the booster and effects are
// hidden, and at 2.5 the results fly to their cells.
tw::Sequence MergeFieldAnimator::SplitItem(ItemView& boosterView, ItemView& itemToSplitView, ItemView& itemView0,
                                           ItemView& itemView1, const MergeField::HexCell& cell0,
                                           const MergeField::HexCell& cell1) {
    Node* booster = &boosterView.node();
    Node* item = &itemToSplitView.node();
    Node* result0 = &itemView0.node();
    Node* result1 = &itemView1.node();
    result0->SetActive(false);
    result1->SetActive(false);
    // Running tweens are finished before the positions below are read, because the whole path is
    // worked out once from p and b.
    for (ItemView* view : {&boosterView, &itemToSplitView, &itemView0, &itemView1}) CompleteTweens(*view);

    const Vector3 p = item->position();
    const Vector3 b = booster->position();
    const Vector3 delta = InPlane(p - b);
    const float dist = delta.Length();
    // With the booster exactly on the item the direction stays zero instead of dividing by zero;
    // both results then remain on p until their closing flights.
    const Vector3 dir = dist > 0 ? delta * (1.0f / dist) : Vector3{};

    Fx slash{Instantiate(_config.splitterSlashPs())};
    if (Node* n = slash.node.get()) {
        // As a child of the booster the slash travels with it through the strike; the impact below
        // stays at the item's place.
        n->SetParent(booster, true);
        n->setPosition(b);
    }
    Fx impact{Instantiate(_config.splitterSlashImpactPs())};
    impact.Place(p);

    const float df = _config.itemFlyingToCell().duration;
    // A booster striking from where it stands covers dist + 1 units, and dist / (dist + 1) is the
    // share of that up to the item. The swap delay w grows with it but stays under 0.125: dist 1
    // gives 0.0625, dist 3 gives 0.09375. As w + d is 0.5, the results finish growing at 1.5
    // whatever the distance.
    const float w = dist / (dist + 1.0f) * 0.125f;
    const float d = 0.5f - w;
    const float m = std::min(d, 0.1f);

    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetLink(booster);
    sequence.Insert(0, tw::DOScale(item, 2.0f, 1.0f));
    sequence.Insert(0, tw::DOScale(booster, 2.0f, 1.0f));
    // A booster nearer than one unit first backs off to one unit from the item, on its own side.
    // With p at (0, 0) and b at (0.5, 0), dir is (-1, 0), so it stands at (1, 0) and later strikes
    // through to (-1, 0).
    if (dist < 1.0f) {
        const Vector3 stand = p - dir;
        sequence.Insert(0, tw::DOMove(booster, {stand.x, stand.y, b.z}, 1.0f).SetEase(tw::Ease::OutExpo));
    }
    sequence.InsertCallback(1.0f, [slash] { slash.Play(); });
    const Vector3 past = p + dir;
    // The strike ends one unit beyond the item and keeps the booster's own z, so its depth order
    // does not change on the way.
    sequence.Insert(1.0f, tw::DOMove(booster, {past.x, past.y, b.z}, 0.5f).SetEase(tw::Ease::OutExpo));
    sequence.Insert(1.0f, tw::DOScale(booster, 0.0f, 0.5f).SetEase(tw::Ease::OutExpo));

    Ref<Node> itemRef(item), r0(result0), r1(result1);
    // The swap happens in one callback: the item goes off as both results come on at the same spot
    // with scale 1, each keeping its own z. The handles are checked because a node may be gone by
    // the time this runs.
    sequence.InsertCallback(1.0f + w, [itemRef, r0, r1, p, impact] {
        if (Node* n = itemRef.get()) n->SetActive(false);
        for (Node* n : {r0.get(), r1.get()}) {
            if (!n) continue;
            n->SetActive(true);
            n->setPosition({p.x, p.y, n->position().z});
            n->setLocalScale({1, 1, 1});
        }
        impact.Play();
    });
    // The results part at right angles to the strike, half a unit to each side. For dir (1, 0) and
    // p at (0, 0) they go to (0, 0.5) and (0, -0.5).
    const Vector3 side0{p.x - 0.5f * dir.y, p.y + 0.5f * dir.x, result0->position().z};
    const Vector3 side1{p.x + 0.5f * dir.y, p.y - 0.5f * dir.x, result1->position().z};
    // The results start from the split point whichever of these the timeline reaches first.
    const Vector3 one{1, 1, 1};
    sequence.Insert(1.0f + w, tw::DOMove(result0, side0, m).From(Vector3{p.x, p.y, side0.z}).SetEase(tw::Ease::OutExpo));
    sequence.Insert(1.0f + w, tw::DOMove(result1, side1, m).From(Vector3{p.x, p.y, side1.z}).SetEase(tw::Ease::OutExpo));
    sequence.Insert(1.0f + w, tw::DOScale(result0, 1.5f, d).From(one).SetEase(tw::Ease::OutExpo));
    sequence.Insert(1.0f + w, tw::DOScale(result1, 1.5f, d).From(one).SetEase(tw::Ease::OutExpo));
    Ref<Node> boosterRef(booster);
    sequence.InsertCallback(1.5f, [boosterRef, slash, impact] {
        // Hidden, not destroyed: the sequence is linked to this node and still has the closing
        // flights to play.
        if (Node* n = boosterRef.get()) n->SetActive(false);
        slash.Deactivate();
        impact.Deactivate();
    });
    sequence.Insert(2.5f, ClosingFlight(itemView0, cell0));
    sequence.Insert(2.5f, ClosingFlight(itemView1, cell1));
    // The empty callback holds the timeline open until the configured flight time is over,
    // whatever the length of the inserted flights.
    sequence.InsertCallback(2.5f + df, [] {});
    // Cleanup hangs on the kill and not on a point of the timeline, so a split cut short gets rid
    // of its effects too.
    sequence.OnKill([slash, impact] { DestroyLater({slash, impact}, 0.5f); });
    return sequence;
}

// Timeline in seconds: 0 to 0.5 the booster and the item take their places, at 0.5 a beam runs to
// the item, at 0.7 a second beam leaves for the clone's place, at 0.9 the clone starts to grow,
// and at 3.9 both items fly to their cells.
tw::Sequence MergeFieldAnimator::CloneItem(ItemView& boosterView, ItemView& itemToCloneView,
                                           const MergeField::HexCell& itemToCloneCell, ItemView& cloneView,
                                           const MergeField::HexCell& cloneCell, const Anchors& anchors) {
    Node* booster = &boosterView.node();
    Node* item = &itemToCloneView.node();
    Node* copy = &cloneView.node();
    copy->SetActive(false);
    for (ItemView* view : {&boosterView, &itemToCloneView, &cloneView}) CompleteTweens(*view);

    // A name missing from the anchors and an anchor whose node is gone are treated alike: the
    // fallback position is used.
    auto anchorAt = [&anchors](const char* name, Vector3 fallback) {
        auto found = anchors.find(name);
        Node* anchor = found == anchors.end() ? nullptr : found->second.get();
        return anchor ? anchor->position() : fallback;
    };
    const Vector3 p = anchorAt("Target", item->position());
    const Vector3 b = anchorAt("BoosterCloner", booster->position());
    // Only the depth comes from the "Clone" anchor; its x and y are worked out below from the
    // beam's direction.
    const float cz = anchorAt("Clone", copy->position()).z;

    Fx beam{Instantiate(_config.clonerBeamPs())};
    Fx beamToClone{Instantiate(_config.clonerBeamPs())};
    Fx ring{Instantiate(_config.clonerRingPs())};
    Fx secondRing{Instantiate(_config.clonerRingPs())};
    Fx impact{Instantiate(_config.splitterSlashImpactPs())};

    const Vector3 delta = InPlane(p - b);
    const float dist = delta.Length();
    const Vector3 dir = dist > 0 ? delta * (1.0f / dist) : Vector3{};
    // The clone appears two units from the item, at right angles to the beam: dir (1, 0) and p at
    // (0, 0) give (0, 2). If booster and item share a spot, it appears on the item itself.
    const Vector3 t{p.x - 2.0f * dir.y, p.y + 2.0f * dir.x, cz};
    const float df = _config.itemFlyingToCell().duration;

    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetLink(booster);
    sequence.Insert(0, tw::DOScale(item, 1.5f, 0.5f).SetEase(tw::Ease::OutQuad));
    sequence.Insert(0, tw::DOMove(item, p, 0.5f).SetEase(tw::Ease::OutQuad));
    sequence.Insert(0, tw::DOScale(booster, 1.5f, 0.5f).SetEase(tw::Ease::OutQuad));
    sequence.Insert(0, tw::DOMove(booster, b, 0.5f).SetEase(tw::Ease::OutQuad));
    // The second beam already plays at the item from 0.5 but sets off only at 0.7, when the first
    // one arrives.
    sequence.InsertCallback(0.5f, [beam, beamToClone, b, p] {
        beam.Place(b);
        beam.Play();
        beamToClone.Place(p);
        beamToClone.Play();
    });
    if (Node* n = beam.node.get()) sequence.Insert(0.5f, tw::DOMove(n, p, 0.2f).From(b));
    sequence.Insert(0.5f, tw::DOScale(booster, 0.0f, 0.2f));
    sequence.InsertCallback(0.7f, [impact, ring, p] {
        impact.Place(p);
        impact.Play();
        ring.Place(p);
        ring.Play();
    });
    if (Node* n = beamToClone.node.get()) sequence.Insert(0.7f, tw::DOMove(n, t, 0.2f));
    Ref<Node> copyRef(copy);
    sequence.InsertCallback(0.9f, [secondRing, copyRef, t] {
        secondRing.Place(t);
        secondRing.Play();
        if (Node* n = copyRef.get()) {
            // Switched on and shrunk to nothing in the same step, so the clone is not seen at full
            // size before its growth begins.
            n->SetActive(true);
            n->setLocalScale({0, 0, 0});
            n->setPosition(t);
        }
    });
    // Growth ends at 2.9, which leaves the pair standing for a second before the flights at 3.9.
    sequence.Insert(0.9f, tw::DOScale(copy, 1.5f, 2.0f).From(platform::Vector3{0, 0, 0}).SetEase(tw::Ease::OutBack));
    Ref<Node> boosterRef(booster);
    const std::vector<Fx> effects{beam, beamToClone, ring, secondRing, impact};
    sequence.InsertCallback(3.9f, [boosterRef, effects] {
        if (Node* n = boosterRef.get()) n->SetActive(false);
        for (const Fx& fx : effects) fx.Deactivate();
    });
    sequence.Insert(3.9f, ClosingFlight(cloneView, cloneCell));
    // The original flies as well, since the first step moved it to the "Target" position and
    // enlarged it.
    sequence.Insert(3.9f, ClosingFlight(itemToCloneView, itemToCloneCell));
    sequence.InsertCallback(3.9f + df, [] {});
    sequence.OnKill([effects] { DestroyLater(effects, 0.2f); });
    return sequence;
}

// Blocks the pot's actions at once and gives them back when the returned sequence is killed. The
// pot is kept as a plain pointer that the callbacks use unchecked, so it must outlive the
// sequence.
tw::Sequence MergeFieldAnimator::ApplyBrewSkipper(ItemView& boosterView, Tools::IPotView& potView) {
    Node* booster = &boosterView.node();
    CompleteTweens(boosterView);
    potView.isAllowedToShowActions(false);

    Ref<BrewSkipperBoosterAnimator> animator;
    if (Node* made = Instantiate(_config.brewSkipperBoosterAnimator())) {
        // Placed on the pot before the anchor is read below, because an anchor under this node
        // would move with it. The node then stays off until 0.5.
        made->setPosition(potView.transform().position());
        animator = made->GetComponentInChildren<BrewSkipperBoosterAnimator>(true);
        made->SetActive(false);
    }
    // Without the effect the booster flies to the pot itself and the length counts as 0.
    BrewSkipperBoosterAnimator* skipper = animator.get();
    const Vector3 a = skipper && skipper->boosterAnchor() ? skipper->boosterAnchor()->position()
                                                          : potView.transform().position();
    const float length = skipper ? skipper->animationLength() : 0.0f;

    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetLink(booster);
    sequence.Insert(0, tw::DOScale(booster, 2.0f, 0.5f).SetEase(tw::Ease::OutQuad));
    sequence.Insert(0, tw::DOMove(booster, a, 0.5f).SetEase(tw::Ease::OutQuad));
    Tools::IPotView* pot = &potView;
    sequence.InsertCallback(0.5f, [animator, pot] {
        BrewSkipperBoosterAnimator* fx = animator.get();
        if (!fx) return;
        // The node is switched on before Play, as it was left off when made.
        fx->node().SetActive(true);
        fx->Play(pot->potAnimationController());
    });
    Ref<Node> boosterRef(booster);
    sequence.Insert(0.5f, tw::DOMove(booster, a + Vector3{2, 0, 0}, 0.2f).SetEase(tw::Ease::OutQuad));
    sequence.Insert(0.5f, tw::DOScale(booster, 0.0f, 0.2f).SetEase(tw::Ease::OutQuad).OnComplete([boosterRef] {
        if (Node* n = boosterRef.get()) n->SetActive(false);
    }));
    // The sequence lasts until the pot's animation ends, but not less than the booster's exit at
    // 0.7: a length of 1.5 gives 2.0, a length of 0.1 gives 0.7.
    sequence.InsertCallback(std::max(0.5f + length, 0.7f), [] {});
    sequence.OnKill([pot, animator, length] {
        pot->isAllowedToShowActions(true);
        DestroyLater({Fx{animator ? Ref<Node>(&animator.get()->node()) : Ref<Node>()}}, length);
    });
    return sequence;
}

} // namespace Orchardy::Scripts::MergeScreen
