/*
 * Slides a currency bar in and out around reward collections. Awake finds the parts, and Setup
 * then records the shown position and hides the bar, so it has to run before the first collection.
 * Collector events pass through a counter of open collections, and only a change between none and
 * some starts a slide. The slides share one tween handle, so a new slide replaces the running one.
 */
#include "ui/hud/AutoShowCurrencyBarView.h"

#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"

#include "core/extensions/TweenExtensions.h"

#include "ui/hud/HudViewLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::UI {

namespace {

template <class T>
T* ViewAt(platform::scene::Node& root, const std::string& path, const char* what) {
    return Hud::ViewAt<T>(root, path, what, "AutoShowCurrencyBarView");
}

// A slide killed by the next one is over for whoever waited on it.
task::Task<void> AwaitSlide(platform::tween::Tween slide) {
    // Only the cancellation is swallowed; other exceptions still reach the waiting caller.
    try {
        auto sliding = Core::TweenExtensions::AsTask(slide);
        co_await sliding;
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

// Only reads the settings; the paths are resolved in Awake.
AutoShowCurrencyBarView::AutoShowCurrencyBarView(platform::scene::ComponentSettings& settings)
    : _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _coinPath(settings.GetString("coinView", "")),
      _gemPath(settings.GetString("gemView", "")),
      _energyPath(settings.GetString("energyView", "")),
      _slideDuration(settings.GetFloat("slideDuration", 0.35f)),
      _hideDelay(settings.GetFloat("hideDelay", 0.4f)) {}

void AutoShowCurrencyBarView::Awake() {
    platform::scene::Node& root = node();
    // A missing group or RectTransform is logged and not fatal, so the methods below test for null
    // before they use either.
    platform::scene::Node* groupNode = _canvasGroupPath.empty() ? &root : root.Find(_canvasGroupPath);
    _canvasGroup = groupNode ? groupNode->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!_canvasGroup)
        platform::Log::Error("[AutoShowCurrencyBarView] {}: no CanvasGroup at \"{}\"", root.path(), _canvasGroupPath);
    if (!rect()) platform::Log::Error("[AutoShowCurrencyBarView] {}: the bar has no RectTransform", root.path());
    _coinView = ViewAt<CurrencyCoinView>(root, _coinPath, "CurrencyCoinView");
    _gemView = ViewAt<CurrencyGemView>(root, _gemPath, "CurrencyGemView");
    _energyView = ViewAt<CurrencyEnergyView>(root, _energyPath, "CurrencyEnergyView");
}

platform::ui::RectTransform* AutoShowCurrencyBarView::rect() const {
    return node().GetComponent<platform::ui::RectTransform>();
}

platform::Vector2 AutoShowCurrencyBarView::hiddenPosition() const {
    const platform::ui::RectTransform* bar = rect();
    // With the bar shown at y = -20 and 100 high, the hidden y is 80. Without a RectTransform the
    // height counts as 0.
    return {_shownPosition.x, _shownPosition.y + (bar ? bar->rect().height : 0.0f)};
}

void AutoShowCurrencyBarView::Setup() {
    InnerView::Setup();
    if (CurrencyCoinView* coins = _coinView.get()) coins->Setup();
    if (CurrencyGemView* gems = _gemView.get()) gems->Setup();
    if (CurrencyEnergyView* energy = _energyView.get()) energy->Setup();
    platform::ui::RectTransform* bar = rect();
    // Captured once only: this method leaves the bar at its hidden position, and a second capture
    // would take that for the shown one.
    if (bar && !_isShownPositionCaptured) {
        _shownPosition = bar->anchoredPosition();
        _isShownPositionCaptured = true;
    }
    _collects.Reset();
    // Killed before the bar is placed, or a running slide would go on moving it.
    _slide.Kill(false);
    if (bar) bar->setAnchoredPosition(hiddenPosition());
    SetAlpha(0);
}

task::Task<void> AutoShowCurrencyBarView::ShowForCollect() {
    // With two overlapping collections the counter goes 0, 1, 2, 1, 0: the first start slides the
    // bar in, the second start and the first end do nothing, and the last end slides it out.
    if (!_collects.Begin()) return task::CompletedTask();
    return Slide(_shownPosition, 1, platform::tween::Ease::OutBack, 0);
}

task::Task<void> AutoShowCurrencyBarView::HideAfterCollect() {
    if (!_collects.End()) return task::CompletedTask();
    // A collection that begins during the delay starts its own slide, which kills this one before
    // the bar is gone.
    return Slide(hiddenPosition(), 0, platform::tween::Ease::InBack, _hideDelay);
}

// Which collector calls does not matter; only the number of open collections does.
task::Task<void> AutoShowCurrencyBarView::OnCollectorAppear(Rewards::IRewardCollector&) { return ShowForCollect(); }

task::Task<void> AutoShowCurrencyBarView::OnCollectorDisappear(Rewards::IRewardCollector&) {
    return HideAfterCollect();
}

task::Task<void> AutoShowCurrencyBarView::Slide(platform::Vector2 target, float alpha, platform::tween::Ease ease,
                                                float delay) {
    _slide.Kill(false);
    platform::ui::RectTransform* bar = rect();
    platform::ui::CanvasGroup* group = _canvasGroup.get();
    if (!bar || !group) {
        // Nothing can be animated without both parts, so the end state is set at once and the
        // delay is skipped.
        SetAlpha(alpha);
        return task::CompletedTask();
    }
    platform::tween::Sequence slide = platform::tween::Sequence::Create();
    // Move and fade run together after the delay. With the default settings hiding takes 0.4 +
    // 0.35 = 0.75 s, and showing, which has no delay, 0.35 s. The ease is set on the move alone.
    slide.AppendInterval(delay)
        .Append(platform::tween::DOAnchorPos(bar, target, _slideDuration).SetEase(ease))
        .Join(platform::tween::DOFade(group, alpha, _slideDuration));
    slide.OnComplete([this] {
        // The fade is given only an alpha target, so the final value goes through SetAlpha to
        // bring the input flags in line with it.
        if (platform::ui::CanvasGroup* faded = _canvasGroup.get()) SetAlpha(faded->alpha);
    });
    // Ties the slide to the bar's node, which matters because the completion callback uses this
    // component.
    slide.SetLink(&node());
    _slide = slide;
    return AwaitSlide(_slide);
}

void AutoShowCurrencyBarView::SetAlpha(float alpha) {
    platform::ui::CanvasGroup* group = _canvasGroup.get();
    if (!group) return;
    group->alpha = alpha;
    group->interactable = alpha > 0;
    group->blocksRaycasts = alpha > 0;
}

} // namespace Orchardy::Scripts::UI
