/*
 * Turns board events into tweens on item views, pooled effects and short-lived sprite copies.
 * Initialize creates the cancellation source and both effect pools; before it, the effect methods
 * find no pool and return quietly. Flights, pointer chasing and pings first finish what already
 * runs on the view, then start a tween linked to its node. Landing and merge effects are taken
 * from a pool, placed, played and handed to a timed release. Dispose clears the pools and cancels
 * the shared token, which reaches generated flights, waiting releases and collect copies.
 */
#include "mini_merge/animation/MiniMergeFieldAnimator.h"

#include "mini_merge/animation/IMiniMergeCollectAnchor.h"
#include "mini_merge/config/IMiniMergeAnimationConfig.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "core/extensions/TweenExtensions.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/animation/EffectPoolRelease.h"
#include "merge_screen/effects/MergeItemsVfx.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Forget.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::MiniMerge {

namespace tw = platform::tween;
using MergeScreen::EffectPool;
using MergeScreen::MergeItemsVfx;
using platform::Vector3;
using platform::particles::ParticleSystem;
using platform::scene::Node;

namespace {

// Seconds before touchdown at which the landing effect starts, so that it is already visible when
// the item arrives.
constexpr float kLandingLead = 0.2f;
// Time a produced item takes to grow from nothing to full scale; its punch is timed from the end
// of this growth, as both drive the scale.
constexpr float kAppearSeconds = 0.05f;

Vector3 CellPosition(const MiniMergeCell& cell) { return MergeField::HexCoordinates::ToPosition(cell.coordinates()); }

// Finishes the view's running tweens instead of dropping them, so the next motion starts from a
// settled position and scale and no two tweens pull at the same node.
void CompleteTweens(MiniMergeItemView& view) { tw::TweenManager::For()->KillTweensOf(&view.node(), true); }

} // namespace

MiniMergeFieldAnimator::MiniMergeFieldAnimator(std::shared_ptr<const IMiniMergeAnimationConfig> config,
                                               std::shared_ptr<const IMiniMergeCollectAnchor> anchor,
                                               MergeScreen::RenderingConfig renderingConfig, MiniMergeGridView* gridView,
                                               const platform::scene::TemplateRegistry* templates)
    : _config(std::move(config)), _anchor(std::move(anchor)), _renderingConfig(std::move(renderingConfig)), _gridView(gridView),
      _templates(templates) {}

MiniMergeFieldAnimator::~MiniMergeFieldAnimator() { Dispose(); }

// Null for an empty address, a missing registry or a missing grid view; the pool factories pass
// that null on and the effect is simply not played.
Node* MiniMergeFieldAnimator::Instantiate(const std::string& address) const {
    if (address.empty() || !_templates || !_gridView) return nullptr;
    return _templates->Instantiate(address, _gridView->node());
}

void MiniMergeFieldAnimator::Initialize() {
    // The engaged source marks a finished initialization. Dispose leaves it engaged, so a later
    // call does not build the pools again.
    if (_cts) return;
    _cts.emplace();
    _ct = _cts->Token();
    // The factory reads the address from the config each time it makes an effect, and yields null
    // when the template has no particle system in it.
    _generatedItemPsPool = std::make_unique<EffectPool<ParticleSystem>>(
        [this]() -> ParticleSystem* {
            Node* made = Instantiate(_config->generatedItemPs());
            return made ? made->GetComponentInChildren<ParticleSystem>(true) : nullptr;
        },
        EffectPool<ParticleSystem>::Hook{}, static_cast<size_t>(_POOL_PREWARM_COUNT), static_cast<size_t>(_POOL_MAX_SIZE));
    // Unlike the landing pool, this one has a hook that resets the effect, so what Setup chose for
    // one merge does not carry over into the next.
    _mergeItemsVfxPool = std::make_unique<EffectPool<MergeItemsVfx>>(
        [this]() -> MergeItemsVfx* {
            Node* made = Instantiate(_config->mergeItemsVfx());
            return made ? made->GetComponentInChildren<MergeItemsVfx>(true) : nullptr;
        },
        [](MergeItemsVfx& effect) { effect.ResetToInitial(); }, static_cast<size_t>(_POOL_PREWARM_COUNT),
        static_cast<size_t>(_POOL_MAX_SIZE));
    // Producing and merging never make an effect during play.
    std::vector<ParticleSystem*> landings;
    // All effects are taken before the first goes back. Releasing each one at once would let the
    // next Get return the same object, and the pool would end up holding one effect instead of
    // five.
    std::vector<MergeItemsVfx*> merges;
    for (int i = 0; i < _POOL_PREWARM_COUNT; ++i) {
        landings.push_back(_generatedItemPsPool->Get());
        merges.push_back(_mergeItemsVfxPool->Get());
    }
    for (ParticleSystem* landing : landings) _generatedItemPsPool->Release(landing);
    for (MergeItemsVfx* merge : merges) _mergeItemsVfxPool->Release(merge);
}

