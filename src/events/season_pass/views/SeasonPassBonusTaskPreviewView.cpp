/*
 * Dresses the locked bonus task in the look of its task type and counts down to the daily reset.
 * Awake finds the images and the timer, Construct supplies the service, and Setup then applies the
 * style and connects the timer. A part that was not found is skipped, so the rest still shows.
 */
#include "events/season_pass/views/SeasonPassBonusTaskPreviewView.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/views/SeasonPassTaskView.h"

#include "core/time/ITimer.h"
#include "ui/widgets/TimerView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Image.h"

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

SeasonPassBonusTaskPreviewView::SeasonPassBonusTaskPreviewView(platform::scene::ComponentSettings& settings)
    : _backgroundPath(settings.GetString("background", "")), _timerBackgroundPath(settings.GetString("timerBackground", "")),
      _timerPath(settings.GetString("timer", "")), _earnCoins(SeasonPassTaskStyle::Read(settings, "earnCoins")),
      _completeOrders(SeasonPassTaskStyle::Read(settings, "completeOrders")),
      _makeMerges(SeasonPassTaskStyle::Read(settings, "makeMerges")) {}

void SeasonPassBonusTaskPreviewView::Awake() {
    InnerView::Awake();
    // Only the background falls back to the node's own Image when its path is empty; the timer
    // parts have no such fallback.
    _background = _backgroundPath.empty() ? node().GetComponent<platform::ui::Image>()
                                          : FindComponentAt<platform::ui::Image>(node(), _backgroundPath);
    _timerBackground = FindComponentAt<platform::ui::Image>(node(), _timerBackgroundPath);
    _timer = FindComponentAt<Core::TimerView>(node(), _timerPath);
}

// Call it before Setup: without a service Setup still applies the style but leaves the timer
// unconnected, and nothing here connects it later.
void SeasonPassBonusTaskPreviewView::Construct(std::shared_ptr<ISeasonPassSpecialEvent> service) { _service = std::move(service); }

void SeasonPassBonusTaskPreviewView::Setup(const ESeasonPassTaskType& type) {
    InnerView::Setup(type);
    _type = type;
    ApplyStyle(type);
    if (_timer && _service) {
        // The converter goes in before the timer is connected, so the first text already has the
        // right format.
        _timer->SetConvertor(&SeasonPassBonusTaskPreviewView::TimerToString);
        _timer->Setup(_service->dailyResetTimer());
    }
}

void SeasonPassBonusTaskPreviewView::ApplyStyle(ESeasonPassTaskType type) {
    const SeasonPassTaskStyle* style = SeasonPassTaskStyle::ResolveOrLog(type, _earnCoins, _completeOrders, _makeMerges, node());
    // With no style for the type, both images keep the sprites they had, although _type already
    // holds the new type.
    if (!style) return;
    // The sprite is replaced only when the lookup finds one, so a missing sprite leaves the
    // previous picture instead of a blank.
    if (_background)
        if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->background)) _background->setSprite(sprite);
    if (_timerBackground)
        if (const auto* sprite = SeasonPassTaskStyle::FindSprite(node(), style->timerBackground)) _timerBackground->setSprite(sprite);
}

// Borrows the task row's format so that both countdowns read alike.
std::string SeasonPassBonusTaskPreviewView::TimerToString(Core::TimeSpan time) { return SeasonPassTaskView::TimerToString(time); }

} // namespace Orchardy::Scripts::Events::SeasonPass
