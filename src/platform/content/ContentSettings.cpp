/*
 * Reads the content settings from JSON and builds the remote root address from them. Reading
 * carries on past a bad value, notes the problem and in most cases puts a usable value in its
 * place, so the caller gets settings back along with the list of problems.
 */
#include "platform/content/ContentSettings.h"

#include "platform/core/SafePath.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace platform::content {

ContentSettings ContentSettings::FromJson(const nlohmann::json& j, std::vector<std::string>* problems) {
    ContentSettings s;
    json::Reader r(j, "content settings");
    std::string source;
    // The member's own initial value is passed as the fallback, so the defaults live only in the
    // struct.
    r.Optional("appVersion", s.appVersion, s.appVersion);
    r.Optional<std::string>("source", source, "none");
    r.Optional("folder", s.folder, s.folder);
    r.Optional("baseUrl", s.baseUrl, s.baseUrl);
    r.Optional("environment", s.environment, s.environment);
    r.Optional("cacheFolder", s.cacheFolder, s.cacheFolder);
    r.Optional("loadLatencyMs", s.loadLatencyMs, s.loadLatencyMs);
    r.Optional("folderBytesPerSecond", s.folderBytesPerSecond, s.folderBytesPerSecond);
    // An unknown word is reported and leaves the source at None.
    if (source == "folder") s.source = CatalogueSource::Folder;
    else if (source == "http") s.source = CatalogueSource::Http;
    else if (source != "none") r.AddProblem("source", "must be none, folder or http");
    // The environment becomes a folder name in RemoteRoot, so only these three are accepted.
    if (s.environment != "dev" && s.environment != "staging" && s.environment != "live") {
        r.AddProblem("environment", "must be dev, staging or live");
        s.environment = "dev";
    }
    // The version names the catalogue file, so it must stay a plain name.
    if (!SafePath::IsFileName(s.appVersion)) {
        r.AddProblem("appVersion", "must be a plain version text");
        s.appVersion = "0.0.0";
    }
    // This is joined to the data folder, and an absolute path would replace that folder in the
    // join.
    if (!SafePath::IsRelativePath(s.cacheFolder)) {
        r.AddProblem("cacheFolder", "must be a relative path");
        s.cacheFolder = "content";
    }
    // Zero or -5 becomes 1, not the 4 MiB default.
    if (s.folderBytesPerSecond < 1) {
        r.AddProblem("folderBytesPerSecond", "must be at least 1");
        s.folderBytesPerSecond = 1;
    }
    // Only reported; the text stays as given. Other sources do not use it, so it is not checked
    // for them.
    if (s.source == CatalogueSource::Http && s.baseUrl.rfind("https://", 0) != 0 && s.baseUrl.rfind("http://", 0) != 0)
        r.AddProblem("baseUrl", "must be an http or https URL");
    if (problems) *problems = r.problems();
    return s;
}

std::string ContentSettings::RemoteRoot() const {
    // Trailing slashes are dropped so that exactly one separates the parts: "x//" with "dev" gives
    // "x/dev/".
    std::string root = baseUrl;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root + "/" + environment + "/";
}

} // namespace platform::content
