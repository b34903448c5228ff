/*
 * Moves, scales and decorates the items of the merge field: flights to a cell, a pointer or a
 * currency target, merge results, new generators and short pulses. Several methods first complete
 * the tweens still running on the item's node, so that old and new motion do not compete for the
 * same position or scale. Initialize makes the effect pools, the generator effect and the
 * cancellation token; without the pools, items still move but no landing or merge effect plays.
 * Dispose cancels that token, which generated flights, effect returns and generator reveals are
 * all given.
 */
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/animation/EffectPoolRelease.h"

#include "merge_screen/effects/MergeItemsVfx.h"
#include "merge_screen/effects/NewGeneratorVfx.h"
#include "merge_screen/views/ItemView.h"

#include "core/extensions/AnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/extensions/TweenExtensions.h"
#include "core/scenes/ISceneService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "ui/collect/CollectCurrencyAnimator.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/view/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen {

namespace tw = platform::tween;
using platform::Vector3;
using platform::particles::ParticleSystem;
using platform::scene::Node;
using platform::scene::Ref;

namespace {

// A node whose destruction is pending still exists, but it counts as dead here so that nothing new
// is attached to it or read from it.
bool Alive(const Node* node) { return node && !node->destroyed() && !node->destroyPending(); }

} // namespace

namespace {

// Runs inside the constructor's initializer list, where the pointer must be checked before it is
// dereferenced to fill _config.
const MergeField::IMergeFieldAnimationConfig& Required(const MergeField::IMergeFieldAnimationConfig* config) {
    if (!config) throw std::invalid_argument("MergeFieldAnimator needs the field's animation settings");
    return *config;
}

} // namespace

// Only the config is mandatory. Without a random source the animator makes its own with the fixed
// seed 1, so its sequence is the same on each run.
MergeFieldAnimator::MergeFieldAnimator(Dependencies d)
    : _config(Required(d.config)),
      _hintMessageService(d.hintMessageService),
      _sceneService(d.sceneService),
      _templates(d.templates),
      _effectsParent(d.effectsParent),
      _random(d.random ? std::move(d.random) : std::make_shared<platform::Random>(1)) {
    // Flying currency icons need both their config and a parent node. If either is missing
    // _currencyAnimator stays null, and MoveItemToCurrency then credits the amount without a
    // flight.
    if (d.collectablesConfig && d.effectsParent)
        _currencyAnimator = std::make_unique<IconAnimator>(*d.collectablesConfig, d.effectsParent, *_random);
}

MergeFieldAnimator::~MergeFieldAnimator() { Dispose(); }

Vector3 MergeFieldAnimator::CellPosition(const MergeField::HexCell& cell) {
    return MergeField::HexCoordinatesExtension::ToPosition(cell.coordinates());
}

// Returns null for an empty address, for absent templates and for a parent that is gone or about
// to go. Callers take null as "no effect" and carry on.
Node* MergeFieldAnimator::Instantiate(const std::string& address) const {
    Node* parent = _effectsParent.get();
    if (address.empty() || !_templates || !Alive(parent)) return nullptr;
    return _templates->Instantiate(address, *parent);
}

