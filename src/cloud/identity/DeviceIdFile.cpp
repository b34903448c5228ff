/*
 * Keeps one random device id in a private folder and hands back the same value on later calls.
 * LoadOrCreate first makes the folder private, then reads and validates the file, and falls
 * through to a new id when the file is absent, refused or malformed. An id is returned only when
 * it was read from the file or has just been written to it.
 */
#include "cloud/identity/DeviceIdFile.h"

#include "cloud/identity/IdentityBootPolicy.h"
#include "platform/cloud_backend/SecretFile.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <sys/stat.h>

namespace Orchardy::Scripts::Core::Identity {

namespace {

// Blank text gives an empty string. For "ab\n" begin is 0 and end is 1, so two characters are
// kept.
std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

} // namespace

std::filesystem::path DeviceIdFile::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Relative values are to be ignored, so a working folder never decides where the id lives.
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "fennwick";
    // An empty variable counts as unset. With neither usable the path is empty, which LoadOrCreate
    // reports as no id.
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "fennwick";
    return {};
}

std::optional<std::string> DeviceIdFile::LoadOrCreate() const {
    if (folder_.empty()) {
        platform::Log::Warning("[IdentityState] no configuration folder for the device id");
        return std::nullopt;
    }
    if (!EnsurePrivateFolder()) return std::nullopt;
    std::string error;
    if (const auto stored = platform::cloud::SecretFile::Read(path(), &error)) {
        const std::string id = Trimmed(*stored);
        if (IdentityBootPolicy::IsValidDeviceId(id)) return id;
        platform::Log::Warning("[IdentityState] device id file unreadable, making a new one");
    } else if (!error.empty()) {
        // A file others could read may have been copied: its id no longer proves this device.
        platform::Log::Warning("[IdentityState] device id file refused ({}), making a new one", error);
    }
    // The value has to satisfy IsValidDeviceId, 32 hex digits, or the next load would discard it.
    const std::string fresh = platform::cloud::SecureRandom::Hex(16);
    // An id that cannot be stored is not returned, since the next call would make a different one.
    // The added newline is trimmed on reading.
    if (!platform::cloud::SecretFile::Write(path(), fresh + "\n", &error)) {
        platform::Log::Error("[IdentityState] cannot store the device id: {}", error);
        return std::nullopt;
    }
    return fresh;
}

bool DeviceIdFile::EnsurePrivateFolder() const {
    std::error_code ec;
    // The error code is not examined because the checks below judge the folder itself.
    std::filesystem::create_directories(folder_, ec);
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a folder is refused too.
    if (::lstat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        platform::Log::Error("[IdentityState] device id folder {} is not a folder", folder_.string());
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        platform::Log::Error("[IdentityState] device id folder {} belongs to another user", folder_.string());
        return false;
    }
    // Only the permission bits count: 0755 is tightened to 0700, and a folder already at 0700 is
    // left alone.
    if ((info.st_mode & 0777) != 0700 && ::chmod(folder_.c_str(), 0700) != 0) {
        platform::Log::Error("[IdentityState] cannot make {} private", folder_.string());
        return false;
    }
    return true;
}

} // namespace Orchardy::Scripts::Core::Identity
