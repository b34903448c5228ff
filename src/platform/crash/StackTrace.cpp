#include "platform/crash/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace platform::crash {

namespace {

// "binary(_ZN3foo3barEv+0x1c) [0x...]" → "binary(foo::bar()+0x1c) [0x...]"
std::string Demangled(const char* symbol) {
    std::string line = symbol;
    size_t open = line.find('(');
    size_t plus = line.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
    std::string mangled = line.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !name) return line;
    return line.substr(0, open + 1) + name.get() + line.substr(plus);
}

} // namespace

std::string StackTrace::Capture(int skip) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    int count = backtrace(frames, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string out;
    if (!symbols) return out;
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(Demangled(symbols.get()[i]));
    // This function is frame 0, unless an interceptor (a sanitizer's) sits
    // above it; start after it when its name shows.
    size_t first = 1;
    for (size_t i = 0; i < lines.size() && i < 4; ++i)
        if (lines[i].find("StackTrace::Capture") != std::string::npos) first = i + 1;
    for (size_t i = first + static_cast<size_t>(skip < 0 ? 0 : skip); i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        out += lines[i];
    }
    return out;
}

} // namespace platform::crash