// An engaged _cts marks the animator as initialized. Dispose does not reset it, so an animator
// that was initialized and then disposed is not set up a second time.
void MergeFieldAnimator::Initialize() {
    if (_cts) return;
    _cts.emplace();
    _ct = _cts->Token();
    // Ties the currency icons to the merge screen scene, so that its unloading cancels them. The
    // handle is kept because Dispose has to end this link.
    if (_sceneService && _currencyAnimator)
        _sceneCancellation = _currencyAnimator->SetSceneBasedCancellation(
            *_sceneService, Core::Scenes::SceneName::MergeScreenScene, Core::Scenes::ESceneState::Unloading);

    // The factory reads the address from the config each time the pool needs a new instance. It
    // captures this, so the pool must not create anything once the animator is gone.
    _generatedItemPsPool = std::make_unique<EffectPool<ParticleSystem>>([this]() -> ParticleSystem* {
        Node* made = Instantiate(_config.generatedItemPs());
        return made ? made->GetComponentInChildren<ParticleSystem>(true) : nullptr;
    });
    // Unlike the landing effect, this one comes with a reset function: Setup adapts it to the
    // level of a merge result, and a reused instance must not carry that over to the next merge.
    _mergeItemsVfxPool = std::make_unique<EffectPool<MergeItemsVfx>>(
        [this]() -> MergeItemsVfx* {
            Node* made = Instantiate(_config.mergeItemsVfx());
            return made ? made->GetComponentInChildren<MergeItemsVfx>(true) : nullptr;
        },
        [](MergeItemsVfx& effect) { effect.ResetToInitial(); });

    // A single instance serves all new generators. It stays inactive until PlayNewGeneratorEffect
    // switches it on.
    if (Node* made = Instantiate(_config.newGeneratorVfxPrefab())) {
        _newGeneratorVfx = made->GetComponentInChildren<NewGeneratorVfx>(true);
        made->SetActive(false);
    }

    std::vector<MergeItemsVfx*> merges;
    std::vector<ParticleSystem*> landings;
    // Takes all instances before giving any back. Releasing each one right after its Get would let
    // the pool hand out the same instance again, and only one would be warm.
    for (int i = 0; i < _POOL_PREWARM_COUNT; ++i) {
        merges.push_back(_mergeItemsVfxPool->Get());
        landings.push_back(_generatedItemPsPool->Get());
    }
    for (int i = 0; i < _POOL_PREWARM_COUNT; ++i) {
        _mergeItemsVfxPool->Release(merges[i]);
        _generatedItemPsPool->Release(landings[i]);
    }
}

// The flag makes a second call harmless, which is needed because the destructor calls Dispose even
// after an explicit one.
void MergeFieldAnimator::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_generatedItemPsPool) _generatedItemPsPool->Clear();
    if (_mergeItemsVfxPool) _mergeItemsVfxPool->Clear();
    if (_cts) {
        // Cancel has to come before Dispose, as a disposed source can no longer signal the work
        // that waits on its token. A source already cancelled or disposed is not cancelled again.
        if (!_cts->IsCancellationRequested() && !_cts->IsDisposed()) _cts->Cancel();
        _cts->Dispose();
    }
    _sceneCancellation.Dispose();
    // Icons still in the air would outlive the animator that owns their pool.
    if (_currencyAnimator) _currencyAnimator->CancelAndDisposeAnimations();
}

// The true asks for the tweens to be finished, not just stopped, so a half-done punch or move
// leaves the item at its end values and not somewhere in between.
void MergeFieldAnimator::CompleteTweens(ItemView& view) { tw::TweenManager::For()->KillTweensOf(&view.node(), true); }

// Takes only x and y from the position and keeps the node's current z, so a move across the field
// does not change the item's depth.
tw::Tween MergeFieldAnimator::MoveItemToPos(ItemView& view, Vector3 position, float duration, tw::Ease ease) {
    Node& node = view.node();
    return tw::DOMove(&node, {position.x, position.y, node.position().z}, duration).SetEase(ease);
}

tw::Tween MergeFieldAnimator::MoveItemToPos(ItemView& view, Vector3 position, const Core::AnimationSettings& settings) {
    return MoveItemToPos(view, position, settings.duration, settings.easeType);
}

