#include "ui/widgets/TimerView.h"

#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "ui/reporting/DebugExtension.h"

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

// Upper case for the unit letters of the languages the game ships (Latin and
// Cyrillic); other characters stay as they are.
std::string ToUpper(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
            continue;
        }
        if ((c == 0xD0 || c == 0xD1) && i + 1 < text.size()) {
            // Two-byte Cyrillic: а..я (U+0430..U+044F), ѐ..џ (U+0450..U+045F).
            const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            unsigned upper = cp;
            if (cp >= 0x430 && cp <= 0x44F) upper = cp - 0x20;
            else if (cp >= 0x450 && cp <= 0x45F) upper = cp - 0x50;
            out.push_back(static_cast<char>(0xC0 | (upper >> 6)));
            out.push_back(static_cast<char>(0x80 | (upper & 0x3F)));
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string DefaultTimeText(TimeSpan left) {
    return ToUpper(TimeConverter::ToTimerWithoutSpaces(left, std::nullopt, ":"));
}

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
    _toStringConvertor = convertor ? std::move(convertor) : Convertor(&DefaultTimeText);
}

void TimerView::Setup(const IReadOnlyTimer* const& timer) {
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
    std::string text = _toStringConvertor(left);
    if (_format) text = ApplyFormat(*_format, text);
    _view->setText(std::move(text));
}

} // namespace Orchardy::Scripts::Core
