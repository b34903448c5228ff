/*
 * Ties the run's queue of pending items to a prop on the board and to HUD pieces kept over that
 * prop. Setup needs the prop assigned beforehand; it caches the cameras and rectangles, builds the
 * badge and the feeder, and subscribes to the queue, the stage key and the prop's taps. Queue and
 * key changes lead to Render, which picks the prop's face and the badge count. A tap goes through
 * EvaluateClick to the feeder, which calls back into TrySpawnFromStack to put the item on the
 * field. Placement is separate from all this and is redone in LateUpdate.
 */
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"

#include "events/mini_merge/traveler/MiniMergeTravelerBoardFeeder.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/hud/MiniMergeHudProjection.h"

#include "core/extensions/TweenExtensions.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeLayers.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "orders/hints/HintMessageData.h"
#include "orders/hints/IHintMessageService.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

// Constructors and destructor are defined here because the header only forward-declares the
// feeder, and the unique_ptr holding it needs the complete type to destroy it.
MiniMergePendingStackView::MiniMergePendingStackView() = default;
MiniMergePendingStackView::~MiniMergePendingStackView() = default;

MiniMergePendingStackView::MiniMergePendingStackView(platform::scene::ComponentSettings& s)
    : _collectAnchorPath(s.GetString("collectAnchor", "")),
      _badgeTemplate(s.GetString("badgeTemplate", "events/mini_merge/traveler/MiniMergePendingStackBadge")) {}

void MiniMergePendingStackView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them); the window side (a container without
    // window inputs).
    Construct(resolver.TryResolve<Board::MiniMergeFieldService>(), resolver.TryResolve<Board::MiniMergeAssetResolver>(),
              resolver.TryResolve<Board::MiniMergeItemCreator>(), resolver.TryResolve<Orders::IHintMessageService>(),
              {resolver.TryResolve<platform::scene::TemplateRegistry>(), _badgeTemplate});
}

// The services and the template registry may be null, and each absence is handled where it is
// used: without the field service no item spawns, without the asset resolver the preview is
// missing, without the item creator no id counts as known, without the hint service refusals show
// no text, and without the registry no badge is built.
void MiniMergePendingStackView::Construct(std::shared_ptr<Board::MiniMergeFieldService> fieldService,
                                          std::shared_ptr<const Board::MiniMergeAssetResolver> assetResolver,
                                          std::shared_ptr<const Board::MiniMergeItemCreator> itemCreator,
                                          std::shared_ptr<Orders::IHintMessageService> hintMessageService, NotifierPrefab notifierPrefab) {
    _fieldService = std::move(fieldService);
    _assetResolver = std::move(assetResolver);
    _itemCreator = std::move(itemCreator);
    _hints = std::move(hintMessageService);
    _notifierPrefab = std::move(notifierPrefab);
}

void MiniMergePendingStackView::Awake() {
    InnerView::Awake();
    // With an empty path the anchor stays unset and UpdatePlacement skips it.
    if (!_collectAnchorPath.empty()) _collectAnchor = platform::scene::FindComponentAt<platform::ui::RectTransform>(node(), _collectAnchorPath);
}

void MiniMergePendingStackView::OnDestroy() {
    // The punch animates the prop, which this view does not own, so it is stopped here rather than
    // left to run on after the view.
    _landPunch.Kill();
    InnerView::OnDestroy();
}

// The count is tested before the key: (0, true) gives Hidden, (3, true) gives Locked and (3,
// false) gives Ready.
MiniMergePendingStackView::EFace MiniMergePendingStackView::EvaluateFace(int pendingCount, bool hasKey) {
    if (pendingCount < 1) return EFace::Hidden;
    return hasKey ? EFace::Locked : EFace::Ready;
}

// Here the key is tested before the count, so (0, true) gives Locked. `tryDropOne` has side
// effects and runs only with no key and at least one item; a false from it is reported as
// BoardFull.
MiniMergePendingStackView::EClickOutcome MiniMergePendingStackView::EvaluateClick(int pendingCount, bool hasKey,
                                                                                  const std::function<bool()>& tryDropOne) {
    if (hasKey) return EClickOutcome::Locked;
    if (pendingCount < 1) return EClickOutcome::Ignored;
    return tryDropOne() ? EClickOutcome::Dropped : EClickOutcome::BoardFull;
}

