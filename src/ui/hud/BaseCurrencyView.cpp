/*
 * Finds a counter's optional parts in Awake and plays the landing feedback on them. Parts that are
 * absent stay null and are skipped, so a counter can do without a text or an effect.
 */
#include "ui/hud/BaseCurrencyView.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::UI {

namespace {

platform::scene::Node* FindBelow(platform::scene::Node& root, const std::string& path) {
    // An empty path means the part is not configured, so it yields null and is not searched for.
    return path.empty() ? nullptr : root.Find(path);
}

} // namespace

BaseCurrencyView::BaseCurrencyView(platform::scene::ComponentSettings& settings)
    : _valueTextPath(settings.GetString("currencyValueText", "")),
      _anchorPath(settings.GetString("animationAnchor", "")),
      _vfxPath(settings.GetString("onCollectVfx", "")) {}

void BaseCurrencyView::Awake() {
    if (auto* textNode = FindBelow(node(), _valueTextPath))
        _currencyValueText = textNode->GetComponent<platform::ui::Text>();
    platform::scene::Node* anchor = FindBelow(node(), _anchorPath);
    // Falls back to the counter's own node also when a configured path finds nothing, so flying
    // rewards have a target after Awake.
    _animationAnchor = anchor ? anchor : &node();
    if (auto* vfxNode = FindBelow(node(), _vfxPath))
        _onCollectVfx = vfxNode->GetComponent<platform::particles::ParticleSystem>();
}

void BaseCurrencyView::ShowAmount(int amount) {
    if (_currencyValueText) _currencyValueText->setText(std::to_string(amount));
}

void BaseCurrencyView::PlayOnCollectAnimation() {
    if (_punchTween.IsActive()) return;
    if (_onCollectVfx) _onCollectVfx->Play();
    // Without a text no punch ever starts, so the check above does not hold back the effect and it
    // plays on every call.
    if (!_currencyValueText) return;
    _punchTween = platform::tween::DOPunchScale(&_currencyValueText->node(), {0.5f, 0.5f, 0.5f}, 0.2f, 1, 1);
}

} // namespace Orchardy::Scripts::UI