// Runs once, whether called by the owner or by the destructor. The pool objects stay in place and
// are only emptied; effects still playing are not in them and are dealt with by the cancellation
// below, which their releases answer with Destroy.
void MiniMergeFieldAnimator::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_generatedItemPsPool) _generatedItemPsPool->Clear();
    if (_mergeItemsVfxPool) _mergeItemsVfxPool->Clear();
    if (_cts) {
        // Cancelling comes before disposing the source, because it is the cancellation that tells
        // the running work to stop.
        if (!_cts->IsCancellationRequested() && !_cts->IsDisposed()) _cts->Cancel();
        _cts->Dispose();
    }
}

// Moves in the plane only: z is read when the tween is made and kept. Nothing already running on
// the node is stopped here, so callers that may interrupt a motion complete it first.
tw::Tween MiniMergeFieldAnimator::MoveItemToPos(MiniMergeItemView& item, float x, float y, float duration, tw::Ease ease) {
    Node* node = &item.node();
    return tw::DOMove(node, {x, y, node->position().z}, duration).SetEase(ease).SetLink(node);
}

// Takes only duration and ease from the settings; an overshoot set there has no effect on the
// move.
tw::Tween MiniMergeFieldAnimator::MoveItemToPos(MiniMergeItemView& item, float x, float y, const Core::AnimationSettings& settings) {
    return MoveItemToPos(item, x, y, settings.duration, settings.easeType);
}

tw::Tween MiniMergeFieldAnimator::StartFlight(MiniMergeItemView& item, const MiniMergeCell& toCell, const MiniMergeCell* fromCell,
                                              Callback onArrived) {
    // A flight still running jumps to its end first.
    CompleteTweens(item);
    // Placing the view must follow the completion above, or the old flight's jump to its end would
    // overwrite the start position. Without a source cell the flight starts where the view stands.
    if (fromCell) {
        const Vector3 from = CellPosition(*fromCell);
        item.position2d({from.x, from.y});
    }
    const Vector3 to = CellPosition(toCell);
    tw::Tween move = MoveItemToPos(item, to.x, to.y, _config->itemFlyingToCell());
    if (onArrived) move.OnComplete(std::move(onArrived));
    return move;
}

void MiniMergeFieldAnimator::FlyToCell(MiniMergeItemView& item, const MiniMergeCell& toCell, const MiniMergeCell* fromCell,
                                       Callback onArrived) {
    StartFlight(item, toCell, fromCell, std::move(onArrived));
}

// The await returns normally both when the view arrives and when its move is cancelled, so its
// return is no proof of arrival; onArrived is tied to the move's completion.
task::Task<void> MiniMergeFieldAnimator::FlyToCellAsync(MiniMergeItemView& item, const MiniMergeCell& toCell,
                                                        const MiniMergeCell* fromCell, Callback onArrived) {
    tw::Tween move = StartFlight(item, toCell, fromCell, std::move(onArrived));
    try {
        co_await tw::AsTask(move);
    } catch (const task::OperationCanceledException&) {
        // The move died with its view; the caller goes on all the same.
    }
}

