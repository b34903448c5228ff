#include "events/mini_merge/views/MiniMergeTowerBadge.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"

#include "core/time/TimeConverter.h"
#include "ui/rewards/RedNotifier.h"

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
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_redDot) _redDot = FindComponentAt<UI::RedNotifier>(node(), _redDotPath);
}

void MiniMergeTowerBadge::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.TryResolve<MiniMergeEventDirectory>());
}

void MiniMergeTowerBadge::SetupBadge() {
    if (!_directory) throw std::logic_error("MiniMergeTowerBadge: no mini-merge directory");
    // A holder sets badges up in an inactive staging node, before they wake.
    FindParts();
    collector().Add(rx::Disposable::Create([this] { _timerSub.Dispose(); }));
    _directory->activeRx().AsObservable().Subscribe(Guard<MiniMergeSpecialEventBase*>(
        [this](MiniMergeSpecialEventBase* const&) { HandleStateChanged(); }, "state")).AddTo(collector());
    _directory->comingSoonRx().AsObservable().Subscribe(Guard<MiniMergeSpecialEventBase*>(
        [this](MiniMergeSpecialEventBase* const&) { HandleStateChanged(); }, "state")).AddTo(collector());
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
    _timerSub.Dispose();
    // The board's queue of waiting items belongs to the traveler kind; the tokens kind shows no dot.
    if (_redDot) _redDot->node().SetActive(false);
    if (!active && !comingSoon) return;
    if (_button) _button->setInteractable(true);
    const Core::TimerV2& timer = active ? active->timer() : comingSoon->comingSoonTimer();
    _timerSub = timer.leftTimeRx().AsObservable().Subscribe(Guard<Core::TimeSpan>(
        [this](const Core::TimeSpan& left) {
            if (_timerText) _timerText->setText(Core::TimeConverter::ToShortTimer(left));
        },
        "timer"));
}

void MiniMergeTowerBadge::HandleClick() {
    // A coming-soon tokens run has nothing to open yet.
    if (!_directory->activeRx().Value()) return;
    PlaySound("ClickClip");
    _directory->OpenOverlayEnqueue("mini_merge_tower_badge");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
