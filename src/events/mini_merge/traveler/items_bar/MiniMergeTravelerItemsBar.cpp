/*
 * Shows a run's item chain as a row of slots with a progress bar, a key marker and a lock, and on
 * a live bar animates stage arrivals and new discoveries. Setup builds the slots, renders them and
 * then subscribes; Start sets the first fill and scroll position. Animations go through a queue
 * that plays one at a time. Two pieces of state tie this together: _pending hides a discovery from
 * the model until its animation begins, and _isKeyMarkerHeld keeps the marker hidden across
 * renders. A still bar stops after rendering.
 */
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"

#include "events/mini_merge/rewards/MiniMergeItemChain.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarSlotView.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/config/MiniMergeItemConfig.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/rewards/AnimatedLockView.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using Orchardy::Scripts::Core::RectTransformUtils;
using platform::ui::RectTransform;

namespace {

// Rounds to the nearest millisecond: 0.0006 s gives 1, where a plain cast would give 0.
int Ms(float seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

} // namespace

MiniMergeTravelerItemsBar::MiniMergeTravelerItemsBar(platform::scene::ComponentSettings& s)
    : _slotsHostPath(s.GetString("slotsHost", "")),
      _scrollRectPath(s.GetString("scrollRect", "")),
      _progressBarPath(s.GetString("progressBar", "")),
      _keyMarkerPath(s.GetString("keyMarker", "")),
      _keyMarkerIconPath(s.GetString("keyMarkerIcon", "")),
      _lockPath(s.GetString("lock", "")),
      _slotPrefab(s.GetString("slotPrefab", "")),
      _isLive(s.GetBool("isLive", true)),
      _revealedSignalDelay(s.GetFloat("revealedSignalDelay", 0.3f)),
      _scrollEdgeMargin(s.GetFloat("scrollEdgeMargin", 150)),
      _scrollDuration(s.GetFloat("scrollDuration", 0.5f)),
      _arrivalDelay(s.GetFloat("arrivalDelay", 1)),
      _arrivalScrollDuration(s.GetFloat("arrivalScrollDuration", 0.8f)),
      _padlockOpenInterval(s.GetFloat("padlockOpenInterval", 0.25f)),
      _keyMarkerAppearPunch(s.GetFloat("keyMarkerAppearPunch", 0.3f)),
      _keyMarkerAppearDuration(s.GetFloat("keyMarkerAppearDuration", 0.35f)) {}

void MiniMergeTravelerItemsBar::Construct(const platform::scene::TemplateRegistry* templates,
                                          const platform::render::ISpriteSource* sprites) {
    _templates = templates;
    _sprites = sprites;
}

void MiniMergeTravelerItemsBar::Awake() {
    InnerView::Awake();
    Resolve();
}

void MiniMergeTravelerItemsBar::OnDestroy() {
    // Ends the delays, scrolls and fills that wait on this token, so their coroutines wake up and
    // see that the bar is gone.
    _lifetime.Cancel();
    InnerView::OnDestroy();
}

void MiniMergeTravelerItemsBar::Resolve() {
    // Both Awake and Setup call this, so it does not matter which of them comes first.
    if (_resolved) return;
    _resolved = true;
    const auto find = [this](const std::string& path) { return path.empty() ? nullptr : node().Find(path); };
    if (auto* n = find(_slotsHostPath)) _slotsHost = n->GetComponent<RectTransform>();
    if (auto* n = find(_scrollRectPath)) _scrollRect = n->GetComponent<platform::ui::ScrollRect>();
    if (auto* n = find(_progressBarPath)) _progressBar = n->GetComponent<Orchardy::Scripts::Core::ProgressBar>();
    if (auto* n = find(_keyMarkerPath)) _keyMarker = n->GetComponent<RectTransform>();
    if (auto* n = find(_keyMarkerIconPath)) _keyMarkerIcon = n->GetComponent<platform::ui::Image>();
    if (auto* n = find(_lockPath)) _lock = n->GetComponent<Orchardy::Scripts::UI::AnimatedLockView>();
}

MiniMergeTravelerItemsBarSlotView* MiniMergeTravelerItemsBar::SlotAt(int position) const {
    // Any position outside the row gives null, including the -1 that stands for "no such slot";
    // callers rely on this instead of checking the range.
    return position >= 0 && position < static_cast<int>(_slots.size()) ? _slots[static_cast<size_t>(position)] : nullptr;
}

void MiniMergeTravelerItemsBar::Setup(const std::shared_ptr<MiniMergeTravelerEvent>& run) {
    InnerView::Setup(run);
    Resolve();
    _run = run;
    if (!_run) return;
    const auto keys = _run->stageKeyItemIds();
    const int stage = _run->currentStage();
    // Stages count from one, so stage 2 reads keys[1]. Stage 0 or a stage past the list leaves the
    // bar without a target key.
    _model.targetKeyItemId = stage >= 1 && stage <= static_cast<int>(keys.size()) ? std::optional(keys[static_cast<size_t>(stage - 1)])
                                                                                   : std::nullopt;
    // An item waiting for its reveal still counts as undiscovered here, so a render in the
    // meantime does not give it away.
    _model.isShownDiscovered = [this](const std::string& id) { return _run && _run->IsDiscovered(id) && !_pending.contains(id); };
    const auto primary = _run->primaryChainKeyItemId();
    BuildSlots(MiniMergeItemChain::OfItem(_run->skinConfig().get(), _run->sharedSkinConfig().get(), primary.value_or("")));
    bool arrival = false;
    if (_isLive) {
        // Only a live bar makes this call, so drawing a still copy does not use up the arrival.
        arrival = _run->TryConsumeArrival();
        // Must be settled before RenderAll, which reads it. The marker stays hidden during the
        // greeting, and also when the run already has its key.
        _isKeyMarkerHeld = arrival || _run->hasKeyRx().Value();
    } else {
        _isKeyMarkerHeld = true;
    }
    RenderAll();
    if (!_isLive) return;
    // Subscribed after the first render: what was discovered earlier is simply drawn, and only
    // later finds are animated.
    _run->discoveredChanged().Subscribe([this](const std::string& id) { HandleDiscovered(id); }).AddTo(collector());
    if (arrival) GreetArrival();
}

void MiniMergeTravelerItemsBar::BuildSlots(const std::vector<const ItemConfig*>& chain) {
    // Slots and chain ids are cleared together and filled together, so a position means the same
    // item in both lists.
    _slots.clear();
    _model.chainIds.clear();
    if (!_slotsHost || !_scrollRect || !_templates || !_templates->Get(_slotPrefab)) {
        platform::Log::Error("[MiniMergeTravelerItemsBar] the slots host / scroll rect / slot prefab is not assigned on the scene's items bar.");
        return;
    }
    if (chain.empty()) {
        platform::Log::Error("[MiniMergeTravelerItemsBar] '{}': no chain for the primary key item '{}' — the items bar stays empty.",
                             _run->configId(), _run->primaryChainKeyItemId().value_or(""));
        return;
    }
    // Moved back to the host first, since a marker sitting inside an old slot would be destroyed
    // along with it.
    if (_keyMarker) _keyMarker->node().SetParent(&_slotsHost->node(), false);
    // Gathered before anything is removed, so the walk by index skips no child. Children without a
    // slot view, such as the marker, are left alone.
    std::vector<platform::scene::Node*> old;
    for (size_t i = 0; i < _slotsHost->node().childCount(); ++i) {
        platform::scene::Node* child = _slotsHost->node().GetChild(i);
        if (child->GetComponent<MiniMergeTravelerItemsBarSlotView>()) old.push_back(child);
    }
    for (platform::scene::Node* child : old) {
        child->SetActive(false);
        platform::scene::Object::Destroy(child);
    }
    const auto prefab = _templates->Get(_slotPrefab);
    for (const ItemConfig* item : chain) {
        _model.chainIds.push_back(item->descriptor.id);
        platform::scene::Node* node = _templates->Instantiate(*prefab, _slotsHost->node());
        node->setName(fmt::format("Slot{}", item->descriptor.lvl));
        auto* slot = node->GetComponent<MiniMergeTravelerItemsBarSlotView>();
        // The sprite stays unset when there is no sprite source, the item names no sprite, or the
        // name is not found.
        MiniMergeTravelerItemsBarSlotViewData data{item, _keyMarker, std::nullopt};
        if (_sprites && !item->sprite.empty())
            if (const auto* sprite = _sprites->FindSprite(item->sprite)) data.sprite = *sprite;
        slot->Setup(data);
        _slots.push_back(slot);
    }
    // The new slots were added after the lock in the child list, so it is moved behind them again.
    if (_lock) _lock->node().SetAsLastSibling();
}

void MiniMergeTravelerItemsBar::RenderAll() {
    // Switched off first, so that a row without a key slot leaves no marker from an earlier
    // render.
    if (_keyMarker) _keyMarker->node().SetActive(false);
    const int key = _model.keyIndex();
    // With no key in the row the index is negative: the lock is hidden and no slot is rendered as
    // the key holder.
    if (_lock) _lock->node().SetActive(key >= 0);
    for (size_t i = 0; i < _slots.size(); ++i)
        _slots[i]->Render(_model.StateAt(static_cast<int>(i)), static_cast<int>(i) == key);
    // The marker shows the key it stands for.
    if (auto* holder = SlotAt(key); holder && _keyMarkerIcon && holder->icon() && holder->icon()->sprite())
        _keyMarkerIcon->setSprite(holder->icon()->sprite());
    // Has to come last, because the slots were given the marker and rendering the key holder may
    // turn it on.
    if (_isKeyMarkerHeld && _keyMarker) _keyMarker->node().SetActive(false);
}

// The flag makes later renders keep the marker hidden too, until ReleaseKeyMarker works the hold
// out anew.
void MiniMergeTravelerItemsBar::HoldKeyMarker() {
    _isKeyMarkerHeld = true;
    if (_keyMarker) _keyMarker->node().SetActive(false);
}

// Succeeds only while the marker's icon has a sprite and is active in the hierarchy; otherwise
// both outputs are reset. The position is the centre of the icon's world rect, so its pivot does
// not shift it, with z taken from the node.
bool MiniMergeTravelerItemsBar::TryGetKeyMarkerIcon(platform::render::Sprite& sprite, platform::Vector3& worldPosition) const {
    const auto* icon = _keyMarkerIcon ? _keyMarkerIcon->sprite() : nullptr;
    if (!icon || !_keyMarkerIcon->node().activeInHierarchy()) {
        sprite = {};
        worldPosition = {};
        return false;
    }
    sprite = *icon;
    const auto* rect = _keyMarkerIcon->node().GetComponent<RectTransform>();
    const platform::Rect world = rect ? RectTransformUtils::GetWorldRect(*rect) : platform::Rect{};
    const platform::Vector2 c = world.center();
    worldPosition = {c.x, c.y, _keyMarkerIcon->node().position().z};
    return true;
}

void MiniMergeTravelerItemsBar::ReleaseKeyMarker() {
    if (!_run) return;
    // Worked out from the run rather than just cleared: a run that already has its key keeps the
    // marker hidden.
    _isKeyMarkerHeld = _run->hasKeyRx().Value();
    if (_run->hasKeyRx().Value() || !_keyMarker || _model.keyIndex() < 0) return;
    _keyMarker->node().SetActive(true);
    // An earlier punch is ended first, or two of them would work on the same scale.
    platform::tween::TweenManager::For()->KillTweensOf(&_keyMarker->node(), true);
    platform::tween::DOPunchScale(&_keyMarker->node(), {_keyMarkerAppearPunch, _keyMarkerAppearPunch, _keyMarkerAppearPunch},
                                  _keyMarkerAppearDuration, 2, 1)
        .SetOwner(this);
}

void MiniMergeTravelerItemsBar::GreetArrival() {
    const auto [first, last] = _model.ArrivalSegment(_run->stageKeyItemIds(), _run->currentStage());
    // An empty segment, such as first 5 and last 4, has no padlocks to open, so the marker is
    // released and the run notified right away.
    if (last < first) {
        ReleaseKeyMarker();
        _run->NotifyArrivalShown();
        return;
    }
    // Padlocks appear now and not in the queued animation, so the slots do not look open during
    // its opening delay.
    for (int i = first; i <= last; ++i)
        if (auto* slot = SlotAt(i)) slot->ShowPadlock();
    Queue([this, first = first, last = last] { return PlayArrival(first, last); });
}

task::Task<void> MiniMergeTravelerItemsBar::PlayArrival(int first, int last) {
    // Becomes empty when the bar is destroyed, so it is checked after a wait before members are
    // used.
    platform::scene::Ref<MiniMergeTravelerItemsBar> self(this);
    const task::CancellationToken token = _lifetime.Token();
    std::exception_ptr failure;
    try {
        co_await task::Delay(Ms(_arrivalDelay), token);
        // Scrolls to the lock while it is shown, else to the last slot of the segment.
        RectTransform* target = _lock && _lock->node().activeSelf() ? _lock->node().GetComponent<RectTransform>() : nullptr;
        if (!target && SlotAt(last)) target = SlotAt(last)->node().GetComponent<RectTransform>();
        if (target) co_await ScrollIntoView(*target, _arrivalScrollDuration);
        for (int i = first; i <= last && self; ++i) {
            if (auto* slot = SlotAt(i)) slot->PlayPadlockOpen();
            // No wait after the last padlock: for slots 2 to 4 at 0.25 s they open at 0, 0.25 and
            // 0.5 s.
            if (i < last) co_await task::Delay(Ms(_padlockOpenInterval), token);
        }
    } catch (...) {
        // Kept for later, so that a failed or cancelled greeting still releases the marker and
        // notifies the run before PlayQueue sees the exception.
        failure = std::current_exception();
    }
    if (self) {
        ReleaseKeyMarker();
        if (_run) _run->NotifyArrivalShown();
    }
    if (failure) std::rethrow_exception(failure);
}

void MiniMergeTravelerItemsBar::HandleDiscovered(const std::string& itemId) {
    // Items outside the shown chain have no slot and are ignored.
    if (_model.PositionOf(itemId) < 0) return;
    // Boot discoveries are drawn at once, without a queue entry, a reveal or the revealed signal.
    if (_run->isBootDiscovery()) {
        RenderAll();
        task::Forget(SetFill(false));
        return;
    }
    // Marked before queueing, so that an animation already playing does not draw this item as
    // discovered when it renders.
    _pending.insert(itemId);
    Queue([this, itemId] { return PlayDiscovery(itemId); });
}

// Takes the id by value, because the coroutine runs on after the caller's string may be gone.
task::Task<void> MiniMergeTravelerItemsBar::PlayDiscovery(std::string itemId) {
    platform::scene::Ref<MiniMergeTravelerItemsBar> self(this);
    const task::CancellationToken token = _lifetime.Token();
    // Erased before the fill is worked out, so that the frontier can count this item. It also
    // happens on the early returns below, so no id stays hidden for good.
    _pending.erase(itemId);
    const int position = _model.PositionOf(itemId);
    // An item beyond the last visible position gets no animation and no signal.
    if (position > _model.lastVisible()) co_return;
    platform::scene::Ref<MiniMergeTravelerItemsBarSlotView> slot(SlotAt(position));
    if (!slot) co_return;
    std::exception_ptr failure;
    try {
        if (auto* rect = slot->node().GetComponent<RectTransform>()) co_await ScrollIntoView(*rect, _scrollDuration);
        // The fill reaches the slot before the reveal plays. The bar may vanish during any of
        // these waits, hence the repeated checks.
        if (self) co_await SetFill(true);
        if (self && slot) co_await slot->PlayReveal();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // Runs after a failed animation as well, so the slots end up in the state the model gives
        // them.
        RenderAll();
        co_await task::Delay(Ms(_revealedSignalDelay), token);
        if (self && slot) _revealed.OnNext(slot->itemConfig());
    }
    if (failure) std::rethrow_exception(failure);
}

void MiniMergeTravelerItemsBar::ClampContentX(float& x) const {
    RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
    RectTransform* viewport = _scrollRect ? (_scrollRect->viewport() ? _scrollRect->viewport() : _scrollRect->node().GetComponent<RectTransform>())
                                          : nullptr;
    if (!content || !viewport) return;
    // A viewport of 600 and a content of 1000 let x run from -400 to 0. Content narrower than the
    // viewport gives 0 for both ends and stays put.
    const float lo = std::min(0.0f, viewport->rect().width - content->rect().width);
    x = std::clamp(x, lo, 0.0f);
}

// Tells how far the content must move to bring the target inside the edge margins, or 0 if it is
// there already. Needs a scroll rect, which ScrollIntoView has checked. With a viewport from 0 to
// 600, margin 150 and scale 1, a target from 500 to 600 gives 450 - 600 = -150, a move to the
// left.
float MiniMergeTravelerItemsBar::EvaluateScrollShift(RectTransform& target) const {
    RectTransform* viewport = _scrollRect->viewport() ? _scrollRect->viewport() : _scrollRect->node().GetComponent<RectTransform>();
    if (!viewport) return 0;
    const platform::Rect t = RectTransformUtils::GetWorldRect(target);
    const platform::Rect v = RectTransformUtils::GetWorldRect(*viewport);
    // Rects are in world units while the margin and the result are in local ones; a scale of zero
    // is replaced by 1 to avoid dividing by it.
    const float scale = viewport->node().lossyScale().x != 0 ? viewport->node().lossyScale().x : 1;
    const float margin = _scrollEdgeMargin * scale;
    float shift = 0;
    // The left edge is tested first, so it wins for a target too wide to fit between both margins.
    if (t.x < v.x + margin) shift = v.x + margin - t.x;
    else if (t.x + t.width > v.x + v.width - margin) shift = (v.x + v.width - margin) - (t.x + t.width);
    return shift / scale;
}

task::Task<void> MiniMergeTravelerItemsBar::ScrollIntoView(RectTransform& target, float duration) {
    RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
    if (!content) co_return;
    // Positions are read right below, so a pending layout change has to be applied first.
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    float x = content->anchoredPosition().x + EvaluateScrollShift(target);
    ClampContentX(x);
    // Already in place, or held there by the clamp: returns without spending the scroll duration.
    if (std::abs(x - content->anchoredPosition().x) < 1e-3f) co_return;
    // Leftover drag inertia would otherwise pull against the tween.
    _scrollRect->StopMovement();
    auto tween = platform::tween::To<float>(
                     this, [content] { return content->anchoredPosition().x; },
                     [content](float v) { content->setAnchoredPosition({v, content->anchoredPosition().y}); }, x, duration)
                     .SetEase(platform::tween::Ease::InOutSine)
                     .SetLink(&content->node());
    co_await platform::tween::AsTask(tween, _lifetime.Token());
}

// Gives the fill as a share of the bar's width that ends at the centre of the frontier slot: a bar
// from 100 to 500 and a centre at 300 give 0.5. Without a frontier, or with a bar of no width, it
// is 0.
float MiniMergeTravelerItemsBar::EvaluateFillPosition() {
    if (!_progressBar) return 0;
    const int frontier = _model.fillFrontier();
    if (frontier < 0 || !SlotAt(frontier)) return 0;
    // Fresh slots have no final positions until the layout has run.
    if (_slotsHost) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_slotsHost);
    const auto* area = _progressBar->node().GetComponent<RectTransform>();
    const auto* slot = SlotAt(frontier)->node().GetComponent<RectTransform>();
    if (!area || !slot) return 0;
    const platform::Rect a = RectTransformUtils::GetWorldRect(*area);
    if (a.width <= 0) return 0;
    const float centre = RectTransformUtils::GetWorldRect(*slot).center().x;
    return std::clamp((centre - a.x) / a.width, 0.0f, 1.0f);
}