// Puts flight, growth, punch and landing effect on one timeline. With a flight of 0.5 s and a
// punch delay of 0.1 s, the item grows from 0 to 0.05, is punched from 0.15, triggers the landing
// effect at 0.3 and arrives at 0.5.
void MiniMergeFieldAnimator::GeneratedFlyToCell(const std::shared_ptr<MiniMergeFieldItem>&, MiniMergeItemView& itemView,
                                                const MiniMergeCell& toCell, float depth, const MiniMergeCell* fromCell,
                                                Callback onArrived) {
    const Core::AnimationSettings& flight = _config->generatedItemFlyingToCell();
    const Core::ScaleAnimationSettings& punch = _config->generatedItemFlyingToCellPunch();
    CompleteTweens(itemView);
    if (fromCell) {
        const Vector3 from = CellPosition(*fromCell);
        itemView.position2d({from.x, from.y});
    }
    const Vector3 cell = CellPosition(toCell);
    // The depth given by the caller becomes the z at arrival, whereas the plain flight keeps the
    // view's own z.
    const Vector3 target{cell.x, cell.y, depth};
    Node* node = &itemView.node();
    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetTarget(node);
    sequence.SetLink(node);
    sequence.Insert(0, tw::DOMove(node, target, flight.duration).SetEase(flight.easeType));
    // Hidden until the growth tween takes over. That tween ends at scale 1 whatever scale the view
    // had before.
    node->setLocalScale({0, 0, 0});
    sequence.Insert(0, tw::DOScale(node, 1.0f, kAppearSeconds));
    sequence.Insert(kAppearSeconds + punch.delay,
                    tw::DOPunchScale(node, punch.addScale, punch.duration, punch.vibrato, punch.elasticity()).SetEase(punch.easeType));
    const task::CancellationToken ct = _ct;
    // The effect starts at flight duration minus the lead: 0.5 s gives 0.3, and a flight of 0.1 s
    // is held at 0 instead of going negative. The token check keeps a closed board from taking an
    // effect out of the cleared pool.
    sequence.InsertCallback(std::max(0.0f, flight.duration - kLandingLead), [this, ct, target] {
        if (!ct.IsCancellationRequested()) PlayGeneratedItemLanded(target);
    });
    if (onArrived) sequence.OnComplete(std::move(onArrived));
    // Closing the board kills the flight where it stands, without its callbacks.
    task::Forget(tw::AsTask(sequence, _ct));
}

void MiniMergeFieldAnimator::PlayGeneratedItemLanded(Vector3 position) {
    ParticleSystem* effect = _generatedItemPsPool ? _generatedItemPsPool->Get() : nullptr;
    if (!effect) return;
    effect->node().setPosition(position);
    effect->Play(true);
    // The release gets the address of the pool pointer, so it can look at the pointer when the
    // time is up instead of relying on its value now. If the token is cancelled first, the effect
    // is destroyed and not pooled.
    task::Forget(MergeScreen::ReleaseToPoolAfter(&_generatedItemPsPool, effect, effect->main.duration, _ct,
                                                 "generatedItemPsPool is null, cannot release particle system back to the pool",
                                                 MergeScreen::EOnCancelledEffect::Destroy));
}

// Meant for repeated calls: each one snaps the view to the previous pointer position and starts a
// new move from there, so the view trails by at most one step.
void MiniMergeFieldAnimator::FollowPointer(MiniMergeItemView& item, float x, float y) {
    CompleteTweens(item);
    MoveItemToPos(item, x, y, _config->itemFollowingPointer());
}

void MiniMergeFieldAnimator::AppearMergeResult(const std::shared_ptr<MiniMergeFieldItem>& targetItem, MiniMergeItemView& item,
                                               Callback onComplete) {
    const Core::AnimationSettings& settings = _config->mergerResultAppearing();
    Node* node = &item.node();
    // The current scale is the goal of the growth, so it must be read before the view is shrunk to
    // zero. No running tween is completed here; call this while the view has its resting scale, or
    // a passing one becomes the final size.
    const Vector3 scale = node->localScale();
    node->setLocalScale({0, 0, 0});
    tw::Tween grow = tw::DOScale(node, scale, settings.duration).SetEase(settings.easeType, settings.overshoot).SetLink(node);
    if (onComplete) grow.OnComplete(std::move(onComplete));
    PlayMergeVfx(targetItem, node->position());
}

