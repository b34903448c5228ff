/*
 * Runs a horizontal carousel of bundle cards: it keeps the list of cards on sale, snaps one to the
 * centre and moves on by itself after a quiet spell. ResetContent sets up every card, rebuilds the
 * active list with its dots, centres the first card and arms the timer. Drags and automatic steps
 * both end in CenterCard, which owns the current index and the snap tween. Each time the carousel
 * comes to rest, an idle signal restarts the wait for the next automatic step. Indices count
 * active cards, not template positions.
 */
#include "shop/views/BundleSectionView.h"

#include "shop/IShopService.h"
#include "shop/views/BundleOfferView.h"

#include "core/extensions/EaseName.h"
#include "core/time/IReadOnlyTimer.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Shop {

namespace {

// Takes the midpoint of two opposite corners, so the result doesn't depend on the rect's pivot:
// corners (0, 0) and (200, 100) give (100, 50).
platform::Vector2 WorldCentre(const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace

BundleSectionView::BundleSectionView(platform::scene::ComponentSettings& settings)
    : _scrollRectPath(settings.GetString("scrollRect", "")),
      _cardPaths(Core::WindowPresentation::ReadPaths(settings, "bundleOfferViews")),
      _dotPaths(Core::WindowPresentation::ReadPaths(settings, "pageDots")),
      _snapDuration(settings.GetFloat("snapDuration", 0.35f)),
      _snapEase(Core::ParseEaseName(settings.GetString("snapEase", "OutCubic")).value_or(platform::tween::Ease::OutCubic)),
      _autoScrollInterval(settings.GetFloat("autoScrollInterval", 4.5f)) {}

BundleSectionView::~BundleSectionView() = default;

void BundleSectionView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the shop (it needs the tables, the window inputs and the field content).
    _shop = resolver.TryResolve<IShopService>();
}

void BundleSectionView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _scrollRect = _scrollRectPath.empty() ? node().GetComponent<platform::ui::ScrollRect>()
                                          : FindComponentAt<platform::ui::ScrollRect>(node(), _scrollRectPath);
    // Cards that aren't found stay in the list as null, because card i and dot i are paired by
    // position.
    for (const std::string& path : _cardPaths) _bundleOfferViews.push_back(FindComponentAt<ShopBundleOfferView>(node(), path));
    for (const std::string& path : _dotPaths) _pageDots.push_back(FindComponentAt<platform::ui::Toggle>(node(), path));
    if (!_scrollRect) platform::Log::Error("[BundleSectionView] {}: no carousel scroll view", node().path());
}

void BundleSectionView::OnDisable() {
    KillSnap();
    InnerView::OnDisable();
}

void BundleSectionView::Setup() {
    InnerView::Setup();
    ResetContent();
    // Each start of the daily timer sets the cards up again, so they read their counters and
    // offers anew.
    if (const Core::IReadOnlyTimer* daily = _shop ? _shop->dailyResetTimer() : nullptr)
        daily->onTimerStartRx().Subscribe([this](const rx::Unit&) { ResetContent(); }).AddTo(collector());
}

void BundleSectionView::ResetContent() {
    // Dropped before the cards are set up, so the flag changes made by Setup don't each trigger a
    // rebuild; one rebuild follows the loop.
    _cardSubscriptions.Clear();
    for (ShopBundleOfferView* card : _bundleOfferViews) {
        if (!card) continue;
        card->Setup();
        // Skip(1) drops the value delivered on subscribing, leaving just later changes to rebuild
        // the list.
        card->isActiveRx().AsObservable().Skip(1).Subscribe([this](const bool&) { RebuildActiveList(); })
            .AddTo(_cardSubscriptions);
    }
    RebuildActiveList();
    if (!_activeBundleOfferViews.empty()) CenterCard(0, false);
    ArmAutoScroll();
}

// Keeps the cards whose flag is true, in template order, and hides the dots of the others. With
// cards A, B and C and B inactive, the active list is A, C and the dots are the first and third.
// The index goes back to 0, as the old one may point past the new end.
void BundleSectionView::RebuildActiveList() {
    _activeBundleOfferViews.clear();
    _activePageDots.clear();
    for (size_t i = 0; i < _bundleOfferViews.size(); ++i) {
        ShopBundleOfferView* card = _bundleOfferViews[i];
        platform::ui::Toggle* dot = i < _pageDots.size() ? _pageDots[i] : nullptr;
        if (card && card->isActiveRx().Value()) {
            _activeBundleOfferViews.push_back(card);
            if (dot) _activePageDots.push_back(dot);
        } else if (dot) {
            dot->node().SetActive(false);
        }
    }
    _currentIndex = 0;
    _autoDir = 1;
    UpdateDots();
}

