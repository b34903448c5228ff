#pragma once
#include "platform/core/Log.h"

#include <string>
#include <string_view>

namespace testsupport {

// How many of the log's recent lines contain `text`.
inline int LogLinesWith(std::string_view text) {
    int n = 0;
    for (const std::string& line : platform::Log::RecentLines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace testsupport
