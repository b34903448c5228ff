#pragma once
#include <string>
#include <string_view>

namespace platform::device {

// What support texts and analytics say about the device.
struct DeviceInfo {
    std::string model;
    std::string operatingSystem;
    // BCP 47 style, e.g. "en-US"; "en" when the locale names none.
    std::string language;
    std::string processorType;
    int processorCount = 0;
    int systemMemoryMb = 0;
};

// Reads this machine (DMI product name, uname, the locale variables,
// /proc/cpuinfo, the memory size). Unknown items read as "unknown" or 0.
DeviceInfo ReadDeviceInfo();

// "de_DE.UTF-8" -> "de-DE"; "C", "POSIX" and empty -> "en".
std::string LanguageFromLocale(std::string_view locale);

} // namespace platform::device
