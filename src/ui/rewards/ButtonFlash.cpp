/*
 * Builds a button's press flash as one sequence with two independent tracks, the button's scale
 * and the glow's alpha. Play calls Reset first, so a repeated press starts again from scale one
 * and a transparent glow. Either target may be null, and its track is then left out.
 */
#include "ui/rewards/ButtonFlash.h"

#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Graphic.h"

namespace Orchardy::Scripts::UI {

using platform::tween::Ease;

void ButtonFlash::Reset(platform::scene::Node* button, platform::ui::Graphic* glow) {
    if (button) button->setLocalScale(platform::Vector3::One());
    if (!glow) return;
    platform::Color color = glow->color();
    color.a = 0;
    glow->setColor(color);
}

platform::tween::Sequence ButtonFlash::Play(platform::scene::Node* button, platform::ui::Graphic* glow,
                                            platform::scene::Node* link) {
    Reset(button, glow);
    // A glow alone cannot own the sequence: with neither link nor button the result is empty,
    // though the glow has already been made transparent.
    platform::scene::Node* owner = link ? link : button;
    if (!owner) {
        platform::Log::Error("[ButtonFlash] nothing to flash: no button and no link");
        return {};
    }
    // The glow starts so that it peaks as the pop does, then holds a moment before fading.
    constexpr float flashStart = _POP_DURATION - _FLASH_IN_DURATION;
    // In numbers, the glow rises from 0.035 s to 0.135 s, holds until 0.235 s and is gone at 0.565
    // s, while the scale has settled by 0.385 s.
    constexpr float fadeStart = flashStart + _FLASH_IN_DURATION + _FLASH_HOLD;
    platform::tween::Sequence flash = platform::tween::Sequence::Create(Core::TweensOf(*owner));
    if (button) {
        flash.Insert(0, platform::tween::DOScale(button, _POP_SCALE, _POP_DURATION).SetEase(Ease::OutCubic));
        flash.Insert(_POP_DURATION, platform::tween::DOScale(button, 1.0f, _SETTLE_DURATION)
                                        .SetEase(Ease::OutBack, _SETTLE_OVERSHOOT));
    }
    if (glow) {
        flash.Insert(flashStart, platform::tween::DOFade(glow, _FLASH_ALPHA, _FLASH_IN_DURATION).SetEase(Ease::OutCubic));
        flash.Insert(fadeStart, platform::tween::DOFade(glow, 0, _FLASH_OUT_DURATION).SetEase(Ease::OutSine));
    }
    if (link) flash.SetLink(link);
    return flash;
}

} // namespace Orchardy::Scripts::UI
