/*
 * Turns caught and uncaught exceptions into reports, appends them as JSON lines to a file in the
 * data folder and reads such files back. User id, custom keys and breadcrumbs gather in members
 * between reports; Record copies their current state into a report, queues its line in unwritten_
 * and calls Flush. A line stays queued until a flush succeeds, so a failed write is tried again
 * with the next report or an explicit Flush. Incoming text goes through Clean before it is kept.
 */
#include "platform/crash/LocalCrashReporter.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/RotatingFile.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform::crash {

namespace fs = std::filesystem;

namespace {

int64_t ToMs(UtcTime t) { return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(); }

// The names written here must match the ones ReadFile asks for, or stored reports would be skipped
// on reading.
std::string ToLine(const CrashReport& r) {
    nlohmann::json j{{"id", r.id},         {"timeMs", ToMs(r.time)}, {"fatal", r.fatal},
                     {"type", r.type},     {"message", r.message},   {"stack", r.stack},
                     {"userId", r.userId}, {"keys", r.keys},         {"logs", r.logs}};
    return json::DumpJson(j);
}

} // namespace

// The limits are taken over together or not at all: maxLogLines 10 with maxTextLength 0 leaves the
// defaults 64, 64 and 16384. Zero is accepted for log lines and keys, and then none are kept. A
// non-null problems has its old content replaced.
CrashSettings CrashSettings::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    CrashSettings s;
    json::Reader r(j, "crash settings");
    // Signed ints let a negative setting be caught below; cast straight to size_t it would become
    // a huge limit.
    int logs = static_cast<int>(s.maxLogLines), keys = static_cast<int>(s.maxCustomKeys), text = static_cast<int>(s.maxTextLength);
    r.Optional("maxLogLines", logs, logs);
    r.Optional("maxCustomKeys", keys, keys);
    r.Optional("maxTextLength", text, text);
    if (logs < 0 || keys < 0 || text < 1) r.AddProblem("limits must be positive");
    else {
        s.maxLogLines = static_cast<size_t>(logs);
        s.maxCustomKeys = static_cast<size_t>(keys);
        s.maxTextLength = static_cast<size_t>(text);
    }
    if (problems) *problems = r.problems();
    return s;
}

LocalCrashReporter::LocalCrashReporter(const IUtcClock& clock, fs::path dataDir, CrashSettings settings)
    : clock_(clock), dataDir_(std::move(dataDir)), settings_(settings) {}

std::string LocalCrashReporter::Clean(std::string_view text) const {
    // Redact before cutting, so a secret at the cut cannot survive in part.
    std::string out = platform::Log::Redact(text);
    if (out.size() > settings_.maxTextLength) out.resize(settings_.maxTextLength);
    return out;
}

void LocalCrashReporter::SetUserId(std::string_view userId) { userId_ = Clean(userId); }

void LocalCrashReporter::SetCustomKey(std::string_view key, std::string_view value) {
    std::string k = Clean(key);
    // The limit stops new keys only; a key already held can still change its value when the map is
    // full.
    if (!keys_.count(k) && keys_.size() >= settings_.maxCustomKeys) {
        platform::Log::Warning("[Crash] custom key '{}' dropped: the limit of {} keys is reached", k, settings_.maxCustomKeys);
        return;
    }
    keys_[k] = Clean(value);
}

void LocalCrashReporter::Log(std::string_view message) {
    if (settings_.maxLogLines == 0) return;
    logs_.push_back(Clean(message));
    while (logs_.size() > settings_.maxLogLines) logs_.pop_front();
}

void LocalCrashReporter::RecordException(std::string_view type, std::string_view message, std::string_view stack) {
    Record(false, type, message, stack);
}

// The flag starts out false, so uncaught exceptions count as non-fatal until it is switched on.
void LocalCrashReporter::RecordUncaughtException(std::string_view type, std::string_view message, std::string_view stack) {
    Record(uncaughtAsFatal_, type, message, stack);
}

void LocalCrashReporter::Record(bool fatal, std::string_view type, std::string_view message, std::string_view stack) {
    CrashReport r;
    r.time = clock_.UtcNow();
    // The sequence number keeps ids apart when two reports fall in the same millisecond, as in
    // 5000-1 and 5000-2.
    r.id = std::to_string(ToMs(r.time)) + "-" + std::to_string(++sequence_);
    r.fatal = fatal;
    r.type = Clean(type);
    r.message = Clean(message);
    r.stack = Clean(stack);
    r.userId = userId_;
    r.keys = keys_;
    r.logs.assign(logs_.begin(), logs_.end());
    // Serialized before r is moved away below. The queue holds its own text, so dropping the
    // oldest report from memory does not lose a line still waiting.
    unwritten_.push_back(ToLine(r));
    if (reports_.size() >= kKeptReports) reports_.erase(reports_.begin());
    reports_.push_back(std::move(r));
    Flush();
}

bool LocalCrashReporter::Flush() {
    if (unwritten_.empty()) return true;
    if (faults_.failWrites) {
        platform::Log::Error("[Crash] could not store {} report(s); kept for the next write", unwritten_.size());
        return false;
    }
    RotatingFile out(filePath(), kFileLimitBytes);
    bool written = out.Open();
    // After the first failure the remaining lines are not tried, and the whole queue stays for the
    // next flush.
    for (const auto& line : unwritten_) written = written && out.AppendLine(line);
    if (!written) {
        platform::Log::Error("[Crash] could not store {} report(s) in {}; kept for the next write", unwritten_.size(),
                             filePath().string());
        return false;
    }
    unwritten_.clear();
    return true;
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<CrashReport> LocalCrashReporter::ReadFile(const fs::path& path) {
    std::vector<CrashReport> out;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        auto j = json::ParseJson(line);
        if (!j) continue;
        json::Reader r(*j, "crash report");
        CrashReport c;
        int64_t ms = 0;
        r.Required("id", c.id);
        r.Required("timeMs", ms);
        r.Required("fatal", c.fatal);
        r.Required("type", c.type);
        r.Required("message", c.message);
        r.Optional<std::string>("stack", c.stack, "");
        r.Optional<std::string>("userId", c.userId, "");
        r.Optional("logs", c.logs, {});
        r.OptionalObject("keys", [&](json::Reader& keys) {
            for (const auto& [k, v] : keys.value().items())
                if (v.is_string()) c.keys[k] = v.get<std::string>();
        });
        // A line lacking a required field is dropped whole, while a missing stack, user id, logs
        // or keys just stays empty.
        if (!r.ok()) continue;
        c.time = UtcTime(std::chrono::milliseconds(ms));
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace platform::crash
