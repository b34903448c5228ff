/*
 * Runs a row of how-to pages that snaps to one page at a time, and the main page whose steps pop
 * in one after another. Awake resolves the template paths, then Setup sizes the pages and shows
 * the first. Swipes end in CenterOnIndex, which moves the index, the content and the dots together
 * and reports the slide through RaiseSlide. The index changes before the snap tween starts, so it
 * names the target page while the content is still moving.
 */
#include "collections/how_to/ScrollableHowToPages.h"

#include "core/extensions/EaseName.h"
#include "core/extensions/TweenExtensions.h"
#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Orchardy::Scripts::Collections {

namespace {

// Corners 0 and 2 are diagonal opposites, so their average is the centre wherever the pivot sits:
// (0, 0) and (200, 100) give (100, 50).
platform::Vector2 WorldCentre(const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

} // namespace

// A snapEase name that does not parse falls back to OutCubic.
ScrollableHowToPages::ScrollableHowToPages(platform::scene::ComponentSettings& settings)
    : _mainPagePath(settings.GetString("mainPage", "")),
      _scrollRectPath(settings.GetString("scrollRect", "")),
      _pagePaths(Core::WindowPresentation::ReadPaths(settings, "pages")),
      _dotPaths(Core::WindowPresentation::ReadPaths(settings, "pageDots")),
      _snapDuration(settings.GetFloat("snapDuration", 0.35f)),
      _snapEase(Core::ParseEaseName(settings.GetString("snapEase", "OutCubic")).value_or(platform::tween::Ease::OutCubic)) {}

void ScrollableHowToPages::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    _mainPage = FindComponentAt<StickerHowToMainPageView>(node(), _mainPagePath);
    // An empty path means the scroll view sits on this component's own node.
    _scrollRect = _scrollRectPath.empty() ? node().GetComponent<platform::ui::ScrollRect>()
                                          : FindComponentAt<platform::ui::ScrollRect>(node(), _scrollRectPath);
    for (const std::string& path : _pagePaths)
        if (auto* page = FindComponentAt<platform::ui::RectTransform>(node(), path)) _pages.emplace_back(page);
    // A dot that is not found keeps an empty slot, so later dots still match their index; a page
    // that is not found is left out of the list.
    for (const std::string& path : _dotPaths) _pageDots.emplace_back(FindComponentAt<platform::ui::Toggle>(node(), path));
    if (!_scrollRect) platform::Log::Error("[ScrollableHowToPages] {}: no scroll view", node().path());
}

void ScrollableHowToPages::OnDisable() {
    // The snap tween calls back into this object, so it is stopped before the view goes inactive.
    KillSnap();
    InnerView::OnDisable();
}

void ScrollableHowToPages::Setup() {
    InnerView::Setup();
    if (auto* own = node().GetComponent<platform::ui::RectTransform>()) {
        // Each page gets this view's own width. This comes before centring, which measures the
        // pages' world corners.
        const float width = own->rect().width;
        for (const auto& page : _pages)
            if (platform::ui::RectTransform* rect = page.get()) rect->SetSizeWithCurrentAnchors(platform::ui::RectTransform::Axis::Horizontal, width);
    }
    if (platform::ui::ScrollRect* scroll = _scrollRect.get()) {
        // With inertia off and movement clamped, the content does not coast after a release and
        // compete with the snap.
        scroll->inertia = false;
        scroll->movementType = platform::ui::ScrollRect::MovementType::Clamped;
    }
    // The index is reset first, so centring on 0 sees no change of page and raises no slide
    // events.
    _currentIndex = 0;
    CenterOnIndex(0, true);
    UpdateDots();
    if (StickerHowToMainPageView* main = _mainPage.get()) main->Setup();
}

task::Task<void> ScrollableHowToPages::AnimateMainPage() {
    platform::scene::Ref<StickerHowToMainPageView> main = _mainPage;
    // Without a main page the task finishes at once.
    if (!main) co_return;
    co_await main->RunAppearAnimations();
}