// Follows a target that may itself move. The tween runs a plain progress from 0 to 1, and each
// step works out the item's place anew from the fixed start and the target's current position.
tw::Tween MergeFieldAnimator::MoveItemToRectTransform(ItemView& view, Node& target, Callback onArrived, float duration,
                                                      tw::Ease ease) {
    Node* node = &view.node();
    const Vector3 start = node->position();
    Ref<Node> aim(&target);
    // Remembers where the target was last seen. If it is destroyed during the flight, the item
    // still finishes its way to that spot.
    auto lastTarget = std::make_shared<Vector3>(target.position());
    auto progress = std::make_shared<float>(0.0f);
    tw::Tween tween = tw::To<float>(
                          [progress] { return *progress; },
                          [node, start, aim, lastTarget, progress](float p) {
                              *progress = p;
                              if (Node* t = aim.get(); Alive(t)) *lastTarget = t->position();
                              // Easings can overshoot, and the clamp keeps the item from flying
                              // past the target. Starting at x 2 with the target at x 6, progress
                              // 0.5 gives x 4; if the target has moved to x 10 by then, it gives x
                              // 6. Progress 1.1 counts as 1.
                              const float c = std::clamp(p, 0.0f, 1.0f);
                              node->setPosition({start.x + (lastTarget->x - start.x) * c,
                                                 start.y + (lastTarget->y - start.y) * c, start.z});
                          },
                          1.0f, duration)
                          .SetEase(ease)
                          .SetLink(node);
    if (onArrived) tween.OnComplete(std::move(onArrived));
    return tween;
}

// Earlier tweens are completed before the start position is set. In the other order, finishing an
// old move would put the item at that move's end and undo the jump to fromCell. Without fromCell
// the item flies from where it stands.
void MergeFieldAnimator::FlyToCell(ItemView& view, const MergeField::HexCell& toCell, const MergeField::HexCell* fromCell,
                                   Callback onArrived) {
    CompleteTweens(view);
    if (fromCell) {
        const Vector3 from = CellPosition(*fromCell);
        view.position2d({from.x, from.y});
    }
    tw::Tween move = MoveItemToPos(view, CellPosition(toCell), _config.itemFlyingToCell());
    if (onArrived) move.OnComplete(std::move(onArrived));
}

// The same flight as FlyToCell, for callers that wait for its end. Cells are read before the first
// suspension and not needed afterwards.
task::Task<void> MergeFieldAnimator::FlyToCellAsync(ItemView& view, const MergeField::HexCell& toCell,
                                                    const MergeField::HexCell* fromCell, Callback onArrived) {
    CompleteTweens(view);
    if (fromCell) {
        const Vector3 from = CellPosition(*fromCell);
        view.position2d({from.x, from.y});
    }
    tw::Tween move = MoveItemToPos(view, CellPosition(toCell), _config.itemFlyingToCell());
    if (onArrived) move.OnComplete(std::move(onArrived));
    try {
        co_await tw::AsTask(move);
    } catch (const task::OperationCanceledException&) {
        // The move died with its view; the caller goes on all the same.
    }
}

// Flies a newly generated item while it grows from nothing, gives it a punch on the way and sets
// off the landing effect shortly before it arrives. Unlike the plain flights it also moves the
// item to the given z. The callback hangs on the whole sequence, so a punch that outlasts the move
// delays it.
void MergeFieldAnimator::GeneratedFlyToCell(const std::shared_ptr<MergeField::FieldItem>& item, ItemView& view,
                                            const MergeField::HexCell& toCell, float z,
                                            const MergeField::HexCell* fromCell, Callback onArrived) {
    const Core::AnimationSettings& flight = _config.generatedItemFlyingToCell();
    const Core::ScaleAnimationSettings& punch = _config.generatedItemFlyingToCellPunch();
    const Vector3 cell = CellPosition(toCell);
    const Vector3 target{cell.x, cell.y, z};
    const float duration = flight.duration;

    CompleteTweens(view);
    if (fromCell) {
        const Vector3 from = CellPosition(*fromCell);
        view.position2d({from.x, from.y});
    }
    Node* node = &view.node();
    tw::Sequence sequence = tw::Sequence::Create();
    sequence.SetTarget(node);
    // The tweens work on a bare node pointer, so the sequence is linked to the node and ends with
    // it.
    sequence.SetLink(node);
    sequence.Insert(0, tw::DOMove(node, target, duration).SetEase(flight.easeType));
    // Set at once so that the item is not seen at full size before the sequence takes its first
    // step. The growth always ends at scale 1, whatever the scale was before.
    node->setLocalScale({0, 0, 0});
    sequence.Insert(0, tw::DOScale(node, 1.0f, 0.05f));
    // The punch must wait for the 0.05 s growth, since both drive the scale. With a delay of 0.1
    // it starts at 0.15 s.
    sequence.Insert(0.05f + punch.delay,
                    tw::DOPunchScale(node, punch.addScale, punch.duration, punch.vibrato, punch.elasticity())
                        .SetEase(punch.easeType));
    // The callback holds its own copy of the token and looks at it before touching this. Dispose
    // cancels the token, so a late callback does not reach into an animator that has been torn
    // down.
    const task::CancellationToken ct = _ct;
    // The effect leads the arrival by 0.2 s: a flight of 0.5 s triggers it at 0.3 s. A flight
    // shorter than 0.2 s triggers it at 0, as the time must not be negative.
    sequence.InsertCallback(std::max(0.0f, duration - 0.2f), [this, ct, item, target] {
        if (!ct.IsCancellationRequested()) PlayGeneratedItemLanded(item, target);
    });
    if (onArrived) sequence.OnComplete(std::move(onArrived));
    // A cancelled animator kills the flight where it stands, without its callbacks.
    task::Forget(tw::AsTask(sequence, _ct));
}

