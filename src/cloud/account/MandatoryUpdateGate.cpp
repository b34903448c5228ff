/*
 * Compares dotted version strings as numbers to tell whether a build is older than a remotely
 * configured minimum. The overload that takes the configuration fetches the minimum and reports
 * errors; the other one decides, with Normalize turning both versions into arrays of four numbers.
 * Nothing is kept between calls.
 */
#include "cloud/account/MandatoryUpdateGate.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "core/reporting/DebugExtension.h"

#include <cctype>
#include <charconv>

namespace Orchardy::Scripts::MandatoryUpdate {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool IsDigits(std::string_view part) {
    if (part.empty()) return false;
    for (char c : part)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

bool MandatoryUpdateGate::IsOutdated(const Core::IRemoteConfigService& remoteConfig, std::string_view currentVersion,
                                     std::string& minVersion) {
    minVersion = remoteConfig.GetStringValue(MIN_VERSION_KEY, DEFAULT_MIN_VERSION);
    std::string error;
    const bool outdated = IsOutdated(currentVersion, minVersion, error);
    if (!error.empty()) Core::DebugExtension::ReportErrorAsException("RemoteConfig mandatory update threshold ignored: " + error);
    return outdated;
}

bool MandatoryUpdateGate::IsOutdated(std::string_view currentVersion, std::string_view minVersion, std::string& error) {
    // Cleared before the two views are read, so `error` must not be the string behind either of
    // them.
    error.clear();
    // A blank minimum switches the check off without setting an error, so nothing is reported.
    if (Trim(minVersion).empty()) return false;
    const auto minimum = Normalize(Trim(minVersion));
    if (!minimum) {
        error = "'" + std::string(minVersion) + "' is not a version like 1.131 or 1.131.5";
        return false;
    }
    const auto current = Normalize(Trim(currentVersion));
    if (!current) {
        error = "the build version '" + std::string(currentVersion) + "' is not a version";
        return false;
    }
    // Arrays compare component by component, so 1.99 is older than 1.126, and 1.126 equals
    // 1.126.0.0.
    return *current < *minimum;
}

std::optional<MandatoryUpdateGate::Version> MandatoryUpdateGate::Normalize(std::string_view version) {
    Version parts{0, 0, 0, 0};
    size_t count = 0;
    while (true) {
        const size_t dot = version.find('.');
        const std::string_view part = version.substr(0, dot);
        // Refuses a fifth component and empty ones, as in "1..2" or "1.2."; the digit check also
        // keeps out "-1", which from_chars would accept.
        if (count == parts.size() || !IsDigits(part)) return std::nullopt;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[count]);
        // A run of digits too large for long long is refused here.
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        ++count;
        if (dot == std::string_view::npos) break;
        version.remove_prefix(dot + 1);
    }
    if (count < 2) return std::nullopt;
    return parts;
}

} // namespace Orchardy::Scripts::MandatoryUpdate