void MiniMergePendingStackView::Setup(std::shared_ptr<MiniMergeTravelerEvent> run) {
    InnerView::Setup();
    _run = std::move(run);
    // Without a prop the set-up ends here: no badge, no feeder and no subscriptions. Assigning the
    // prop later has no effect on these until Setup runs again.
    MiniMergePendingStackWorldView* prop = _worldView.get();
    if (!prop) {
        platform::Log::Error("[MiniMergePendingStackView] no pending stack prop assigned — queued items have no way onto the board. Assign "
                             "the scene's stack prop on this view.");
        return;
    }
    // A missing collider is only logged; the stack is still set up and drawn.
    if (!prop->node().GetComponentInChildren<platform::input::Collider2D>(true))
        platform::Log::Error("[MiniMergePendingStackView] the pending stack prop '{}' has no 2D collider, so it cannot be tapped — add a "
                             "hexagonal polygon collider to it.",
                             prop->node().name());

    // A canvas without a camera leaves `_hudCamera` null, which PlaceOver takes as the sign to
    // look at the board through `_boardCamera`.
    auto* canvas = node().GetComponentInParent<platform::ui::Canvas>();
    _hudCamera = canvas ? canvas->worldCamera() : nullptr;
    _ownRect = node().GetComponent<platform::ui::RectTransform>();
    _parentRect = node().parent() ? node().parent()->GetComponent<platform::ui::RectTransform>() : nullptr;

    // Collapsed to a point anchored at the parent's centre, so the anchored position set by
    // PlaceOver is a plain offset, with no stretching involved.
    if (auto* own = _ownRect.get()) {
        own->setAnchorMin({0.5f, 0.5f});
        own->setAnchorMax({0.5f, 0.5f});
        own->setPivot({0.5f, 0.5f});
        own->setSizeDelta({0, 0});
    }
    // The badge is built once and kept if Setup runs again.
    if (!_countNotifier && _notifierPrefab.templates)
        if (platform::scene::Node* badge = _notifierPrefab.templates->Instantiate(_notifierPrefab.key, node())) {
            if (auto* rect = badge->GetComponent<platform::ui::RectTransform>()) {
                rect->setAnchorMin({0.5f, 0.5f});
                rect->setAnchorMax({0.5f, 0.5f});
                rect->setAnchoredPosition({0, 0});
            }
            Board::MiniMergeLayers::Apply(*badge, node().layer());
            // The badge sits over the prop; taps must reach the board under it.
            for (auto* graphic : badge->GetComponentsInChildren<platform::ui::Graphic>(true)) graphic->raycastTarget = false;
            _countNotifier = badge->GetComponent<UI::RedNotifier>();
        }

    if (_run) {
        // The feeder gets two callbacks: one tries to spawn an id from the stack, the other tells
        // whether the item creator has a descriptor for it.
        _feeder = std::make_unique<MiniMergeTravelerBoardFeeder>(
            _run->queue(), [this](const std::string& id) { return TrySpawnFromStack(id); },
            [this](const std::string& id) { return _itemCreator && _itemCreator->TryGetDescriptor(id) != nullptr; });
        // Taken before subscribing, so items already waiting do not count as new arrivals. With 3
        // queued at set-up, the first punch comes when the count passes 3.
        _lastQueueCount = _run->queue().count();
        _run->queue().changed().Subscribe([this](const rx::Unit&) { OnQueueChanged(); }).AddTo(collector());
        _run->hasKeyRx().Subscribe([this](bool) { Render(); }).AddTo(collector());
    }
    prop->tapped().Subscribe([this](const rx::Unit&) { HandleStackTap(); }).AddTo(collector());
    // Render comes before placement because its SetFace call makes the prop look up its nodes. The
    // prop's position getters do not do that themselves and would fall back to other points if the
    // anchors were not yet found.
    Render();
    UpdatePlacement();
}

// The badge must exist, though it need not be visible: a single item is tap-ready while its badge
// is hidden.
bool MiniMergePendingStackView::isTapReady() const {
    return _countNotifier && _run && _run->queue().count() > 0 && !_run->hasKeyRx().Value();
}

