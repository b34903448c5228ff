/*
 * Keeps a badge in step with two reactive slots of the directory, the active event and the
 * coming-soon one. Construct must supply the directory before SetupBadge, which finds the parts
 * and subscribes. A change in either slot reruns HandleStateChanged, which reads both slots again,
 * shows or hides the node and replaces the timer and red-dot subscriptions. Taps take their own
 * path through HandleClick, which looks at the slots at the moment of the tap.
 */
#include "events/mini_merge/views/MiniMergeTowerBadge.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventWindowData.h"
#include "events/mini_merge/views/MiniMergeBadgeRedDot.h"

#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"
#include "ui/rewards/RedNotifier.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

using platform::scene::FindComponentAt;

MiniMergeTowerBadge::MiniMergeTowerBadge(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _redDotPath(settings.GetString("redDot", "")) {}

void MiniMergeTowerBadge::Awake() {
    BadgeView::Awake();
    FindParts();
}

void MiniMergeTowerBadge::FindParts() {
    // Each part is searched for only while it is unset, so Awake and SetupBadge can both call this
    // in either order.
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void MiniMergeTowerBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<MiniMergeEventDirectory>(), resolver.Resolve<Core::IWindowService>());
}

void MiniMergeTowerBadge::SetupBadge() {
    if (!_directory) throw std::logic_error("MiniMergeTowerBadge: no mini-merge directory");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    // The timer and dot subscriptions are replaced on every state change and so are kept outside
    // the collector. This entry ends them along with it and drops the raw event pointer.
    collector().Add(rx::Disposable::Create([this] {
        _timerSub.Dispose();
        _redDotSub.Dispose();
        _traveler = nullptr;
    }));
    _directory->activeRx().AsObservable().Subscribe(Guard<MiniMergeSpecialEventBase*>(
        [this](MiniMergeSpecialEventBase* const&) { HandleStateChanged(); }, "state")).AddTo(collector());
    _directory->comingSoonRx().AsObservable().Subscribe(Guard<MiniMergeSpecialEventBase*>(
        [this](MiniMergeSpecialEventBase* const&) { HandleStateChanged(); }, "state")).AddTo(collector());
    // ThrottleFirst lets a tap through and then ignores others for 0.5 s: of taps at 0, 0.2 and
    // 0.6 s, the first and last are handled.
    if (_button)
        _button->OnClickAsObservable()
            .ThrottleFirst(CLICK_THROTTLE_SECONDS)
            .Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { HandleClick(); }, "click"))
            .AddTo(collector());
}

void MiniMergeTowerBadge::HandleStateChanged() {
    MiniMergeSpecialEventBase* active = _directory->activeRx().Value();
    MiniMergeSpecialEventBase* comingSoon = _directory->comingSoonRx().Value();
    node().SetActive(active || comingSoon);
    // The former event's timer has to stop writing to the text whichever way this goes on, to
    // hiding or to a new timer.
    _timerSub.Dispose();
    if (!active && !comingSoon) {
        _redDotSub.Dispose();
        _traveler = nullptr;
        return;
    }
    // active is null when a run is only coming soon; the cast inside then gives null too, and the
    // dot is set to 0.
    SubscribeRedDot(active);
    if (_button) _button->setInteractable(true);
    // An active run wins when both slots are filled: with 2 hours left on it and another run due
    // in a day, the badge counts down the 2 hours. The early return above ensures that comingSoon
    // is not null when it is used.
    const Core::TimerV2& timer = active ? active->timer() : comingSoon->comingSoonTimer();
    _timerSub = timer.leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToCountdown(left));
        },
        "timer"));
}

void MiniMergeTowerBadge::SubscribeRedDot(MiniMergeSpecialEventBase* active) {
    _redDotSub.Dispose();
    // The queue of waiting items belongs to the traveler kind; the tokens kind shows no dot.
    _traveler = dynamic_cast<MiniMergeTravelerEvent*>(active);
    if (!_traveler) {
        ShowPendingCount(_redDot.get(), 0);
        return;
    }
    // StartWith sends one value on subscribing, so 3 items already waiting are counted at once
    // instead of at the queue's next change.
    _redDotSub = _traveler->queue().changed().StartWith(rx::Unit{}).Subscribe(Guard<rx::Unit>(
        [this](const rx::Unit&) {
            if (_traveler) ShowPendingCount(_redDot.get(), _traveler->queue().count());
        },
        "red dot"));
}

void MiniMergeTowerBadge::HandleClick() {
    // The active run takes the tap even if a voyage is coming soon as well.
    if (_directory->activeRx().Value()) {
        PlaySound("ClickClip");
        _directory->OpenOverlayEnqueue(OPEN_SOURCE);
        return;
    }
    // A coming-soon tokens run has nothing to show yet; a voyage shows its card.
    if (!dynamic_cast<MiniMergeTravelerEvent*>(_directory->comingSoonRx().Value()) || !_windowService) return;
    PlaySound("ClickClip");
    MiniMergeTravelerEventWindowData data;
    data.kind = MiniMergeTravelerEventWindowKind::ComingSoon;
    Core::DebugExtension::ForgetWithReport(_windowService->OpenFor(std::move(data), OPEN_SOURCE));
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