// Does nothing without a message service. The message type travels as an int and is cast back to
// the enum here, so callers must pass a value of EHintMessageType.
void MergeFieldAnimator::ShowLabel(const char* text, Vector3 position, int type, float lifetime) const {
    if (!_hintMessageService) return;
    _hintMessageService->ShowMessage(
        Orders::HintMessageData::FromWorldPos(text, position, static_cast<Orders::EHintMessageType>(type), lifetime));
}

// Effect and label are independent: with no effect available the label still appears. Levels 4 and
// up get the "incredible" text, 2 and 3 the "super" text, and lower levels or a null item get
// none.
void MergeFieldAnimator::PlayGeneratedItemLanded(const std::shared_ptr<MergeField::FieldItem>& item, Vector3 position) {
    ParticleSystem* effect = _generatedItemPsPool ? _generatedItemPsPool->Get() : nullptr;
    if (effect) {
        effect->node().setPosition(position);
        effect->Play(true);
    }
    const Vector3 label = position + hitToCellOffset();
    const int lvl = item ? item->descriptor().lvl : 0;
    if (lvl >= 4)
        ShowLabel(kIncredibleText, label, static_cast<int>(Orders::EHintMessageType::Rare), -1);
    else if (lvl >= 2)
        ShowLabel(kSuperText, label, static_cast<int>(Orders::EHintMessageType::Uncommon), -1);
    // Hands over the address of the pool's owner and not the pool itself, so that the delayed
    // release can find out that the pool has gone in the meantime.
    if (effect)
        task::Forget(ReleaseToPoolAfter(&_generatedItemPsPool, effect, effect->main.duration, _ct,
                                  "generatedItemPsPool is null, cannot release particle system back to the pool"));
}

// Move and shrink are two separate tweens with the same duration and easing, so the item vanishes
// just as it reaches the flask. The callback belongs to the move alone.
void MergeFieldAnimator::FedToFlask(ItemView& view, Vector3 position, Callback onArrived) {
    const Core::AnimationSettings& settings = _config.itemFedToFlask();
    tw::Tween move = MoveItemToPos(view, position, settings);
    if (onArrived) move.OnComplete(std::move(onArrived));
    tw::DOScale(&view.node(), 0.0f, settings.duration).SetEase(settings.easeType);
}

// Called again for each new pointer position. The previous short move is completed first, so the
// item jumps to the last position and sets off from there.
void MergeFieldAnimator::FollowPointer(ItemView& view, Vector3 position) {
    CompleteTweens(view);
    MoveItemToPos(view, position, _config.itemFollowingPointer());
}

