#pragma once
#include "platform/crash/FaultSwitch.h"

#include <string>
#include <string_view>

namespace platform::crash {

// The crash-reporting SDK as the game uses it: context (user id, custom
// keys, recent log lines) plus non-fatal exception reports. Every text is
// scrubbed of registered secrets before it is kept anywhere.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;

    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    // A breadcrumb kept with the next reports; only the most recent are kept.
    virtual void Log(std::string_view message) = 0;
    // A non-fatal report: the game caught it and goes on.
    virtual void RecordException(std::string_view type, std::string_view message, std::string_view stack) = 0;
    // Exceptions nobody caught are reported as fatal when this is on.
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void RecordUncaughtException(std::string_view type, std::string_view message, std::string_view stack) = 0;

    virtual FaultSwitch& faults() = 0;
};

} // namespace platform::crash
