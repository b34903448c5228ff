#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::content {

enum class CatalogueSource { None, Folder, Http };

// The content system's settings file ("assets/platform/content.json").
struct ContentSettings {
    std::string appVersion = "0.0.0";
    CatalogueSource source = CatalogueSource::None;
    // Folder source: the folder that holds the catalogue and bundles.
    std::string folder;
    // Http source: base URL; the environment folder is appended to it.
    std::string baseUrl;
    std::string environment = "dev";
    // Inside the data folder.
    std::string cacheFolder = "content";
    // Every load waits at least this long, as a real load would.
    int loadLatencyMs = 0;
    // How fast the folder source hands out bytes, so progress can be seen.
    int64_t folderBytesPerSecond = 4 * 1024 * 1024;

    // Reads the settings; on problems (filled in) the defaults stay for the broken fields.
    static ContentSettings FromJson(const nlohmann::json& j, std::vector<std::string>* problems);
    // Base URL + "/" + environment + "/": where the catalogue and bundles live.
    std::string RemoteRoot() const;
    std::string CatalogueName() const { return "catalog_" + appVersion + ".json"; }
    std::string HashName() const { return "catalog_" + appVersion + ".hash"; }
};

} // namespace platform::content
