#include "platform/core/Log.h"

#include "platform/core/LogFile.h"
#include "platform/core/RotatingFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>

namespace platform {
namespace {

struct LogState {
    LogLevel minLevel = LogLevel::Info;
    bool stderrEnabled = true;
    std::unique_ptr<RotatingFile> file;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::deque<std::string> ring;
    std::vector<std::string> secrets;
};

// Never destroyed: objects with static lifetime (the boot diagnostics among
// them) log and remove their sinks while the program's statics go away, in an
// order no translation unit controls.
LogState& State() {
    static LogState* const state = new LogState;
    return *state;
}

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return buf;
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Trace: return "T";
    case LogLevel::Debug: return "D";
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    if (level < s.minLevel) return;
    const std::string line = Timestamp() + " [" + std::string(ToString(level)) + "] " + Redact(message);
    if (s.stderrEnabled) std::cerr << line << '\n';
    if (s.file) s.file->AppendLine(line);
    // A sink may add or remove sinks while it writes (a view that shows the
    // log going away with its scene), so the pass runs over the list as it was.
    if (!s.sinks.empty()) {
        const std::vector<std::shared_ptr<ILogSink>> sinks = s.sinks;
        for (const auto& sink : sinks) sink->Write(level, line);
    }
    s.ring.push_back(line);
    if (s.ring.size() > kRingCapacity) s.ring.pop_front();
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }
void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

bool Log::OpenFile(const std::filesystem::path& path) {
    auto& s = State();
    s.file = std::make_unique<RotatingFile>(path, kLogFileLimitBytes);
    if (s.file->Open()) return true;
    s.file.reset();
    return false;
}

void Log::CloseFile() { State().file.reset(); }

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    if (sink) State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::vector<std::string> Log::RecentLines(size_t max) {
    const auto& ring = State().ring;
    const size_t n = std::min(max, ring.size());
    return {ring.end() - static_cast<std::ptrdiff_t>(n), ring.end()};
}

void Log::ClearRecent() { State().ring.clear(); }

void Log::AddSecret(std::string_view secret) {
    if (secret.size() < 4) return;
    auto& secrets = State().secrets;
    if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) secrets.emplace_back(secret);
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets.begin(), secrets.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
}

void Log::ClearSecrets() { State().secrets.clear(); }

std::string Log::Redact(std::string_view text) {
    std::string out(text);
    for (const auto& secret : State().secrets) {
        for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 3)) {
            out.replace(pos, secret.size(), "***");
        }
    }
    return out;
}

} // namespace platform
