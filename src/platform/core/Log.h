#pragma once
#include <fmt/core.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Trace = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

std::string_view ToString(LogLevel level);

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // `line` is fully formatted and already scrubbed of every registered secret.
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The process-wide log. Lines go to stderr (unless switched off), to a file in
// the data folder once one is opened, to any extra sink, and to a ring of the
// most recent lines that support texts quote. Secrets registered with
// AddSecret are replaced by "***" before a line reaches any of them, so a
// token that slips into a message is never written anywhere.
class Log {
public:
    static constexpr size_t kRingCapacity = 500;

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args>
    static void Trace(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Trace, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Debug, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Info, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Warning, f, std::forward<Args>(args)...); }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) { Format(LogLevel::Error, f, std::forward<Args>(args)...); }

    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    static void SetStderrEnabled(bool enabled);
    // Appends to the file; returns false (and keeps logging elsewhere) when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);

    // Most recent lines, oldest first, at most `max`.
    static std::vector<std::string> RecentLines(size_t max = kRingCapacity);
    static void ClearRecent();

    // Registers a value that must never appear in any log output. Values shorter
    // than four characters are ignored: masking them would garble ordinary text.
    static void AddSecret(std::string_view secret);
    static void ClearSecrets();
    static std::string Redact(std::string_view text);

private:
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> f, Args&&... args) {
        if (level < MinLevel()) return;
        Write(level, fmt::format(f, std::forward<Args>(args)...));
    }
};

} // namespace platform