void MiniMergeFieldAnimator::PlayMergeVfx(const std::shared_ptr<MiniMergeFieldItem>& targetItem, Vector3 position) {
    MergeItemsVfx* effect = _mergeItemsVfxPool ? _mergeItemsVfxPool->Get() : nullptr;
    if (!effect) return;
    effect->node().setPosition(position);
    // A missing item is shown as level 0. Setup comes before Play so that the effect starts with
    // the level already chosen.
    effect->Setup(targetItem ? targetItem->descriptor().lvl : 0);
    effect->Play();
    task::Forget(MergeScreen::ReleaseToPoolAfter(&_mergeItemsVfxPool, effect, effect->duration(), _ct,
                                                 "mergeItemsVfxPool is null, cannot release vfx back to the pool",
                                                 MergeScreen::EOnCancelledEffect::Destroy));
}

// Completing first lets quick repeated pings each start from the resting scale instead of adding
// up.
void MiniMergeFieldAnimator::PingItem(MiniMergeItemView& itemView) {
    CompleteTweens(itemView);
    Core::TweenExtensions::DoPunchScale(&itemView.node(), _config->pingItem()).SetLink(&itemView.node());
}

void MiniMergeFieldAnimator::PlayCollect(Vector3 from, const platform::render::Sprite& sprite) {
    // Both branches pass 0 copies, which selects the count from the config, and no arrival
    // callback. A missing anchor object counts as having no anchor.
    if (_anchor && _anchor->hasAnchor()) PlayCollect(from, sprite, _anchor->GetWorldPosition(), {}, 0);
    else PlayCollect(from, sprite, std::nullopt, {}, 0);
}

int MiniMergeFieldAnimator::CollectCopyCount(int copies) const {
    // With 3 given the result is 3; with 25 it is 10; with 0 the config decides, and a config
    // value of 0 still gives 1. The result is therefore never 0, which the angle step relies on as
    // a divisor.
    return std::clamp(copies >= 1 ? copies : _config->collectCopies(), 1, _MAX_COLLECT_COPIES);
}

