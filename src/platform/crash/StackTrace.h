#pragma once
#include <string>

namespace platform::crash {

// The calling thread's stack as text, one frame per line, innermost first,
// with demangled names where the binary has them.
class StackTrace {
public:
    // `skip` frames above the caller are left out (0 = start at the caller).
    static std::string Capture(int skip = 0);
};

} // namespace platform::crash
