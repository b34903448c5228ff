/*
 * Declares the file provider that reads tables from a folder on disk chosen at construction.
 */
#pragma once
#include "data/static_data/IFileProvider.h"

#include <filesystem>

namespace Orchardy::Scripts::Data {

// The built-in balance tables: "<resources folder>/Data/<fileName>.json".
class ResourcesFileProvider final : public IFileProvider {
public:
    static constexpr const char* JSON_FOLDER_PATH = "Data";

    // Takes the parent folder, since the constructor appends JSON_FOLDER_PATH itself.
    explicit ResourcesFileProvider(std::filesystem::path resourcesFolder);
    std::string GetFile(const std::string& fileName) const override;

private:
    std::filesystem::path _folder;
};

} // namespace Orchardy::Scripts::Data
