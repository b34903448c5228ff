/*
 * Drives the alpha of the image on the component's own node from its enabled state: enabling
 * starts an endless back-and-forth tween, disabling stops it and hides the image.
 */
#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeBookGlow::MiniMergeBookGlow(platform::scene::ComponentSettings& settings)
    : low(settings.GetFloat("low", 0.35f)), high(settings.GetFloat("high", 1.0f)), period(settings.GetFloat("period", 1.2f)) {}

void MiniMergeBookGlow::SetAlpha(float alpha) {
    // Without an image on the node this does nothing. Zero alpha also switches the image off.
    if (auto* image = node().GetComponent<platform::ui::Image>()) {
        platform::Color color = image->color();
        color.a = alpha;
        image->setColor(color);
        image->setEnabled(alpha > 0);
    }
}

void MiniMergeBookGlow::OnEnable() {
    _breath.Kill();
    SetAlpha(low);
    auto* image = node().GetComponent<platform::ui::Image>();
    // With a period of zero or less the glow stays steady at the low alpha.
    if (!image || period <= 0) return;
    _breath = platform::tween::To<float>(
                  this, [image] { return image->color().a; },
                  [image](float a) {
                      platform::Color color = image->color();
                      color.a = a;
                      image->setColor(color);
                  },
                  high, period / 2)
                  .SetEase(platform::tween::Ease::InOutSine)
                  .SetLoops(-1, platform::tween::LoopType::Yoyo)
                  .SetLink(&node());
}

void MiniMergeBookGlow::OnDisable() {
    _breath.Kill();
    SetAlpha(0);
}

void MiniMergeBookGlow::OnDestroy() { _breath.Kill(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
