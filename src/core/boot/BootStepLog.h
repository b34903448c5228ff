#pragma once
#include "platform/analytics_sdk/ITelemetry.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Core {

// Builds the "boot_step" events of one run: which step, when, in which launch
// and pass, online or not, how long, with what result. Events wait in a
// bounded queue until the analytics backend is ready; the excess is counted
// and the count rides on the next event handed out.
class BootStepLog {
public:
    using Params = std::vector<platform::analytics_sdk::TelemetryParam>;
    using Sink = std::function<void(std::string_view eventName, const Params& parameters)>;

    static constexpr std::string_view EVENT_NAME = "boot_step";
    static constexpr std::string_view RESULT_CANCELLED = "cancelled";

    static constexpr std::string_view GATE_START = "gate_start";
    static constexpr std::string_view ONLINE = "online";
    static constexpr std::string_view IDENTITY_START = "identity_start";
    static constexpr std::string_view IDENTITY_DONE = "identity_done";
    static constexpr std::string_view CLOUD_DONE = "cloud_done";
    static constexpr std::string_view CONTENT_START = "content_start";
    static constexpr std::string_view CONTENT_PROGRESS = "content_progress";
    static constexpr std::string_view CONTENT_DONE = "content_done";
    static constexpr std::string_view CONSENT_START = "consent_start";
    static constexpr std::string_view CONSENT_DONE = "consent_done";
    static constexpr std::string_view SCENE_LOAD = "scene_load";
    static constexpr std::string_view LOOP_START = "loop_start";
    static constexpr std::string_view LOOP_WAIT = "loop_wait";
    static constexpr std::string_view LOOP_DONE = "loop_done";
    static constexpr std::string_view FAILURE_SHOWN = "failure_shown";
    static constexpr std::string_view RETRY = "retry";
    static constexpr std::string_view BACKGROUND = "background";
    static constexpr std::string_view FOREGROUND = "foreground";

    static constexpr std::string_view STAGE_GATE = "gate";
    static constexpr std::string_view STAGE_IDENTITY = "identity";
    static constexpr std::string_view STAGE_CLOUD = "cloud";
    static constexpr std::string_view STAGE_CONTENT = "content";
    static constexpr std::string_view STAGE_CONSENT = "consent";
    static constexpr std::string_view STAGE_SCENE = "scene";
    static constexpr std::string_view STAGE_LOOP = "loop";

    BootStepLog(int64_t launch, Sink sink);

    void SetOnline(bool isOnline) { _isOnline = isOnline; }
    void SetStage(std::string_view stage, int64_t nowMs);
    void NextPass();

    // `focusMs` and `totalBytes` below 0 mean "not measured".
    void Report(int64_t nowMs, std::string_view step, std::optional<std::string_view> result = std::nullopt,
                int64_t focusMs = -1, int64_t totalBytes = -1, std::optional<std::string_view> reason = std::nullopt);
    void ReportContentProgress(int64_t nowMs, int64_t downloadedBytes, int64_t totalBytes);
    // `pending` is asked only when a wait mark is due.
    void ReportLoopTick(int64_t nowMs, int64_t loopMs, const std::function<std::string()>& pending);
    void ReportPause(int64_t nowMs, bool isPaused);
    void MarkReady();
    void Finish();

    bool isReady() const { return _isReady; }
    bool isFinished() const { return _isFinished; }
    size_t queuedCount() const { return _queue.size(); }

    // The outcome word of a cloud-sync outcome text: the last ";"-part, up to its first ":".
    static std::string CloudResult(std::string_view outcome);
    // Bytes as megabytes rounded to one decimal, halves to even.
    static double Megabytes(int64_t bytes);

private:
    static constexpr size_t _QUEUE_CAP = 64;
    static constexpr size_t _PENDING_MAX_LENGTH = 100;
    static constexpr std::string_view _DONE_SUFFIX = "_done";
    static constexpr double _MB = 1048576.0;
    static constexpr int64_t _quarters[] = {25, 50, 75};
    static constexpr int64_t _loopWaitMs[] = {10000, 20000, 40000, 80000};

    Params Begin(int64_t nowMs, std::string_view step) const;
    void Emit(Params parameters);
    void HandOut(Params parameters);

    int64_t _launch;
    Sink _sink;
    std::deque<Params> _queue;
    int64_t _pass = 1;
    bool _isOnline = false;
    std::string _stage{STAGE_GATE};
    int64_t _stageStartMs = 0;
    size_t _quarterIndex = 0;
    size_t _loopWaitIndex = 0;
    int64_t _dropped = 0;
    bool _isReady = false;
    bool _isFinished = false;
    bool _isInBackground = false;
};

} // namespace Orchardy::Scripts::Core