// Spreads the copies evenly on a circle around the start, then flies them to the target one after
// another or, without a target, fades them in place. Once the token is cancelled, or without a
// grid view, it makes no copies and reports no arrivals.
void MiniMergeFieldAnimator::PlayCollect(Vector3 from, const platform::render::Sprite& sprite, std::optional<Vector3> flyTarget,
                                         std::function<void(int, int)> onCopyArrived, int copies) {
    if (_ct.IsCancellationRequested() || !_gridView) return;
    const int count = CollectCopyCount(copies);
    const Core::AnimationSettings& spreadSettings = _config->collectSpread();
    const Core::AnimationSettings& flySettings = _config->collectFly();
    // A skin without collect timings gets a quick spread and a quicker flight.
    const bool hasSpread = spreadSettings.duration > 0;
    // Spread and flight fall back separately, each replacing duration and ease together, so a
    // config may supply just one of them.
    const bool hasFly = flySettings.duration > 0;
    const float spreadDuration = hasSpread ? spreadSettings.duration : 0.25f;
    const tw::Ease spreadEase = hasSpread ? spreadSettings.easeType : tw::Ease::OutQuad;
    const float flyDuration = hasFly ? flySettings.duration : 0.5f;
    const tw::Ease flyEase = hasFly ? flySettings.easeType : tw::Ease::InQuad;
    // One random angle turns the whole ring. With 4 copies and a start of 30 degrees, the copies
    // leave at 30, 120, 210 and 300.
    const float start = static_cast<float>(_random.NextDouble() * 360.0);
    const float step = 360.0f / static_cast<float>(count);
    const int layer = _gridView->node().layer();
    for (int i = 0; i < count; ++i) {
        Node* copy = _gridView->node().scene()->CreateNode("mini_merge_collect_copy");
        copy->setLayer(layer);
        auto* renderer = copy->AddComponent<platform::view::SpriteRenderer>();
        renderer->setSprite(sprite);
        renderer->setSortingLayer(_renderingConfig.activeItemLayerId);
        // Copies share one layer and start at the same point, so the index gives them a fixed
        // drawing order, later ones on top.
        renderer->setSortingOrder(i);
        copy->setPosition(from);
        const float s = _config->collectCopyScale();
        copy->setLocalScale({s, s, s});
        const float theta = (start + static_cast<float>(i) * step) * 3.14159265f / 180.0f;
        const float distance = _config->collectSpreadDistance();
        const Vector3 spread{from.x + std::cos(theta) * distance, from.y + std::sin(theta) * distance, from.z};

        tw::Sequence sequence = tw::Sequence::Create();
        sequence.SetTarget(copy);
        sequence.SetLink(copy);
        sequence.Append(tw::DOMove(copy, spread, spreadDuration).SetEase(spreadEase));
        if (flyTarget) {
            // Copies spread together but leave in turn: at a stagger of 0.1 s, copy 0 leaves at
            // once and copy 3 waits 0.3 s.
            if (i > 0) sequence.AppendInterval(_config->collectFlyStagger() * static_cast<float>(i));
            sequence.Append(tw::DOMove(copy, *flyTarget, flyDuration).SetEase(flyEase));
            // Reports a position counted from 1 and the total, so 4 copies give (1, 4) to (4, 4).
            // A copy killed on its way does not report.
            if (onCopyArrived) sequence.AppendCallback([onCopyArrived, i, count] { onCopyArrived(i + 1, count); });
        } else {
            // The fade reads and writes through a checked reference, because the renderer may be
            // destroyed while the tween still holds these functions. Only alpha changes; the
            // colour is kept.
            platform::scene::Ref<platform::view::SpriteRenderer> held(renderer);
            sequence.Append(tw::To<float>([held] { return held ? held->color().a : 0.0f; },
                                          [held](float a) {
                                              if (auto* r = held.get()) {
                                                  platform::Color c = r->color();
                                                  c.a = a;
                                                  r->setColor(c);
                                              }
                                          },
                                          0.0f, _config->collectFadeDuration()));
        }
        // However the copy's sequence ends (done, cancelled by closing the board), the copy goes with it.
        auto registration = std::make_shared<task::CancellationRegistration>();
        // The kill handler owns the cleanup and is attached before the token registration, so it
        // is in place should the registration kill the sequence at once. The registration is
        // shared because the handler needs it before it has a value; disposing it stops the token
        // from holding a finished sequence.
        platform::scene::Ref<Node> owned(copy);
        sequence.OnKill([registration, owned] {
            registration->Dispose();
            if (Node* alive = owned.get()) platform::scene::Object::Destroy(alive);
        });
        *registration = _ct.Register([sequence]() mutable { sequence.Kill(); });
    }
}

// Each move starts when the one before it ends, so three views take 0.9 s in all. Null entries are
// skipped and take no time, and an empty list gives an empty sequence.
tw::Sequence MiniMergeFieldAnimator::MoveOneByOneToPos(const std::vector<MiniMergeItemView*>& items, float x, float y,
                                                       std::function<void(MiniMergeItemView&)> perItemCallback) {
    tw::Sequence sequence = tw::Sequence::Create();
    for (MiniMergeItemView* item : items) {
        if (!item) continue;
        tw::Tween move = MoveItemToPos(*item, x, y, 0.3f, tw::Ease::OutQuad);
        if (perItemCallback) {
            // The view may be destroyed before its move completes, so the callback runs only if it
            // still exists.
            platform::scene::Ref<MiniMergeItemView> held(item);
            move.OnComplete([held, perItemCallback] {
                if (MiniMergeItemView* alive = held.get()) perItemCallback(*alive);
            });
        }
        sequence.Append(move);
    }
    return sequence;
}

} // namespace Orchardy::Scripts::MiniMerge
