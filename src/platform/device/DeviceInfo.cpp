/*
 * Collects facts about the machine from Linux system files, the environment and system calls.
 * ReadDeviceInfo asks each source on its own, so one that fails leaves the others intact.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace platform::device {

namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    // A missing or unreadable file gives an empty line, which the caller turns into "unknown".
    return line;
}

std::string CpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const size_t colon = line.find(':');
        // Skips the colon and the space after it. The size check matters because substr throws
        // when it starts past the end, as it would on a line that stops at the colon.
        if (colon != std::string::npos && colon + 2 <= line.size()) return line.substr(colon + 2);
    }
    return "unknown";
}

std::string LocaleName() {
    // Tried in the usual order of precedence; a variable that is set but empty counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return "";
}

} // namespace

std::string LanguageFromLocale(std::string_view locale) {
    // Cuts the encoding and modifier before the comparison, so "C.UTF-8" also becomes "en" and
    // "sr_RS@latin" becomes "sr-RS".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    std::string out(locale);
    for (char& c : out)
        if (c == '_') c = '-';
    return out;
}

DeviceInfo ReadDeviceInfo() {
    DeviceInfo info;
    info.model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.model.empty()) info.model = "unknown";
    utsname u{};
    info.operatingSystem = ::uname(&u) == 0 ? std::string(u.sysname) + " " + u.release : "unknown";
    info.language = LanguageFromLocale(LocaleName());
    info.processorType = CpuModel();
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // Widened before multiplying, as a 32-bit long would overflow. 4194304 pages of 4096 bytes
    // shifted right by 20 give 16384 MB.
    if (pages > 0 && pageSize > 0) info.systemMemoryMb = static_cast<int>((static_cast<long long>(pages) * pageSize) >> 20);
    return info;
}

} // namespace platform::device
