/*
 * Shows a how-to panel that pops in, brings up its hints one after another and shrinks away when
 * closed. The constructor only stores node paths; Awake turns them into references, and Setup
 * wires the close button and leaves the node inactive. Reveal therefore relies on Awake having
 * filled the wrapper and hints. Closing ends with the node inactive again, ready for another
 * Reveal.
 */
#include "quests/weekly_goals/views/WeeklyGoalsWindowHowToView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

namespace tw = platform::tween;

WeeklyGoalsWindowHowToView::WeeklyGoalsWindowHowToView(platform::scene::ComponentSettings& s)
    : _wrapperPath(s.GetString("wrapper", "")), _closeButtonPath(s.GetString("closeButton", "")) {
    // A non-string entry is kept as an empty path, which Awake maps to null, so hint positions
    // match the settings array.
    if (const nlohmann::json* raw = s.GetRaw("hints"); raw && raw->is_array())
        for (const auto& entry : *raw) _hintPaths.push_back(entry.is_string() ? entry.get<std::string>() : "");
}

void WeeklyGoalsWindowHowToView::Awake() {
    InnerView::Awake();
    _wrapper = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _wrapperPath);
    _closeButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _closeButtonPath);
    _hints.clear();
    for (const auto& path : _hintPaths) _hints.push_back(path.empty() ? nullptr : node().Find(path));
}

void WeeklyGoalsWindowHowToView::Setup() {
    InnerView::Setup();
    if (_closeButton)
        _closeButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("CloseClickClip");
                HideAnimated();
            })
            .AddTo(collector());
    node().SetActive(false);
}

void WeeklyGoalsWindowHowToView::Reveal() {
    node().SetActive(true);
    platform::ui::CanvasGroup* wrapper = _wrapper.get();
    // Without a wrapper the panel simply appears, and the hints keep their current scale.
    if (!wrapper) return;
    if (tw::TweenManager* tweens = tw::TweenManager::For()) tweens->KillTweensOf(wrapper, false);
    wrapper->alpha = 0;
    wrapper->node().setLocalScale({0.85f, 0.85f, 1});
    tw::DOFade(wrapper, 1.f, kDuration);
    tw::DOScale(&wrapper->node(), 1.f, kDuration).SetEase(tw::Ease::OutBack);
    // The first hint waits for the wrapper's tweens to end. Null hints use up no delay: for A,
    // null, B, A starts after one kDuration and B after two.
    float delay = kDuration;
    for (platform::scene::Node* hint : _hints) {
        if (!hint) continue;
        hint->setLocalScale({0.92f, 0.92f, 1});
        tw::DOScale(hint, 1.f, kDuration).SetEase(tw::Ease::OutQuad).SetDelay(delay);
        delay += kDuration;
    }
}

void WeeklyGoalsWindowHowToView::HideAnimated() {
    platform::ui::CanvasGroup* wrapper = _wrapper.get();
    if (!wrapper) {
        node().SetActive(false);
        return;
    }
    tw::DOFade(wrapper, 0.f, kDuration);
    // Deactivation waits for the scale tween, since hiding the node at once would cut the closing
    // animation off.
    tw::DOScale(&wrapper->node(), 0.85f, kDuration).SetEase(tw::Ease::InBack).OnComplete([this] { node().SetActive(false); });
}

} // namespace Orchardy::Scripts::Quests
