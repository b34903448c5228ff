#pragma once
#include "platform/core/Log.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Collects every log line written while alive.
class LogLines {
public:
    LogLines() : sink_(std::make_shared<Sink>()) { platform::Log::AddSink(sink_); }
    ~LogLines() { platform::Log::RemoveSink(sink_); }
    const std::vector<std::pair<platform::LogLevel, std::string>>& lines() const { return sink_->lines; }

private:
    struct Sink : platform::ILogSink {
        std::vector<std::pair<platform::LogLevel, std::string>> lines;
        // Lines arrive as "<time> [<level>] <message>"; the message is what the tests read.
        void Write(platform::LogLevel level, std::string_view line) override {
            const size_t prefix = line.find("] ");
            lines.emplace_back(level, std::string(prefix == std::string_view::npos ? line : line.substr(prefix + 2)));
        }
    };
    std::shared_ptr<Sink> sink_;
};
