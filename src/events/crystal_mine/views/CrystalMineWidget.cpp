/*
 * Drives the mine's badge from the event service's reactive values. Construct stores the service,
 * then SetupBadge finds the child parts and subscribes to the click, the active state, the
 * countdown and the progress sources. Progress changes all end in UpdateProgress, which reads the
 * current values afresh instead of relying on what the stream delivered. Child parts are optional,
 * and a missing one just leaves its share of the display out.
 */
#include "events/crystal_mine/views/CrystalMineWidget.h"

#include "events/crystal_mine/ICrystalMineSpecialEvent.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "ui/widgets/ProgressBar.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Events::CrystalMine {

using platform::scene::FindComponentAt;

CrystalMineWidget::CrystalMineWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _timerTextPath(settings.GetString("timerText", "")),
      _progressBarPath(settings.GetString("progressBar", "")),
      _collectPunchScale(settings.GetFloat("collectPunchScale", 0.15f)),
      _collectPunchDuration(settings.GetFloat("collectPunchDuration", 0.2f)) {}

void CrystalMineWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

// Runs from both Awake and SetupBadge, so the parts are there whichever comes first. Parts already
// found are kept, and only the empty ones are looked up again.
void CrystalMineWidget::FindParts() {
    if (!_button) _button = FindComponentAt<platform::ui::Button>(node(), _buttonPath);
    if (!_timerText) _timerText = FindComponentAt<platform::ui::Text>(node(), _timerTextPath);
    if (!_progressBar) _progressBar = FindComponentAt<Core::ProgressBar>(node(), _progressBarPath);
}

void CrystalMineWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    Construct(resolver.Resolve<ICrystalMineSpecialEvent>());
}

// Without a progress bar the badge's own node is the anchor, so callers get a usable node either
// way.
platform::scene::Node* CrystalMineWidget::animationAnchor() const {
    return _progressBar ? &_progressBar.get()->node() : &node();
}

void CrystalMineWidget::SetupBadge() {
    // The subscriptions and UpdateProgress use _service without checking it, so a badge set up
    // before Construct has to stop here.
    if (!_service) throw std::logic_error("CrystalMineWidget: no crystal mine");
    FindParts();
    if (auto* button = _button.get())
        button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _service->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    _service->isEventActiveRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool active) {
                // The bar is refreshed on activation, so the badge does not appear with an
                // outdated fill.
                node().SetActive(active);
                if (active) UpdateProgress();
            },
            "state"))
        .AddTo(collector());
    _service->timer()
        .leftTimeRx()
        .AsObservable()
        .Subscribe(Guard<Core::TimeSpan>(
            [this](Core::TimeSpan left) {
                if (auto* text = _timerText.get()) text->setText(Core::TimeConverter::ToCountdown(left));
            },
            "timer"))
        .AddTo(collector());
    // Currency and claimed missions both move the bar, so the two streams are merged into one.
    // Select gives them the same element type, and the merged number itself is ignored.
    _service->shownCurrencyRx()
        .AsObservable()
        .Select([](const int32_t& value) { return static_cast<int>(value); })
        .Merge(_service->claimedMissionIndexRx().AsObservable())
        .Subscribe(Guard<int>([this](int) { UpdateProgress(); }, "progress"))
        .AddTo(collector());
}

// Because the shown currency trails the counted one, the bar rises as the icons land.
void CrystalMineWidget::UpdateProgress() {
    const auto* config = _service->config();
    const int claimed = _service->claimedMissionIndexRx().Value();
    // The count of claimed missions is also the index of the next one: with 3 claimed, mission 3
    // is shown. Once all are claimed there is no next mission, and the bar keeps its last state.
    if (!config || claimed >= config->missionCount()) return;
    const auto* mission = config->MissionAt(claimed);
    auto* bar = _progressBar.get();
    if (!mission || !bar) return;
    const int progress = CrystalMineRun::ProgressIn(*config, _service->shownCurrencyRx().Value(), claimed);
    // Currency beyond the target is capped: 14 towards a target of 10 shows as 10 of 10.
    bar->Setup(std::min(progress, mission->target), mission->target);
    bar->UpdateProgress();
}

void CrystalMineWidget::PlayOnCollectAnimation() {
    // Icons that land while a punch is playing share it. Starting another on a node already
    // mid-punch would stack the scale changes.
    if (_collectTween.IsActive()) return;
    const float s = _collectPunchScale;
    _collectTween = platform::tween::DOPunchScale(animationAnchor(), {s, s, s}, _collectPunchDuration, 1, 1).SetOwner(this);
}

} // namespace Orchardy::Scripts::Events::CrystalMine
