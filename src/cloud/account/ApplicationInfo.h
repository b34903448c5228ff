#pragma once
#include <filesystem>
#include <string>

namespace Orchardy::Scripts::Cloud {

// What the app shell knows about the running build; bound as an instance so
// the support mail and the update screen can name the app.
struct ApplicationInfo {
    std::string productName = "Fennwick";
    // The store's identifier of the app ("com.example.game").
    std::string applicationId;
    std::string version;
    std::string engineVersion;
    // Where throw-away files go (support diagnostics).
    std::filesystem::path temporaryCachePath;
};

} // namespace Orchardy::Scripts::Cloud