void BundleSectionView::UpdateDots() {
    for (size_t i = 0; i < _activePageDots.size(); ++i) {
        platform::ui::Toggle* dot = _activePageDots[i];
        dot->node().SetActive(true);
        const bool current = static_cast<int>(i) == _currentIndex;
        // Set without notifying, so marking the page doesn't look like a tap on the dot; the
        // current dot also can't be pressed.
        dot->SetIsOnWithoutNotify(current);
        dot->setInteractable(!current);
    }
}

void BundleSectionView::KillSnap() {
    if (_snapTween.IsActive()) _snapTween.Kill();
    _snapTween = {};
}

void BundleSectionView::CenterCard(int index, bool animated) {
    if (_activeBundleOfferViews.empty() || !_scrollRect || !_scrollRect->content()) return;
    // Clamped here, so callers may pass one step past either end: with three cards, index 3
    // becomes 2 and -1 becomes 0. The list must not be empty, which the check above ensures.
    _currentIndex = std::clamp(index, 0, activeCount() - 1);
    platform::ui::RectTransform* content = _scrollRect->content();
    platform::ui::RectTransform* viewport = _scrollRect->viewRect();
    auto* card = _activeBundleOfferViews[_currentIndex]->node().GetComponent<platform::ui::RectTransform>();
    if (!viewport || !card) return;
    // Set up with the window, before the list has placed the carousel: measure laid-out rects.
    auto* section = node().GetComponent<platform::ui::RectTransform>();
    if (!animated && section)
        if (platform::ui::RectTransform* root = platform::ui::LayoutRebuilder::LayoutRootOf(*section))
            platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    // The content moves by the distance from the card's centre to the viewport's, converted from
    // world to content space. At scale 1, with the viewport centred at 400 and the card at 700,
    // the shift is -300, so content at -100 goes to -400.
    const platform::Vector2 worldShift = WorldCentre(*viewport) - WorldCentre(*card);
    const float localShift = content->node().worldToLocalMatrix().TransformVector(worldShift).x;
    const float target = content->anchoredPosition().x + localShift;
    KillSnap();
    // Leftover scroll inertia would otherwise go on moving the content against the tween or away
    // from the new position.
    _scrollRect->StopMovement();
    if (!animated) {
        content->setAnchoredPosition({target, content->anchoredPosition().y});
        UpdateDots();
        _idleReset.OnNext(rx::Unit{});
        return;
    }
    _snapTween = platform::tween::DOAnchorPosX(content, target, _snapDuration)
                     .SetEase(_snapEase)
                     .SetLink(&node())
                     .OnComplete([this] { _idleReset.OnNext(rx::Unit{}); });
    UpdateDots();
}

void BundleSectionView::ArmAutoScroll() {
    // Each time the carousel comes to rest the wait starts over.
    _autoScroll = _idleReset.AsObservable()
                      .StartWith(rx::Unit{})
                      .Throttle(_autoScrollInterval)
                      .Subscribe([this](const rx::Unit&) { AutoScrollStep(); });
}

void BundleSectionView::AutoScrollStep() {
    if (_isDragging || !node().activeInHierarchy() || activeCount() < 2 || _snapTween.IsActive()) return;
    // Turns round at the ends: three cards are visited as 0, 1, 2, 1, 0. At least two active cards
    // are needed, or there would be no neighbour to step to.
    if (_currentIndex >= activeCount() - 1) _autoDir = -1;
    else if (_currentIndex < 1) _autoDir = 1;
    CenterCard(_currentIndex + _autoDir, true);
}

void BundleSectionView::OnBeginDrag(platform::ui::PointerEventData& eventData) {
    _isDragging = true;
    _dragStartPos = eventData.position;
    // The finger takes over from a running snap, which would otherwise keep pulling the content.
    KillSnap();
}

void BundleSectionView::OnDrag(platform::ui::PointerEventData&) {}

void BundleSectionView::OnEndDrag(platform::ui::PointerEventData& eventData) {
    _isDragging = false;
    // Sent before any return, so the wait restarts even if no snap follows; a snap that completes
    // restarts it once more.
    _idleReset.OnNext(rx::Unit{});
    if (_scrollRect) _scrollRect->StopMovement();
    if (_activeBundleOfferViews.empty()) return;
    const float d = eventData.position.x - _dragStartPos.x;
    if (std::fabs(d) < kSwipeThreshold) {
        CenterCard(_currentIndex, true);
        return;
    }
    // Dragging left brings the next card: -80 moves one on, +80 one back, and 30 stays below the
    // threshold and recentres. The length of a swipe doesn't matter, it is one card at a time.
    CenterCard(d < 0 ? _currentIndex + 1 : _currentIndex - 1, true);
    // Read after CenterCard has clamped the index, so a swipe onto an end card makes the next
    // automatic step lead away from it.
    if (_currentIndex == activeCount() - 1) _autoDir = -1;
    else if (_currentIndex == 0) _autoDir = 1;
}

} // namespace Orchardy::Scripts::Shop
