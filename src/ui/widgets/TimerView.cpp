/*
 * Binds a label to the time left of a timer. Setup empties and shows the view, then Bind chooses
 * visibility, waits a frame and subscribes ShowTime, which makes the text through the convertor
 * and the optional format. The cancel handle of that wait and the later subscription both sit in
 * the collector, so clearing it ends the binding at either stage.
 */
#include "ui/widgets/TimerView.h"

#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Waits.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Orchardy::Scripts::Core {

namespace {

std::string DefaultTimeText(TimeSpan left) { return TimeConverter::ToCountdown(left); }

// Replaces every {0}. The search resumes behind the inserted text, so a {0} inside the text itself
// is not expanded again: "Ends in {0}" with "05:10" gives "Ends in 05:10".
std::string ApplyFormat(const std::string& format, const std::string& text) {
    std::string out = format;
    const std::string placeholder = "{0}";
    for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + text.size()))
        out.replace(at, placeholder.size(), text);
    return out;
}

} // namespace

TimerView::TimerView(platform::scene::ComponentSettings& settings)
    : _viewPath(settings.GetString("view", "")), _toStringConvertor(&DefaultTimeText) {}

void TimerView::Awake() {
    platform::scene::Node* labelNode = _viewPath.empty() ? &node() : node().Find(_viewPath);
    _view = labelNode ? labelNode->GetComponent<platform::ui::Text>() : nullptr;
    if (!_view) platform::Log::Error("[TimerView] {}: no label at \"{}\"", node().path(), _viewPath);
}

void TimerView::SetConvertor(Convertor convertor) {
    // An empty convertor restores the default, because ShowTime calls the stored one unchecked.
    _toStringConvertor = convertor ? std::move(convertor) : Convertor(&DefaultTimeText);
}

void TimerView::Setup(const IReadOnlyTimer* const& timer) {
    // Must precede the collector().Add calls below, since a new Setup clears the collector.
    InnerView::Setup(timer);
    Clear();
    if (!timer) {
        platform::Log::Warning("[TimerView] {}: set up without a timer", node().path());
        Hide();
        return;
    }
    // The pending bind ends with the collector, like the subscription it leads to.
    auto pending = std::make_shared<task::CancellationTokenSource>();
    collector().Add(rx::Disposable::Create([pending] { pending->Cancel(); }));
    DebugExtension::ForgetWithReport(Bind(timer, pending->Token()));
}

void TimerView::Clear() {
    if (_view) _view->setText("");
    Show();
}

task::Task<void> TimerView::Bind(const IReadOnlyTimer* timer, task::CancellationToken token) {
    _timer = timer;
    if (timer->isRunningRx().Value()) Show();
    else Hide();
    co_await task::NextFrame(token);
    collector().Add(timer->leftTimeRx().Subscribe([this](const TimeSpan& left) { ShowTime(left); }));
}

void TimerView::ShowTime(TimeSpan left) {
    if (!_view) return;
    // Convertor and format are read for each value, so a change after Setup shows with the next
    // one.
    std::string text = _toStringConvertor(left);
    if (_format) text = ApplyFormat(*_format, text);
    _view->setText(std::move(text));
}

} // namespace Orchardy::Scripts::Core