// Reports the way the content moves, not the way the index goes: from page 0 to 1 gives (-1, 0).
// Equal indices raise nothing, so snapping back to the same page is silent.
void ScrollableHowToPages::RaiseSlide(int from, int to, ESlidePhase phase) {
    if (from == to) return;
    const platform::Vector2 direction = from < to ? platform::Vector2{-1, 0} : platform::Vector2{1, 0};
    switch (phase) {
    case ESlidePhase::Start: _onSlideStart.OnNext(direction); return;
    case ESlidePhase::Complete: _onSlideComplete.OnNext(direction); return;
    }
    throw std::invalid_argument("ScrollableHowToPages: unknown slide phase");
}

void ScrollableHowToPages::KillSnap() {
    if (_snapTween.IsActive()) _snapTween.Kill();
    _snapTween = {};
}

void ScrollableHowToPages::CenterOnIndex(int index, bool immediate) {
    if (_pages.empty()) return;
    const int prev = _currentIndex;
    // Clamping lets callers pass one step past either end: with 3 pages, index 3 becomes 2 and the
    // last page is centred again.
    _currentIndex = std::clamp(index, 0, static_cast<int>(_pages.size()) - 1);
    RaiseSlide(prev, _currentIndex, ESlidePhase::Start);
    platform::ui::ScrollRect* scroll = _scrollRect.get();
    platform::ui::RectTransform* content = scroll ? scroll->content() : nullptr;
    platform::ui::RectTransform* viewport = scroll ? scroll->viewRect() : nullptr;
    platform::ui::RectTransform* page = _pages[_currentIndex].get();
    if (!content || !viewport || !page) {
        if (immediate) RaiseSlide(prev, _currentIndex, ESlidePhase::Complete);
        UpdateDots();
        return;
    }
    // The shift that brings the page's centre onto the viewport's, turned into the content's local
    // units. With no scaling, a viewport centre at 500 and a page centre at 1500 give -1000, so
    // content at 0 moves to -1000.
    const platform::Vector2 worldShift = WorldCentre(*viewport) - WorldCentre(*page);
    const float localShift = content->node().worldToLocalMatrix().TransformVector(worldShift).x;
    const float target = content->anchoredPosition().x + localShift;
    // The old snap and any scroll velocity are stopped first, so nothing else moves the content
    // towards another target.
    KillSnap();
    scroll->StopMovement();
    if (immediate) {
        content->setAnchoredPosition({target, content->anchoredPosition().y});
        RaiseSlide(prev, _currentIndex, ESlidePhase::Complete);
    } else {
        _snapTween = platform::tween::DOAnchorPosX(content, target, _snapDuration)
                         .SetEase(_snapEase)
                         .SetOwner(this)
                         .OnComplete([this, prev] { RaiseSlide(prev, _currentIndex, ESlidePhase::Complete); });
    }
    UpdateDots();
}

void ScrollableHowToPages::UpdateDots() {
    for (size_t i = 0; i < _pageDots.size(); ++i) {
        platform::ui::Toggle* dot = _pageDots[i].get();
        if (!dot) continue;
        const bool current = static_cast<int>(i) == _currentIndex;
        // Set without notifying, so that moving the marker does not fire the toggle's change
        // callbacks. The current dot also stops taking input.
        dot->SetIsOnWithoutNotify(current);
        dot->setInteractable(!current);
    }
}

bool ScrollableHowToPages::interactable() const { return _scrollRect && _scrollRect->enabled(); }

void ScrollableHowToPages::setInteractable(bool value) {
    if (platform::ui::ScrollRect* scroll = _scrollRect.get()) scroll->setEnabled(value);
}

