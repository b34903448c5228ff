#pragma once
#include <filesystem>
#include <string>

namespace Orchardy::Scripts::Data {

// Reads "<folder>/<fileName>.json" as text. Only plain names are accepted, so
// a table name can never steer the read outside the folder.
class FolderFileReader {
public:
    static std::string Read(const std::filesystem::path& folder, const std::string& fileName);
    static bool IsPlainName(const std::string& fileName);
};

} // namespace Orchardy::Scripts::Data