void MiniMergePendingStackView::Render() {
    MiniMergePendingStackWorldView* prop = _worldView.get();
    if (!prop) return;
    // A missing run counts as an empty stack, so the code past the early return below can use
    // `_run` unchecked.
    const int count = _run ? _run->queue().count() : 0;
    if (auto* badge = _countNotifier.get()) {
        // The badge appears from two items on; a lone item is shown by the prop alone.
        badge->node().SetActive(count > 1);
        if (count > 1) badge->Setup(count);
    }
    if (count < 1) {
        prop->SetFace(EFace::Hidden, nullptr);
        return;
    }
    // The last id in the list is the one previewed. The early return for an empty stack must stay
    // above this line, as back() needs an element.
    const std::string& next = _run->queue().pendingItemIds().back();
    const platform::render::Sprite* sprite = _assetResolver ? _assetResolver->GetSprite(next) : nullptr;
    if (!sprite)
        platform::Log::Error("[MiniMergePendingStackView] no sprite for pending item '{}' — the stack renders without a preview.", next);
    prop->SetFace(EvaluateFace(count, _run->hasKeyRx().Value()), sprite);
}

void MiniMergePendingStackView::LateUpdate() { UpdatePlacement(); }

// The length passed is 0 because only the position is wanted. When the projection fails the
// rectangle keeps its last position instead of jumping to the zeroed output.
void MiniMergePendingStackView::PlaceOver(platform::ui::RectTransform& rect, platform::Vector3 world) const {
    platform::Vector2 anchored;
    float size = 0;
    if (MiniMergeHudProjection::TryEvaluate(_hudCamera ? _hudCamera : _boardCamera, _hudCamera, _parentRect.get(), world, 0, anchored, size))
        rect.setAnchoredPosition(anchored);
}

void MiniMergePendingStackView::UpdatePlacement() {
    MiniMergePendingStackWorldView* prop = _worldView.get();
    if (!prop) return;
    if (auto* own = _ownRect.get()) PlaceOver(*own, prop->badgeWorldPosition());
    if (auto* anchor = _collectAnchor.get()) PlaceOver(*anchor, prop->itemWorldPosition());
}

void MiniMergePendingStackView::OnQueueChanged() {
    Render();
    const int count = _run ? _run->queue().count() : 0;
    MiniMergePendingStackWorldView* prop = _worldView.get();
    // A stage's carry-over lands several items in one go: one punch for all.
    if (prop && count > _lastQueueCount && !_landPunch.IsActive())
        _landPunch = platform::tween::DOPunchScale(&prop->node(), {kLandPunch, kLandPunch, kLandPunch}, kLandPunchSeconds, 1, 1)
                         .SetLink(&prop->node());
    _lastQueueCount = count;
}

MiniMergePendingStackView::EClickOutcome MiniMergePendingStackView::HandleStackTap() {
    PlaySound("ClickClip");
    MiniMergePendingStackWorldView* prop = _worldView.get();
    if (prop && _run && _run->skinConfig()) {
        // Running tweens on the prop, the landing punch among them, are ended first; otherwise two
        // punches would drive the same scale.
        if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&prop->node(), true);
        Core::TweenExtensions::DoPunchScale(&prop->node(), _run->skinConfig()->pingItem()).SetLink(&prop->node());
    }
    const int count = _run ? _run->queue().count() : 0;
    const bool hasKey = _run && _run->hasKeyRx().Value();
    // Count and key are read before the drop, since a successful one may change the queue and
    // re-enter OnQueueChanged.
    const EClickOutcome outcome = EvaluateClick(count, hasKey, [this] { return _feeder && _feeder->TryDropOne(); });
    if (outcome == EClickOutcome::Locked) ShowHint(_LOCKED_HINT, _SENTENCE_HINT_SECONDS);
    else if (outcome == EClickOutcome::BoardFull) ShowHint(BOARD_FULL_HINT, -1);
    return outcome;
}

void MiniMergePendingStackView::ShowHint(const std::string& message, float lifetime) {
    if (!_hints) return;
    // The hint sits at the top of the prop's tap area, not at the item position where spawns
    // start.
    const platform::Vector3 at = _worldView ? _worldView->hintWorldPosition() : node().position();
    _hints->ShowMessage(Orders::HintMessageData::FromWorldPos(message, at, Orders::EHintMessageType::Error, lifetime));
}

platform::Vector3 MiniMergePendingStackView::SpawnOrigin() const {
    return _worldView ? _worldView->itemWorldPosition() : node().position();
}

// False when the field service is absent or refuses the item; the feeder receives this result.
bool MiniMergePendingStackView::TrySpawnFromStack(const std::string& itemId) {
    return _fieldService && _fieldService->TrySpawnItem(itemId, SpawnOrigin());
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
