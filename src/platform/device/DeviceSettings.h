#pragma once
#include "platform/device/Reachability.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::device {

// assets/platform/device.json: how the desktop plays the phone.
struct DeviceSettings {
    Reachability reachability = Reachability::ReachableViaLocalAreaNetwork;
    double notificationPermissionLatencySeconds = 0.5;
    double pushLatencySeconds = 0.3;
    // Replace what the machine reports when not empty.
    std::string model;
    std::string language;

    // Missing file or fields keep the defaults; problems are listed in `problems`.
    static DeviceSettings Load(const std::filesystem::path& path, std::vector<std::string>* problems = nullptr);
};

} // namespace platform::device
