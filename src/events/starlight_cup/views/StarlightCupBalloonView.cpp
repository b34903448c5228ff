/*
 * Draws one racer's balloon and runs its idle bobbing. Construct supplies a source of balloon
 * pictures, Awake finds the image and the boost effect, and Setup looks up the id, sets the sprite
 * and starts the float. The bobbing moves the image's own anchored position, for which (0, 0) is
 * the resting place.
 */
#include "events/starlight_cup/views/StarlightCupBalloonView.h"

#include "data/static_data/IStaticDataService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Events::StarlightCup {

using platform::scene::FindComponentAt;

StarlightCupBalloonView::StarlightCupBalloonView(platform::scene::ComponentSettings& settings)
    : _balloonImagePath(settings.GetString("balloonImage", "")), _boostPsPath(settings.GetString("boostPs", "")) {}

void StarlightCupBalloonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the tables (no resources folder).
    if (!_balloons) Construct(BalloonsOf(resolver.TryResolve<Data::IStaticDataService>()));
}

void StarlightCupBalloonView::Awake() {
    InnerView::Awake();
    _balloonImage = FindComponentAt<platform::ui::Image>(node(), _balloonImagePath);
    _boostPs = FindComponentAt<platform::particles::ParticleSystem>(node(), _boostPsPath);
}

void StarlightCupBalloonView::Setup(const std::string& balloonId) {
    InnerView::Setup(balloonId);
    // The source is asked again at each Setup, so no map is kept between calls. A missing source
    // or a null map counts as an unknown id and is reported in the same way.
    const auto* balloons = _balloons ? _balloons() : nullptr;
    const std::string* spriteName = nullptr;
    if (balloons)
        if (const auto it = balloons->find(balloonId); it != balloons->end()) spriteName = &it->second;
    const bool known = spriteName != nullptr;
    if (!known)
        // A round saved with a balloon the config has since dropped still races; only its picture is gone.
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StarlightCup] balloon '{}' is not in the cup's config: drawn without a picture", balloonId));
    if (auto* image = _balloonImage.get()) {
        const auto* sprite = known ? FindUiSprite(node(), *spriteName) : nullptr;
        image->setSprite(sprite);
        // Switched off for an unknown id and also for a known one whose sprite is not found.
        image->setEnabled(sprite != nullptr);
    }
    StartFloating();
}

void StarlightCupBalloonView::StartFloating() {
    // The tween takes its start from the current position, so the image must be back at rest
    // first. Restarted at a height of 10, it would otherwise bob between 10 and 35 instead of 0
    // and 25.
    StopFloating();
    auto* image = _balloonImage.get();
    auto* rect = image ? image->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) return;
    const float rest = rect->anchoredPosition().y;
    // FLOAT_DURATION covers one way only; the endless yoyo plays it back again, so a full bob
    // takes 2.6. The lambdas hold rect as a raw pointer, so the tween must not outlive the image.
    _floatingTween = platform::tween::To(
                         this, [rect] { return rect->anchoredPosition().y; },
                         [rect](float y) { rect->setAnchoredPosition({rect->anchoredPosition().x, y}); }, rest + FLOAT_HEIGHT,
                         FLOAT_DURATION)
                         .SetEase(platform::tween::Ease::InOutSine)
                         .SetLoops(-1, platform::tween::LoopType::Yoyo);
}

void StarlightCupBalloonView::StopFloating() {
    if (_floatingTween.IsActive()) _floatingTween.Kill(false);
    _floatingTween = {};
    // Wherever the tween stopped, the image returns to (0, 0), x included.
    auto* image = _balloonImage.get();
    if (auto* rect = image ? image->node().GetComponent<platform::ui::RectTransform>() : nullptr) rect->setAnchoredPosition({0, 0});
}

void StarlightCupBalloonView::PlayBoostFx() {
    if (auto* ps = _boostPs.get()) ps->Play();
}

void StarlightCupBalloonView::StopBoostFx() {
    if (auto* ps = _boostPs.get()) ps->Stop();
}

} // namespace Orchardy::Scripts::Events::StarlightCup
