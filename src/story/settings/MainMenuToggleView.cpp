/*
 * Shows a bool property as a sliding switch and flips it on a click. Awake looks up the parts,
 * Setup puts them straight into the property's state, and HandleClick writes the new value and
 * animates the parts towards it. The view does not subscribe to the property, so a change made
 * elsewhere shows only after another Setup. The image and indicator parts may be missing and are
 * then skipped.
 */
#include "story/settings/MainMenuToggleView.h"

#include "core/extensions/utils/ReactiveUtils.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Story::Settings {

MainMenuToggleView::MainMenuToggleView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("toggleButton", "")),
      _fillPath(settings.GetString("toggleFillImage", "")),
      _backgroundPath(settings.GetString("toggleBackground", "")),
      _indicatorPath(settings.GetString("toggleIndicator", "")),
      _iconPath(settings.GetString("iconImage", "")),
      _iconSpriteEnabled(settings.GetString("iconSpriteEnabled", "")),
      _iconSpriteDisabled(settings.GetString("iconSpriteDisabled", "")) {}

void MainMenuToggleView::Awake() {
    InnerView::Awake();
    using platform::scene::FindComponentAt;
    // Only the button falls back to the node's own component when its path is empty; the other
    // parts are looked up by path in any case.
    _toggleButton = _buttonPath.empty() ? node().GetComponent<platform::ui::Button>()
                                        : FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    _toggleFillImage = FindComponentAt<platform::ui::Image>(node(), _fillPath);
    _toggleBackgroundRt = FindComponentAt<platform::ui::RectTransform>(node(), _backgroundPath);
    _toggleIndicatorRt = FindComponentAt<platform::ui::RectTransform>(node(), _indicatorPath);
    _iconImage = FindComponentAt<platform::ui::Image>(node(), _iconPath);
}

void MainMenuToggleView::Setup(rx::ReactiveProperty<bool>& value) {
    InnerView::Setup();
    // The view keeps the address, so the property must stay alive as long as clicks can arrive.
    _toggleRx = &value;
    const bool on = value.Value();
    ShowIcon(on);
    // Fill and indicator are set directly, without a tween, so the switch appears already in its
    // state.
    if (_toggleFillImage) _toggleFillImage->setFillAmount(on ? 1.0f : 0.0f);
    if (_toggleIndicatorRt) _toggleIndicatorRt->setAnchoredPosition({IndicatorX(on), 0});
    if (!_toggleButton) {
        platform::Log::Error("[MainMenuToggleView] {}: no toggle button", node().path());
        return;
    }
    Core::Utils::ReactiveUtils::BindClick(*_toggleButton, [this] { HandleClick(); }).AddTo(collector());
}

// A second click before the slide ends starts from wherever the first left
// the indicator, so quick clicks never leave it half-way.
void MainMenuToggleView::HandleClick() {
    if (!_toggleRx) return;
    PlaySound("ClickClip");
    // Both running tweens stop first; otherwise an old and a new one would write the same position
    // or fill with opposite targets.
    _indicatorTweener.Kill();
    _fillTweener.Kill();
    // The new state comes from the property, not from where the indicator stands, so two quick
    // clicks turn on into off and back into on even in mid-slide.
    const bool on = !_toggleRx->Value();
    // The setting changes at once; the slide that follows is for show and nothing waits for it.
    _toggleRx->SetValue(on);
    ShowIcon(on);
    if (_toggleIndicatorRt)
        _indicatorTweener = platform::tween::DOAnchorPosX(_toggleIndicatorRt, IndicatorX(on), kSlideSeconds).SetLink(&node());
    // The tween's lambdas hold the image by raw pointer, so the tween must not outlast it; the
    // link to the node ties the two together.
    if (platform::ui::Image* fill = _toggleFillImage)
        _fillTweener = platform::tween::To<float>(
                           this, [fill] { return fill->fillAmount(); }, [fill](float f) { fill->setFillAmount(f); },
                           on ? 1.0f : 0.0f, kSlideSeconds)
                           .SetLink(&node());
}

void MainMenuToggleView::ShowIcon(bool on) {
    if (!_iconImage) return;
    const std::string& name = on ? _iconSpriteEnabled : _iconSpriteDisabled;
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    const platform::render::ISpriteSource* sprites = ui ? ui->sprites() : nullptr;
    const platform::render::Sprite* sprite = sprites && !name.empty() ? sprites->FindSprite(name) : nullptr;
    // An empty name means no icon for this state and passes silently. A name that finds no sprite,
    // also for want of a UI system, is logged, and in both cases the previous sprite stays.
    if (!sprite && !name.empty()) platform::Log::Warning("[MainMenuToggleView] no sprite \"{}\"", name);
    if (sprite) _iconImage->setSprite(sprite);
}

// Half the background's width to either side of the centre: a width of 120 gives 60 for on and -60
// for off. The width is read on each call, so a resized background counts from the next click.
// Without a background both states give 0 and the indicator does not move sideways.
float MainMenuToggleView::IndicatorX(bool on) const {
    const float half = _toggleBackgroundRt ? _toggleBackgroundRt->rect().width / 2 : 0;
    return on ? half : -half;
}

} // namespace Orchardy::Scripts::Story::Settings
