/*
 * Plays the how-to as one tween over _fill from 0 to 1, which fills the path image and starts a
 * pop-up tween for each step on the way. The close button is bound only when the fill is complete;
 * Close() then shrinks everything, hides the popup and runs the stored follow-up. Running tweens
 * are kept in _tweens so that a new Setup() or the destruction of the view can stop them.
 */
#include "quests/daily/views/DailyQuestsInfoPopup.h"

#include "core/reporting/ReactiveEx.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Quests {

DailyQuestsInfoPopup::DailyQuestsInfoPopup(platform::scene::ComponentSettings& settings)
    : _backgroundPath(settings.GetString("background", "")),
      _closePath(settings.GetString("closeButton", "")),
      _pathImagePath(settings.GetString("path", "")),
      _showDuration(settings.GetFloat("showDuration", 0.7f)),
      _hideDuration(settings.GetFloat("hideDuration", 0.3f)) {
    // An entry that isn't a string becomes an empty path, which Awake() skips.
    if (const nlohmann::json* raw = settings.GetRaw("infoSteps"); raw && raw->is_array())
        for (const nlohmann::json& path : *raw) _stepPaths.push_back(path.is_string() ? path.get<std::string>() : "");
}

DailyQuestsInfoPopup::~DailyQuestsInfoPopup() = default;

void DailyQuestsInfoPopup::Awake() {
    InnerView::Awake();
    const platform::scene::Node& root = node();
    // Without a path the popup's own node serves as the background.
    _background = _backgroundPath.empty() ? &node() : node().Find(_backgroundPath);
    _closeButton = platform::scene::FindComponentAt<platform::ui::Button>(root, _closePath);
    _pathImage = platform::scene::FindComponentAt<platform::ui::Image>(root, _pathImagePath);
    // Steps pop in the order of the list. Nodes that aren't found are dropped, so the timing in
    // Setup() is spread over the steps that exist.
    for (const std::string& path : _stepPaths)
        if (platform::scene::Node* step = path.empty() ? nullptr : node().Find(path)) _infoSteps.push_back(step);
}

void DailyQuestsInfoPopup::OnDestroy() {
    // The tween callbacks capture this, so they are stopped before the view is torn down.
    KillTweens();
    InnerView::OnDestroy();
}

void DailyQuestsInfoPopup::KillTweens() {
    for (platform::tween::Tween& tween : _tweens) tween.Kill();
    _tweens.clear();
}

bool DailyQuestsInfoPopup::isShown() const { return _background && _background->activeInHierarchy(); }

void DailyQuestsInfoPopup::Setup(const std::function<void()>& onComplete) {
    InnerView::Setup(onComplete);
    _onComplete = onComplete;
    // Tweens of an earlier showing would go on changing the fill and the scales that are reset
    // below.
    KillTweens();
    _fill = 0;
    if (_pathImage) {
        _pathImage->setFillAmount(0);
        _pathImage->node().setLocalScale(platform::Vector3::One());
    }
    for (platform::scene::Node* step : _infoSteps) step->setLocalScale(platform::Vector3::Zero());
    if (_background) _background->SetActive(true);
    node().SetActive(true);

    const size_t n = _infoSteps.size();
    // The flags must outlive this call, since the tween's setter reads them on later updates; the
    // shared pointer keeps them alive with the setter.
    auto shown = std::make_shared<std::vector<bool>>(n, false);
    platform::tween::Tween fill = platform::tween::To<float>(
        this, [this] { return _fill; },
        [this, shown, n](float value) {
            _fill = value;
            if (_pathImage) _pathImage->setFillAmount(value);
            // Each step pops once the path reaches its share of the way.
            for (size_t i = 0; i < n; ++i) {
                // With 3 steps the triggers are 0.25, 0.5 and 0.75, so at the default 0.7 seconds
                // they pop at about 0.175, 0.35 and 0.525 seconds. Dividing by n + 1 makes the
                // last step appear before the path is full.
                const float trigger = static_cast<float>(i + 1) / static_cast<float>(n + 1);
                // The setter runs on each update, so without the flag a step past its trigger
                // would get a new tween every time.
                if ((*shown)[i] || trigger > value) continue;
                (*shown)[i] = true;
                _tweens.push_back(platform::tween::DOScale(_infoSteps[i], 1.f, 0.4f).SetEase(platform::tween::Ease::OutBack));
            }
        },
        1.f, _showDuration);
    // Linear easing keeps the steps evenly spaced in time.
    fill.SetEase(platform::tween::Ease::Linear).OnComplete([this] {
        if (!_closeButton) return;
        Core::ReactiveEx::OnClickOnceRx(_closeButton->OnClickAsObservable())
            .Subscribe([this](const rx::Unit&) { Close(); })
            .AddTo(collector());
    });
    _tweens.push_back(fill);
}

void DailyQuestsInfoPopup::Close() {
    PlaySound("CloseClickClip");
    for (platform::scene::Node* step : _infoSteps)
        _tweens.push_back(platform::tween::DOScale(step, 0.f, _hideDuration).SetEase(platform::tween::Ease::InBack));
    // The closing work hangs on this one tween, because there may be no steps at all. Without a
    // path image the popup's own node carries it, so the follow-up still runs.
    platform::scene::Node* pathNode = _pathImage ? &_pathImage->node() : &node();
    _tweens.push_back(platform::tween::DOScale(pathNode, 0.f, _hideDuration).SetEase(platform::tween::Ease::InBack).OnComplete([this] {
        if (_background) _background->SetActive(false);
        node().SetActive(false);
        // The follow-up may open or close things; take it out first.
        auto done = std::move(_onComplete);
        // A moved-from std::function has no defined content, so it is emptied explicitly.
        _onComplete = nullptr;
        // The follow-up may be empty, as when the window's info button opens the popup.
        if (done) done();
    }));
}

} // namespace Orchardy::Scripts::Quests