// Pops the merge result up from nothing and plays the merge effect at its place straight away,
// without waiting for the growth to finish.
void MergeFieldAnimator::AppearMergeResult(const std::shared_ptr<MergeField::FieldItem>& targetItem, ItemView& view,
                                           Callback onComplete) {
    const Core::AnimationSettings& settings = _config.mergerResultAppearing();
    Node* node = &view.node();
    // Read before the scale is zeroed, because this is the size the item grows back to. Read
    // afterwards, it would be 0 and the item would stay invisible.
    const Vector3 scale = node->localScale();
    node->setLocalScale({0, 0, 0});
    tw::Tween grow = tw::DOScale(node, scale, settings.duration).SetEase(settings.easeType, settings.overshoot);
    if (onComplete) grow.OnComplete(std::move(onComplete));
    PlayMergeVfx(targetItem, node->position());
}

// Setup must come before Play, since it chooses the look by level; a null item counts as level 0.
// The effect goes back to the pool after its own duration.
void MergeFieldAnimator::PlayMergeVfx(const std::shared_ptr<MergeField::FieldItem>& targetItem, Vector3 position) {
    MergeItemsVfx* effect = _mergeItemsVfxPool ? _mergeItemsVfxPool->Get() : nullptr;
    if (!effect) return;
    effect->node().setPosition(position);
    effect->Setup(targetItem ? targetItem->descriptor().lvl : 0);
    effect->Play();
    task::Forget(ReleaseToPoolAfter(&_mergeItemsVfxPool, effect, effect->duration(), _ct,
                              "mergeItemsVfxPool is null, cannot release vfx back to the pool"));
}

// The start position matters only if the old view's node turns out to be dead; otherwise the
// effect works from the view itself.
task::Task<void> MergeFieldAnimator::PlayNewGeneratorEffect(ItemView& oldView, ItemView& newView) {
    return PlayNewGeneratorEffect(&oldView, newView, oldView.node().position());
}

task::Task<void> MergeFieldAnimator::PlayNewGeneratorEffect(Vector3 startPosition, ItemView& newView) {
    return PlayNewGeneratorEffect(nullptr, newView, startPosition);
}

// Shows a new generator through the one shared effect and finishes when the reveal does. Without
// the effect, the old view is hidden and the new one is shown at scale 1, so the field ends up in
// a usable state either way.
task::Task<void> MergeFieldAnimator::PlayNewGeneratorEffect(ItemView* oldView, ItemView& newView, Vector3 startPosition) {
    NewGeneratorVfx* vfx = _newGeneratorVfx.get();
    if (!vfx) {
        // Without its effect the generator simply shows.
        if (oldView && Alive(&oldView->node())) oldView->node().SetActive(false);
        newView.node().SetActive(true);
        newView.node().setLocalScale({1, 1, 1});
        co_return;
    }
    vfx->node().SetActive(true);
    vfx->node().setPosition(newView.node().position());
    // The label comes later, at a moment the effect chooses, and the new view may be gone by then.
    // The Ref lets the callback notice this and skip the label.
    Ref<ItemView> shown(&newView);
    auto announce = [this, shown] {
        if (ItemView* view = shown.get())
            ShowLabel(kNewText, view->node().position() + hitToCellOffset(),
                      static_cast<int>(Orders::EHintMessageType::Rare), 0.2f);
    };
    tw::Sequence reveal;
    // An old view that is absent or being destroyed cannot be animated, so the reveal starts from
    // the bare position, as it does for a generator that comes from the pending rewards.
    if (!oldView || !Alive(&oldView->node())) {
        vfx->Setup(startPosition, &newView);
        reveal = vfx->PlayNewGeneratorAppearFromPendingRewards(announce);
    } else {
        vfx->Setup(oldView, &newView);
        reveal = vfx->PlayNewGeneratorAppear(announce);
    }
    co_await Core::TweenExtensions::AsTask(reveal, _ct, false);
}

