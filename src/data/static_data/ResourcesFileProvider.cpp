/*
 * Joins the resources folder with JSON_FOLDER_PATH at construction, then passes each requested
 * name to FolderFileReader together with that folder.
 */
#include "data/static_data/ResourcesFileProvider.h"

#include "data/static_data/FolderFileReader.h"

namespace Orchardy::Scripts::Data {

ResourcesFileProvider::ResourcesFileProvider(std::filesystem::path resourcesFolder)
    : _folder(std::move(resourcesFolder) / JSON_FOLDER_PATH) {}

std::string ResourcesFileProvider::GetFile(const std::string& fileName) const {
    return FolderFileReader::Read(_folder, fileName);
}

} // namespace Orchardy::Scripts::Data
