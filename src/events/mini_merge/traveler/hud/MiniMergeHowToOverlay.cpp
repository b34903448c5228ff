/*
 * Runs a pop-up panel from one tween handle, _tween, and the flag _opening, which together say
 * whether the panel is still appearing. The constructor reads paths and timings, Awake turns the
 * paths into refs, and Setup hides the panel and subscribes the two buttons, so they have to run
 * in that order. Open() starts a timed sequence; the continue handler finishes it or fades the
 * panel out. Parts the template lacks stay null and are skipped.
 */
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"

#include "analytics/messages/HowToOpenedAnalyticMessage.h"

#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::tween::Ease;

MiniMergeHowToOverlay::MiniMergeHowToOverlay(platform::scene::ComponentSettings& s)
    : _fadeInDuration(s.GetFloat("fadeInDuration", 0.2f)),
      _stepDuration(s.GetFloat("stepDuration", 0.25f)),
      _stepInterval(s.GetFloat("stepInterval", 0.12f)),
      _stepStartScale(s.GetFloat("stepStartScale", 0.9f)),
      _fadeOutDuration(s.GetFloat("fadeOutDuration", 0.2f)),
      _infoButtonPath(s.GetString("infoButton", "")),
      _rootPath(s.GetString("root", "")),
      _continueButtonPath(s.GetString("continueButton", "")) {
    if (const nlohmann::json* steps = s.GetRaw("steps")) {
        bool ok = steps->is_array();
        if (ok)
            for (const auto& step : *steps) {
                if (!step.is_string()) {
                    ok = false;
                    break;
                }
                _stepPaths.push_back(step.get<std::string>());
            }
        // The list is all or nothing: for ["a", "b", 3] the first two are stored, the 3 stops the
        // loop, and clearing drops both.
        if (!ok) {
            _stepPaths.clear();
            s.AddProblem("steps", "expected a list of paths");
        }
    }
}

void MiniMergeHowToOverlay::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<rx::MessageBroker>());
}

void MiniMergeHowToOverlay::Awake() {
    InnerView::Awake();
    const auto find = [this]<typename T>(const std::string& path, T*) -> T* {
        return path.empty() ? nullptr : platform::scene::FindComponentAt<T>(node(), path);
    };
    _infoButton = find(_infoButtonPath, static_cast<platform::ui::Button*>(nullptr));
    _continueButton = find(_continueButtonPath, static_cast<platform::ui::Button*>(nullptr));
    _root = find(_rootPath, static_cast<platform::ui::CanvasGroup*>(nullptr));
    // Paths that find nothing are left out, so later steps move up: if the second of three is
    // missing, the third gets index 1 and starts earlier.
    for (const std::string& path : _stepPaths)
        if (auto* step = find(path, static_cast<platform::ui::CanvasGroup*>(nullptr))) _steps.emplace_back(step);
}

void MiniMergeHowToOverlay::OnDestroy() {
    _tween.Kill();
    InnerView::OnDestroy();
}

void MiniMergeHowToOverlay::Setup(std::shared_ptr<MiniMergeTravelerEvent> run) {
    InnerView::Setup();
    _run = std::move(run);
    _tween.Kill();
    if (auto* root = _root.get()) root->node().SetActive(false);
    if (auto* info = _infoButton.get())
        info->OnClickAsObservable().ThrottleFirst(kClickThrottle).Subscribe([this](const rx::Unit&) { HandleInfoClick(); }).AddTo(collector());
    if (auto* next = _continueButton.get())
        next->OnClickAsObservable()
            .ThrottleFirst(kClickThrottle)
            .Subscribe([this](const rx::Unit&) { HandleContinueClick(); })
            .AddTo(collector());
}

// Publishes even if Open() then finds no root; calling Open() directly sends no message.
void MiniMergeHowToOverlay::HandleInfoClick() {
    PlaySound("ClickClip");
    if (_broker) _broker->Publish(Analytics::AnalyticMessages::Global::HowToOpenedAnalyticMessage(kPopupName, kWindowName, kSource));
    Open();
}

void MiniMergeHowToOverlay::Open() {
    // Stops a fade-out still running, whose completion would otherwise hide the panel just
    // reopened.
    _tween.Kill();
    platform::ui::CanvasGroup* root = _root.get();
    if (!root) return;
    root->alpha = 0;
    root->interactable = true;
    root->node().SetActive(true);
    // Steps are hidden up front because their tweens begin later; a reopened panel would otherwise
    // show them in full until then.
    for (const auto& ref : _steps)
        if (auto* step = ref.get()) {
            step->node().setLocalScale({_stepStartScale, _stepStartScale, _stepStartScale});
            step->alpha = 0;
        }
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.SetLink(&node());
    sequence.Append(platform::tween::DOFade(root, 1, _fadeInDuration));
    for (size_t i = 0; i < _steps.size(); ++i) {
        auto* step = _steps[i].get();
        if (!step) continue;
        // With the defaults the third step starts at 0.2 + 0.12 * 2 = 0.44 and ends at 0.69,
        // overlapping the second, which ends at 0.57.
        const float at = _fadeInDuration + _stepInterval * static_cast<float>(i);
        sequence.Insert(at, platform::tween::DOScale(&step->node(), 1.0f, _stepDuration).SetEase(Ease::OutCubic));
        sequence.Insert(at, platform::tween::DOFade(step, 1, _stepDuration).SetEase(Ease::OutQuad));
    }
    // Not cleared when the sequence ends; isOpening() also asks for an active tween, so the flag
    // alone does not mean opening.
    _opening = true;
    _tween = sequence;
}

void MiniMergeHowToOverlay::HandleContinueClick() {
    if (isOpening()) {
        _tween.Complete();
        return;
    }
    platform::ui::CanvasGroup* root = _root.get();
    if (!root || !root->node().activeSelf()) return;
    PlaySound("CloseClickClip");
    _tween.Kill();
    // Must be cleared before the fade-out starts, or isOpening() would take that tween for the
    // opening one.
    _opening = false;
    root->interactable = false;
    // The callback keeps a Ref instead of the raw pointer, so it can check that the group still
    // exists.
    platform::scene::Ref<platform::ui::CanvasGroup> held = root;
    _tween = platform::tween::DOFade(root, 0, _fadeOutDuration).SetLink(&node()).OnComplete([held] {
        if (auto* group = held.get()) group->node().SetActive(false);
    });
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
