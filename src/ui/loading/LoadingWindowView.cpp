/*
 * Runs the loading window by tweening the anchor of the fill image and the alpha of the whole
 * window. Awake finds the parts and empties the bar; Fill and FullFill then both move it through
 * MoveFillTo, which stops the previous move first. The bar's anchor is the only record of
 * progress, so the percentage text is read back from it.
 */
#include "ui/loading/LoadingWindowView.h"

#include "ui/loading/LoadingData.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Core {

using platform::Vector2;
using platform::tween::Tween;

namespace {

} // namespace

LoadingWindowView::LoadingWindowView(platform::scene::ComponentSettings& settings)
    : _backgroundPath(settings.GetString("background", "")),
      _logoPath(settings.GetString("logo", "")),
      _fillProgressPath(settings.GetString("fillProgress", "")),
      _progressInfoPath(settings.GetString("progressInfo", "")) {}

void LoadingWindowView::Awake() {
    _background = platform::scene::FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _logo = platform::scene::FindComponentAt<platform::ui::Image>(node(), _logoPath);
    _fillProgress = platform::scene::FindComponentAt<platform::ui::Image>(node(), _fillProgressPath);
    _progressInfo = platform::scene::FindComponentAt<platform::ui::Text>(node(), _progressInfoPath);
    if (_fillProgress) _fillRect = _fillProgress->node().GetComponent<platform::ui::RectTransform>();
    if (!_fillRect) {
        platform::Log::Error("[LoadingWindow] {}: no fill image with a rect at \"{}\"; the bar stays still", node().path(),
                             _fillProgressPath);
    } else {
        // An anchor max x of 0 is an empty bar; y is kept so that the bar's height does not
        // change.
        _fillRect->setAnchorMax({0, _fillRect->anchorMax().y});
    }
    if (_progressInfo) _progressInfo->setText("0%");
}

void LoadingWindowView::SetStatus(std::string text) {
    if (_progressInfo) _progressInfo->setText(std::move(text));
}

Tween LoadingWindowView::Fill(const LoadingData& data, float duration) {
    // The text changes at once, while the bar takes the whole duration to catch up. A missing text
    // does not stop the bar.
    Tween tween = MoveFillTo(data.Progress, duration);
    if (!_progressInfo) {
        platform::Log::Error("[LoadingWindow] {}: no progress text to show \"{}\"", node().path(), data.ProgressInfo);
        return tween;
    }
    _progressInfo->setText(data.ProgressInfo);
    return tween;
}

Tween LoadingWindowView::FullFill(float duration) {
    Tween tween = MoveFillTo(1.0f, duration);
    // Tied to this tween, so a later Fill that replaces it also ends the percentage updates and
    // its own text stays.
    tween.OnUpdate([this] { ShowPercent(); });
    return tween;
}

Tween LoadingWindowView::FadeOut(float duration) {
    auto* group = node().GetComponent<platform::ui::CanvasGroup>();
    if (!group) group = node().AddComponent<platform::ui::CanvasGroup>();
    // Input passes through from the start of the fade, not from its end. Only alpha changes
    // afterwards; the node stays in the scene until the caller removes it.
    group->blocksRaycasts = false;
    tweens()->KillTweensOf(group);
    return platform::tween::To(
               [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, 0.0f, duration, tweens())
        .SetTarget(group)
        .SetLink(&node());
}

platform::tween::TweenManager* LoadingWindowView::tweens() const {
    // Uses the frame loop of the scene's manager, so the node must be in a scene when a tween is
    // started.
    return platform::tween::TweenManager::For(&node().scene()->manager().frameLoop());
}

Tween LoadingWindowView::MoveFillTo(float progress, float duration) {
    if (!_fillRect) return {};
    platform::ui::RectTransform* rect = _fillRect;
    // Finds the earlier tween through the SetTarget below; without that pair two fills would write
    // the same anchor. Replaced at 0.3 on its way to 0.5, the bar goes on from 0.3.
    tweens()->KillTweensOf(rect);
    // The link to the node ends the tween with it, so the captured rect is not used after the
    // window is gone.
    return platform::tween::To([rect] { return rect->anchorMax(); }, [rect](Vector2 v) { rect->setAnchorMax(v); },
                               Vector2{progress, rect->anchorMax().y}, duration, tweens())
        .SetTarget(rect)
        .SetLink(&node());
}

void LoadingWindowView::ShowPercent() {
    if (!_progressInfo || !_fillRect) return;
    const float filled = std::clamp(_fillRect->anchorMax().x, 0.0f, 1.0f);
    // Truncated, not rounded: 0.999 shows 99%, and 100% appears only when the bar is full.
    _progressInfo->setText(fmt::format("{}%", static_cast<int>(std::trunc(100.0f * filled))));
}

} // namespace Orchardy::Scripts::Core
