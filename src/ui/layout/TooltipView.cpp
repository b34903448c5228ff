/*
 * Drives a tooltip through its life: Setup fills and places the bubble while it is invisible,
 * PlayShow grows it, and a press on the click-through layer or a call to PlayHide shrinks it
 * again. All scaling goes through the one tween in _tween, which is killed before the next starts,
 * so growing and shrinking never compete for the same node. Setup has to come before PlayShow,
 * since it supplies the text, the position and the subscriptions that close the view.
 */
#include "ui/layout/TooltipView.h"

#include "core/extensions/EaseName.h"
#include "ui/layout/RectTransformUtils.h"
#include "ui/layout/UiPassThroughClick.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::Core {

namespace {

// A missing key quietly gives the fallback; an unknown name gives it too, but is also recorded as
// a problem in the settings.
platform::tween::Ease ReadEase(platform::scene::ComponentSettings& settings, const char* key,
                               platform::tween::Ease fallback) {
    if (!settings.Has(key)) return fallback;
    const auto ease = ParseEaseName(settings.GetString(key, ""));
    if (!ease) settings.AddProblem(key, "not a known ease name");
    return ease.value_or(fallback);
}

template <typename T>
T* FindComponent(const platform::scene::Node& root, const std::string& path, const char* what) {
    // An empty path counts as not found and is never looked up. The result may be null, so users
    // of the three references check them first.
    platform::scene::Node* node = path.empty() ? nullptr : root.Find(path);
    T* component = node ? node->GetComponent<T>() : nullptr;
    if (!component) platform::Log::Error("[TooltipView] {}: no {} at \"{}\"", root.path(), what, path);
    return component;
}

} // namespace

TooltipView::TooltipView(platform::scene::ComponentSettings& settings)
    : _textPath(settings.GetString("text", "")),
      _tooltipPath(settings.GetString("tooltip", "")),
      _passThroughClickPath(settings.GetString("passThroughClick", "")),
      _showDuration(settings.GetFloat("showDuration", 0.25f)),
      _showEase(ReadEase(settings, "showEase", platform::tween::Ease::OutCirc)),
      _hideDuration(settings.GetFloat("hideDuration", 0.25f)),
      _hideEase(ReadEase(settings, "hideEase", platform::tween::Ease::InCirc)) {}

void TooltipView::Awake() {
    InnerView<TooltipViewData>::Awake();
    _text = FindComponent<platform::ui::Text>(node(), _textPath, "text");
    _tooltip = FindComponent<platform::ui::CanvasGroup>(node(), _tooltipPath, "bubble with a canvas group");
    _passThroughClick = FindComponent<UiPassThroughClick>(node(), _passThroughClickPath, "click-through layer");
}

void TooltipView::Setup(const TooltipViewData& data) {
    InnerView<TooltipViewData>::Setup(data);
    if (platform::ui::CanvasGroup* bubble = _tooltip.get()) {
        // Alpha keeps the bubble unseen while it stands at full size for placing; PlayShow sets it
        // back to 1.
        bubble->alpha = 0;
        // Placed at full size: a bubble shrunk by an earlier hide would be
        // placed by its pivot alone and overlap the target.
        bubble->node().setLocalScale({1, 1, 1});
        auto* bubbleRect = bubble->node().GetComponent<platform::ui::RectTransform>();
        if (bubbleRect && data.target)
            RectTransformUtils::AlignTo(*bubbleRect, *data.target, RectTransformAlignment::TopCenter);
        bubble->node().setLocalScale({0, 0, 0});
    }
    if (platform::ui::Text* text = _text.get()) text->setText(data.text);
    // Without the layer no tap closes the tooltip, and hiding it is left to the caller.
    UiPassThroughClick* layer = _passThroughClick.get();
    if (!layer) return;
    // The layer records what was pressed before it raises this event, so the answer belongs to the
    // current press.
    collector().Add(layer->onPointerDown().Subscribe(
        [this, layer](const platform::ui::PointerEventData&) { OnPressed(layer->hasPressedObject()); }));
    // Raised only when the click had something behind to go to; a press on nothing is finished by
    // OnPressed instead.
    collector().Add(layer->onPointerClick().Subscribe([this](const platform::ui::PointerEventData&) { Hide(); }));
}

// A press that went to something behind keeps the view up until its click
// arrives, so the click still finds its way there.
void TooltipView::OnPressed(bool pressedSomethingBehind) {
    platform::tween::Tween shrinking = PlayHideAnimation();
    if (pressedSomethingBehind) return;
    // Owned: a view destroyed while it shrinks is never called back.
    shrinking.SetOwner(this).OnComplete([this] { Hide(); });
}

platform::tween::Tween TooltipView::PlayShow() {
    Show();
    // A shrink still running would pull the scale back towards zero.
    _tween.Kill();
    platform::ui::CanvasGroup* bubble = _tooltip.get();
    if (!bubble) return {};
    bubble->node().setLocalScale({0, 0, 0});
    bubble->alpha = 1;
    _tween = platform::tween::DOScale(&bubble->node(), platform::Vector3{1, 1, 1}, _showDuration).SetEase(_showEase);
    return _tween;
}

platform::tween::Tween TooltipView::PlayHide() {
    platform::tween::Tween shrinking = Shrink();
    // With no bubble there is no tween to wait for, so the view is hidden at once.
    if (shrinking.IsActive())
        shrinking.SetOwner(this).OnComplete([this] { Hide(); });
    else
        Hide();
    return shrinking;
}

// The caller has to hide the view afterwards.
platform::tween::Tween TooltipView::PlayHideAnimation() { return Shrink(); }

platform::tween::Tween TooltipView::Shrink() {
    _tween.Kill();
    platform::ui::CanvasGroup* bubble = _tooltip.get();
    if (!bubble) return {};
    // Starts from the current scale: a bubble caught half grown shrinks from there, still over the
    // whole _hideDuration.
    _tween = platform::tween::DOScale(&bubble->node(), platform::Vector3{0, 0, 0}, _hideDuration).SetEase(_hideEase);
    return _tween;
}

} // namespace Orchardy::Scripts::Core
