#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Core::Identity {

// This platform's device unique identifier: a random value made once per
// user and kept in the user's configuration folder, outside the game's data
// folder, so deleting the game's data or reinstalling keeps the device's
// cloud player. Holding the id is what entitles a caller to that player, so
// the file is the user's alone (0600 in a 0700 folder), the value comes from
// the system's secure generator and it is never logged.
class DeviceIdFile {
public:
    static constexpr const char* FILE_NAME = "device-id";

    // `folder` holds the file; it is created owner-only when missing.
    explicit DeviceIdFile(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CONFIG_HOME/fennwick, else ~/.config/fennwick; empty when neither is known.
    static std::filesystem::path DefaultFolder();

    // The stored id, or a new one written first. None when it can be neither
    // read nor stored.
    std::optional<std::string> LoadOrCreate() const;

    std::filesystem::path path() const { return folder_ / FILE_NAME; }

private:
    bool EnsurePrivateFolder() const;

    std::filesystem::path folder_;
};

} // namespace Orchardy::Scripts::Core::Identity
