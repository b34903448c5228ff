/*
 * Turns boot steps into telemetry events and holds them back until the backend can take them. Each
 * report starts from the fields Begin fills in, adds its own and goes through Emit, which queues
 * it before MarkReady and passes it to the sink afterwards. SetStage must precede a stage's
 * closing report, since its time is the base of the step's duration. After Finish new reports are
 * ignored, but events already queued still go out.
 */
#include "core/boot/BootStepLog.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace Orchardy::Scripts::Core {

using platform::analytics_sdk::TelemetryParam;

BootStepLog::BootStepLog(int64_t launch, Sink sink) : _launch(launch), _sink(std::move(sink)) {}

void BootStepLog::SetStage(std::string_view stage, int64_t nowMs) {
    _stage = std::string(stage);
    _stageStartMs = nowMs;
}

// The content quarters are reported afresh in each pass, while the loop wait marks are not reset.
void BootStepLog::NextPass() {
    ++_pass;
    _quarterIndex = 0;
}

BootStepLog::Params BootStepLog::Begin(int64_t nowMs, std::string_view step) const {
    Params parameters;
    parameters.reserve(8);
    parameters.push_back({"step", std::string(step)});
    parameters.push_back({"t_ms", nowMs});
    parameters.push_back({"launch", _launch});
    parameters.push_back({"pass", _pass});
    parameters.push_back({"online", int64_t{_isOnline ? 1 : 0}});
    return parameters;
}

void BootStepLog::Report(int64_t nowMs, std::string_view step, std::optional<std::string_view> result,
                         int64_t focusMs, int64_t totalBytes, std::optional<std::string_view> reason) {
    if (_isFinished) return;
    Params parameters = Begin(nowMs, step);
    if (result) parameters.push_back({"result", std::string(*result)});
    if (step.ends_with(_DONE_SUFFIX)) {
        // A stage set at 1200 and done at 4700 gives 3500.
        parameters.push_back({"step_ms", nowMs - _stageStartMs});
        if (focusMs >= 0) parameters.push_back({"focus_ms", focusMs});
    }
    if (totalBytes >= 0) parameters.push_back({"mb_total", Megabytes(totalBytes)});
    if (reason) parameters.push_back({"reason", std::string(*reason)});
    Emit(std::move(parameters));
}

// Multiplying both sides avoids fractions: 60 of 100 bytes gives 6000, past 2500 and 5000 but not
// 7500, so a first call reports 25 and 50. A total of 0 or less reports nothing.
void BootStepLog::ReportContentProgress(int64_t nowMs, int64_t downloadedBytes, int64_t totalBytes) {
    if (totalBytes <= 0 || _isFinished) return;
    // One call may cross several quarters (a cached bundle jumps to 100 %).
    while (_quarterIndex < std::size(_quarters) && downloadedBytes * 100 >= totalBytes * _quarters[_quarterIndex]) {
        Params parameters = Begin(nowMs, CONTENT_PROGRESS);
        parameters.push_back({"pct", _quarters[_quarterIndex]});
        parameters.push_back({"mb_done", Megabytes(downloadedBytes)});
        parameters.push_back({"mb_total", Megabytes(totalBytes)});
        Emit(std::move(parameters));
        ++_quarterIndex;
    }
}

void BootStepLog::ReportLoopTick(int64_t nowMs, int64_t loopMs, const std::function<std::string()>& pending) {
    if (_isFinished || _loopWaitIndex >= std::size(_loopWaitMs) || loopMs < _loopWaitMs[_loopWaitIndex]) return;
    std::string names = pending ? pending() : std::string();
    if (names.size() > _PENDING_MAX_LENGTH) names.resize(_PENDING_MAX_LENGTH);
    // A late tick catches up on skipped marks: a first call at 45000 ms emits three events, all
    // with the same names.
    while (_loopWaitIndex < std::size(_loopWaitMs) && loopMs >= _loopWaitMs[_loopWaitIndex]) {
        Params parameters = Begin(nowMs, LOOP_WAIT);
        parameters.push_back({"pending", names});
        Emit(std::move(parameters));
        ++_loopWaitIndex;
    }
}

void BootStepLog::ReportPause(int64_t nowMs, bool isPaused) {
    if (isPaused) {
        _isInBackground = true;
        Report(nowMs, BACKGROUND, std::string_view(_stage));
        return;
    }
    // A resume without a recorded pause reports nothing.
    if (!_isInBackground) return;
    _isInBackground = false;
    Report(nowMs, FOREGROUND);
}

void BootStepLog::Emit(Params parameters) {
    if (_isReady) {
        HandOut(std::move(parameters));
        return;
    }
    if (_queue.size() < _QUEUE_CAP) {
        _queue.push_back(std::move(parameters));
        return;
    }
    // The earliest events are kept: of 70 before readiness, 64 wait and 6 are counted here, and
    // the first one handed out carries that 6.
    ++_dropped;
}

void BootStepLog::HandOut(Params parameters) {
    if (_dropped > 0) {
        parameters.push_back({"dropped", _dropped});
        _dropped = 0;
    }
    if (_sink) _sink(EVENT_NAME, parameters);
}

void BootStepLog::MarkReady() {
    if (_isReady) return;
    _isReady = true;
    while (!_queue.empty()) {
        Params parameters = std::move(_queue.front());
        _queue.pop_front();
        HandOut(std::move(parameters));
    }
}

void BootStepLog::Finish() { _isFinished = true; }

// "load:ok;saved:12" gives "saved"; a last part without a colon is returned whole.
std::string BootStepLog::CloudResult(std::string_view outcome) {
    if (outcome.empty()) return "none";
    const size_t lastSeparator = outcome.rfind(';');
    std::string_view last = lastSeparator == std::string_view::npos ? outcome : outcome.substr(lastSeparator + 1);
    return std::string(last.substr(0, last.find(':')));
}

// 1310720 bytes are 1.25 MB: 12.5 tenths round to 12, giving 1.2.
double BootStepLog::Megabytes(int64_t bytes) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(static_cast<double>(bytes) / _MB * 10.0) / 10.0;
}

} // namespace Orchardy::Scripts::Core
