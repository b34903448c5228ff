#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/tween/Tween.h"

namespace platform::ui {
class CanvasGroup;
class Graphic;
class RectMask2D;
class RectTransform;
} // namespace platform::ui

namespace platform::tween {

// Shortcuts for UI components. Each records the component as the tween's
// target (for KillTweensOf) and ends quietly (OnKill only) once the
// component or its node is destroyed. A null component gives an empty
// handle and a logged error.

Tween DOAnchorPos(ui::RectTransform* rect, Vector2 end, float seconds);
Tween DOAnchorPosX(ui::RectTransform* rect, float x, float seconds);
Tween DOAnchorPosY(ui::RectTransform* rect, float y, float seconds);
Tween DOAnchorMax(ui::RectTransform* rect, Vector2 end, float seconds);
Tween DOSizeDelta(ui::RectTransform* rect, Vector2 end, float seconds);
// A jump of the anchored position to `end`: `jumps` arcs `power` canvas units high (see Jump).
Tween DOJumpAnchorPos(ui::RectTransform* rect, Vector2 end, float power, int jumps, float seconds);

// A mask's insets (RectMask2D::padding: left, bottom, right, top).
Tween DOPadding(ui::RectMask2D* mask, Vector4 end, float seconds);

Tween DOFade(ui::CanvasGroup* group, float alpha, float seconds);
// Images, labels and every other graphic: alpha of the colour, or the whole colour.
Tween DOFade(ui::Graphic* graphic, float alpha, float seconds);
Tween DOColor(ui::Graphic* graphic, Color end, float seconds);

} // namespace platform::tween
