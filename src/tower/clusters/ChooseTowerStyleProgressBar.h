#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

namespace platform::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Tower {

// The bar that fills just above the finger while the player holds a
// cluster; the style choice opens once it is full.
class ChooseTowerStyleProgressBar : public Core::InnerView<> {
public:
    // Set in the scene. The bar's rect is anchored at the canvas's bottom-left.
    platform::ui::Image* _barImage = nullptr;
    platform::ui::RectTransform* _rectTransform = nullptr;
    platform::ui::CanvasGroup* _canvasGroup = nullptr;
    platform::ui::Canvas* _canvas = nullptr;
    float _progressTime = 1;
    // Above the finger, in viewport units.
    float _positionOffsetY = 0.1f;

    void Setup() override;
    // Ends when the bar is full; ends canceled when StopProgress stops it first.
    task::Task<void> RunProgress(platform::Vector2 screenPosition);
    void StopProgress();

    bool isRunning() const { return _fillTween.IsActive(); }

private:
    void ResetProgress();
    platform::Vector2 ToViewport(platform::Vector2 screenPosition) const;

    platform::tween::Tween _fillTween;
};

} // namespace Orchardy::Scripts::Tower