// Starts the icons and returns without waiting for them. The view's position is read here, so the
// view itself may disappear while its icons are still flying.
void MergeFieldAnimator::MoveItemToCurrency(ItemView& view, int amount, int sortingLayerId,
                                            const platform::render::Sprite* sprite, UI::ICurrencyView* target,
                                            std::function<void(int)> onAdded, task::CancellationToken ct,
                                            float spreadFactor, float scale, float endScale, bool collapseToSingleIcon) {
    if (!_currencyAnimator) {
        // No icons to fly: the amount lands at once.
        if (onAdded) onAdded(amount);
        return;
    }
    task::Forget(FlyCurrency(_currencyAnimator.get(), view.node().position(), target, amount, sortingLayerId, sprite,
                             std::move(onAdded), ct, spreadFactor, scale, endScale, collapseToSingleIcon));
}

// Takes its arguments by value, because the coroutine lives on after the caller has returned. The
// animator, target and sprite are still bare pointers and must last as long as the flight.
task::Task<void> MergeFieldAnimator::FlyCurrency(IconAnimator* animator, Vector3 from, UI::ICurrencyView* target,
                                                 int amount, int sortingLayerId, const platform::render::Sprite* sprite,
                                                 std::function<void(int)> onAdded, task::CancellationToken ct,
                                                 float spreadFactor, float scale, float endScale, bool collapse) {
    UI::CollectCurrencyAnimationData<platform::view::SpriteRenderer> data;
    data.fromPosition = from;
    data.target = target;
    data.amount = amount;
    // Runs for an icon before it flies. With a null sprite the icon keeps the one it has; the
    // sorting layer is set in either case.
    data.onSetup = [sprite, sortingLayerId](platform::view::SpriteRenderer* icon) {
        if (sprite) icon->setSprite(*sprite);
        icon->setSortingLayer(sortingLayerId);
    };
    data.spreadFactor = spreadFactor;
    data.scale = scale;
    data.speedMultiplier = 1.0f;
    data.onAdded = std::move(onAdded);
    data.parent = nullptr;
    data.ct = ct;
    data.endScale = endScale;
    data.collapseToSingleIcon = collapse;
    co_await animator->PlayFlyingCurrency(std::move(data));
}

// Completing the tweens first brings the scale back to its end value. Otherwise, quick repeated
// pings would each start from a half-punched size and the item could drift from its normal scale.
void MergeFieldAnimator::PingItem(ItemView& view) {
    CompleteTweens(view);
    Core::TweenExtensions::DoPunchScale(&view.node(), _config.pingItem());
}

// Uses fixed numbers instead of the config: 0.3 added on each axis for 0.5 s, with vibrato 0 and
// elasticity 1.
void MergeFieldAnimator::PingBoosterTarget(ItemView& view) {
    CompleteTweens(view);
    tw::DOPunchScale(&view.node(), {0.3f, 0.3f, 0.3f}, 0.5f, 0, 1.0f);
}

// Null entries are skipped and take no time. Three views need 0.9 s in all, 0.3 s each, and an
// empty list gives an empty sequence. The caller receives the sequence and can add to it.
tw::Sequence MergeFieldAnimator::MoveOneByOneToPos(const std::vector<ItemView*>& views, Vector3 position,
                                                   std::function<void(ItemView&)> perItem) {
    tw::Sequence sequence = tw::Sequence::Create();
    for (ItemView* view : views) {
        if (!view) continue;
        tw::Tween move = MoveItemToPos(*view, position, 0.3f, tw::Ease::OutQuad);
        if (perItem) {
            // The last moves start long after this call, so the view is held by Ref and perItem is
            // left out for one that has been destroyed.
            Ref<ItemView> held(view);
            move.OnComplete([held, perItem] {
                if (ItemView* alive = held.get()) perItem(*alive);
            });
        }
        // Append places each move after the one before it, which is what makes the items go one by
        // one; Insert at 0 would send them all together.
        sequence.Append(move);
    }
    return sequence;
}

} // namespace Orchardy::Scripts::MergeScreen
