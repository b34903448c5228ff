#pragma once
#include "platform/core/Clock.h"

#include <map>
#include <string>
#include <vector>

namespace platform::crash {

// One recorded exception with the context the reporter held at that moment.
struct CrashReport {
    std::string id;
    UtcTime time{};
    bool fatal = false;
    std::string type;
    std::string message;
    std::string stack;
    std::string userId;
    std::map<std::string, std::string> keys;
    // The reporter's recent log lines, oldest first.
    std::vector<std::string> logs;
};

} // namespace platform::crash
