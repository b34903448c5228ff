/*
 * Reads the device settings from a JSON file over the defaults built into the struct. Trouble goes
 * to the caller's optional list and never stops the load, so there is always a settings object to
 * use.
 */
#include "platform/device/DeviceSettings.h"

#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace platform::device {

DeviceSettings DeviceSettings::Load(const std::filesystem::path& path, std::vector<std::string>* problems) {
    DeviceSettings s;
    std::string error;
    auto root = json::ReadJsonFile(path, &error);
    if (!root) {
        if (problems) problems->push_back(path.string() + ": " + error);
        return s;
    }
    json::Reader r(*root, "device settings");
    std::string reachability;
    // An absent field gets the name of the default, so it takes the same path through
    // ParseReachability as a written one.
    r.Optional<std::string>("reachability", reachability, std::string(ToString(s.reachability)));
    if (!ParseReachability(reachability, s.reachability)) r.AddProblem("reachability", "unknown value '" + reachability + "'");
    // The field is both the target and the fallback, which keeps the default in one place, the
    // struct.
    r.Optional("notificationPermissionLatencySeconds", s.notificationPermissionLatencySeconds, s.notificationPermissionLatencySeconds);
    r.Optional("pushLatencySeconds", s.pushLatencySeconds, s.pushLatencySeconds);
    r.Optional<std::string>("model", s.model, "");
    r.Optional<std::string>("language", s.language, "");
    if (problems) problems->insert(problems->end(), r.problems().begin(), r.problems().end());
    return s;
}

} // namespace platform::device