task::Task<void> MiniMergeTravelerItemsBar::SetFill(bool animated) {
    if (!_progressBar || _model.chainIds.empty()) co_return;
    const int value = MiniMergeTravelerItemsBarModel::FillValue(EvaluateFillPosition());
    _progressBar->Setup(value, MiniMergeTravelerItemsBarModel::kFillResolution);
    if (animated) co_await _progressBar->PlayProgress(false, true, 1.0f, _lifetime.Token());
    else _progressBar->UpdateProgress();
}

void MiniMergeTravelerItemsBar::Start() {
    // Setup has to come before this, since it does not set the fill or the scroll position itself.
    if (!_run) return;
    task::Forget(SetFill(false));
    CentreOnNext();
}

void MiniMergeTravelerItemsBar::CentreOnNext() {
    RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
    if (!content || _slots.empty() || _model.lastVisible() < 0) return;
    // Picks the slot after the frontier, kept within the visible row: frontier 2 with last visible
    // 5 gives 3, frontier 5 gives 5, and -1 gives 0.
    const int position = std::min(_model.fillFrontier() + 1, _model.lastVisible());
    auto* slot = SlotAt(position) ? SlotAt(position)->node().GetComponent<RectTransform>() : nullptr;
    RectTransform* viewport = _scrollRect->viewport() ? _scrollRect->viewport() : _scrollRect->node().GetComponent<RectTransform>();
    if (!slot || !viewport) return;
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const float scale = viewport->node().lossyScale().x != 0 ? viewport->node().lossyScale().x : 1;
    const float shift = (RectTransformUtils::GetWorldRect(*viewport).center().x - RectTransformUtils::GetWorldRect(*slot).center().x) / scale;
    float x = content->anchoredPosition().x + shift;
    // Near either end the slot stays off centre, as the content may not leave the viewport's edge.
    ClampContentX(x);
    _scrollRect->StopMovement();
    content->setAnchoredPosition({x, content->anchoredPosition().y});
}

void MiniMergeTravelerItemsBar::Queue(Animation animation) {
    _queue.push_back(std::move(animation));
    // A running loop picks up the new entry itself; a second loop would play animations over each
    // other.
    if (!_isPlayingQueue) task::Forget(PlayQueue());
}

task::Task<void> MiniMergeTravelerItemsBar::PlayQueue() {
    platform::scene::Ref<MiniMergeTravelerItemsBar> self(this);
    _isPlayingQueue = true;
    while (self && !_queue.empty()) {
        // Taken off the queue before it plays, so a failed animation is not tried again and new
        // ones line up behind it.
        Animation next = std::move(_queue.front());
        _queue.pop_front();
        try {
            co_await next();
        } catch (const task::OperationCanceledException&) {
            // A cancel with the bar gone ends the loop; with the bar still there, the next
            // animation follows.
            if (!self) co_return;
        } catch (const std::exception& e) {
            // Logged and dropped, so one failure does not hold up the animations behind it.
            platform::Log::Error("[MiniMergeTravelerItemsBar] an animation failed: {}", e.what());
        }
    }
    if (self) _isPlayingQueue = false;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