platform::ui::RectTransform& ScrollableHowToPages::transform() {
    auto* rect = node().GetComponent<platform::ui::RectTransform>();
    if (!rect) throw std::logic_error("ScrollableHowToPages: the pages' node has no rect");
    return *rect;
}

void ScrollableHowToPages::OnBeginDrag(platform::ui::PointerEventData& eventData) {
    _isDragging = true;
    // Where the finger went down: the drag only begins once it has moved a little.
    _dragStartPos = eventData.pressPosition;
    // A snap still running would pull the content against the finger.
    KillSnap();
}

// Only the press and release points decide the page, so a drag that goes far and returns snaps
// back.
void ScrollableHowToPages::OnDrag(platform::ui::PointerEventData&) {}

void ScrollableHowToPages::OnEndDrag(platform::ui::PointerEventData& eventData) {
    _isDragging = false;
    if (platform::ui::ScrollRect* scroll = _scrollRect.get()) scroll->StopMovement();
    if (_pages.empty()) return;
    const float dx = eventData.position.x - _dragStartPos.x;
    // A shorter move re-centres the current page; a move of exactly the threshold already turns
    // it.
    if (std::fabs(dx) < kSwipeThreshold) {
        CenterOnIndex(_currentIndex, false);
        return;
    }
    // A swipe to the left, with negative dx, goes to the next page.
    CenterOnIndex(dx < 0 ? _currentIndex + 1 : _currentIndex - 1, false);
}

StickerHowToMainPageView::StickerHowToMainPageView(platform::scene::ComponentSettings& settings)
    : ShowDuration(settings.GetFloat("showDuration", 0.7f)),
      stepEase(Core::ParseEaseName(settings.GetString("stepEase", "OutBack")).value_or(platform::tween::Ease::OutBack)),
      _stepPaths(Core::WindowPresentation::ReadPaths(settings, "infoSteps")) {}

void StickerHowToMainPageView::Awake() {
    InnerView::Awake();
    for (const std::string& path : _stepPaths) _infoSteps.emplace_back(node().Find(path));
}

void StickerHowToMainPageView::Setup() {
    InnerView::Setup();
    // Steps start at zero scale, so Setup has to run before RunAppearAnimations for them to grow
    // into view.
    for (const auto& step : _infoSteps)
        if (platform::scene::Node* rect = step.get()) rect->setLocalScale({0, 0, 1});
}

// One linear tween from 0 to 1 acts as the clock, and each step starts its own scale tween once
// the value reaches its trigger. The task waits for the clock only: with a 0.7 s duration, a
// trigger of 0.5 fires at 0.35 s and that step grows until 0.75 s, after the task has resolved.
task::Task<void> StickerHowToMainPageView::RunAppearAnimations() {
    const int n = static_cast<int>(_infoSteps.size());
    auto started = std::make_shared<std::vector<bool>>(static_cast<size_t>(n), false);
    auto fill = std::make_shared<float>(0);
    platform::tween::Tween tween = platform::tween::To<float>(
        this, [fill] { return *fill; },
        [this, fill, started, n](float value) {
            *fill = value;
            for (int i = 0; i < n; ++i) {
                // The flag starts each step once, although the setter runs on every update. One
                // long frame may pass several triggers, and the loop then starts all of those
                // steps together.
                if ((*started)[static_cast<size_t>(i)] || value < TriggerOf(i, n)) continue;
                (*started)[static_cast<size_t>(i)] = true;
                if (platform::scene::Node* step = _infoSteps[static_cast<size_t>(i)].get())
                    platform::tween::DOScale(step, 1.0f, 0.4f).SetEase(stepEase).SetOwner(this);
            }
        },
        1.0f, ShowDuration);
    // Linear easing keeps the value equal to the share of time elapsed, which the triggers are
    // compared with.
    tween.SetEase(platform::tween::Ease::Linear);
    co_await Core::TweenExtensions::AsTask(tween, lifetimeToken());
}

} // namespace Orchardy::Scripts::Collections
