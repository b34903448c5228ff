/*
 * Settles the folder once at construction and hands each request to FolderFileReader, keeping no
 * table text of its own between calls.
 */
#include "data/static_data/PersistantFileProvider.h"

#include "data/static_data/FolderFileReader.h"

namespace Orchardy::Scripts::Data {

PersistantFileProvider::PersistantFileProvider(std::filesystem::path persistentDataFolder)
    : _folder(std::move(persistentDataFolder) / "Data") {}

std::string PersistantFileProvider::GetFile(const std::string& fileName) const {
    return FolderFileReader::Read(_folder, fileName);
}

} // namespace Orchardy::Scripts::Data
