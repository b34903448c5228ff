/*
 * Moves a fill bar to a screen point, shows it and tweens its fill up to full, then empties and
 * hides it. RunProgress and StopProgress share one tween, and both a finished run and a stopped
 * one go through ResetProgress.
 */
#include "tower/clusters/ChooseTowerStyleProgressBar.h"

#include "platform/render/OrthographicCamera.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Tower {

using platform::Vector2;

void ChooseTowerStyleProgressBar::Setup() {
    InnerView::Setup();
    ResetProgress();
}

void ChooseTowerStyleProgressBar::ResetProgress() {
    if (_barImage) _barImage->setFillAmount(0);
    if (_canvasGroup) _canvasGroup->alpha = 0;
}

// An overlay canvas has no camera: its viewport is the screen.
Vector2 ChooseTowerStyleProgressBar::ToViewport(Vector2 screenPosition) const {
    if (_canvas && _canvas->worldCamera()) return _canvas->worldCamera()->ScreenToViewportPoint(screenPosition);
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current(node().world());
    // Without a UI system the screen counts as 1 by 1, so the position passes through undivided; a
    // zero width or height gives 0 instead of a division by zero.
    const Vector2 screen = ui ? ui->screenSize() : Vector2{1, 1};
    return {screen.x > 0 ? screenPosition.x / screen.x : 0, screen.y > 0 ? screenPosition.y / screen.y : 0};
}

task::Task<void> ChooseTowerStyleProgressBar::RunProgress(Vector2 screenPosition) {
    _fillTween.Kill();
    const Vector2 viewport = ToViewport(screenPosition);
    const auto* canvasRect = _canvas ? _canvas->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    const Vector2 canvasSize = canvasRect ? canvasRect->rect().size() : Vector2{0, 0};
    // The viewport position is scaled to canvas units: on a 1000 by 2000 canvas, viewport (0.5,
    // 0.3) with an offset of 0.1 puts the bar at (500, 800).
    if (_rectTransform)
        _rectTransform->setAnchoredPosition({canvasSize.x * viewport.x, canvasSize.y * (viewport.y + _positionOffsetY)});
    if (_canvasGroup) _canvasGroup->alpha = 1;
    // The tween starts from the fill the bar has at that moment, which is 0 after a reset.
    _fillTween = platform::tween::To<float>(
                     this, [this] { return _barImage ? _barImage->fillAmount() : 0.0f; },
                     [this](float f) {
                         if (_barImage) _barImage->setFillAmount(f);
                     },
                     1.0f, _progressTime)
                     .OnComplete([this] { ResetProgress(); });
    co_await platform::tween::AsTask(_fillTween);
}

void ChooseTowerStyleProgressBar::StopProgress() {
    _fillTween.Kill();
    ResetProgress();
}

} // namespace Orchardy::Scripts::Tower
