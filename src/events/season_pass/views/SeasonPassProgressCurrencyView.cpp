/*
 * Looks up an anchor node and an optional particle effect in Awake, then answers a landing icon
 * with a scale punch of the anchor and a play of the effect. The running punch itself is the gate:
 * until it ends, further landings only raise the counter.
 */
#include "events/season_pass/views/SeasonPassProgressCurrencyView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::Events::SeasonPass {

SeasonPassProgressCurrencyView::SeasonPassProgressCurrencyView(platform::scene::ComponentSettings& s)
    : _anchorPath(s.GetString("animationAnchor", "")), _vfxPath(s.GetString("onCollectVfx", "")) {}

void SeasonPassProgressCurrencyView::Awake() {
    InnerView::Awake();
    _animationAnchor = _anchorPath.empty() ? nullptr : node().Find(_anchorPath);
    if (platform::scene::Node* vfx = _vfxPath.empty() ? nullptr : node().Find(_vfxPath))
        _onCollectVfx = vfx->GetComponent<platform::particles::ParticleSystem>();
}

platform::scene::Node* SeasonPassProgressCurrencyView::animationAnchor() const {
    return _animationAnchor ? _animationAnchor : const_cast<platform::scene::Node*>(&node());
}

void SeasonPassProgressCurrencyView::PlayOnCollectAnimation() {
    // Counted before the early return, so landings at 0, 0.1 and 0.25 s give a count of 3 but,
    // with a 0.2 s punch, only two punches.
    ++_landings;
    platform::scene::Node* anchor = animationAnchor();
    if (!anchor || _punch.IsActive()) return;
    if (_onCollectVfx) _onCollectVfx->Play();
    _punch = platform::tween::DOPunchScale(anchor, {kPunchScale, kPunchScale, kPunchScale}, kPunchDuration, 1, 1).SetOwner(this);
}

} // namespace Orchardy::Scripts::Events::SeasonPass
