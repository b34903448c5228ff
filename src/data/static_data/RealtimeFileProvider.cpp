/*
 * Serves table texts as copies from a shared in-memory map, and throws std::runtime_error both
 * when no map was given and when the name is not in it.
 */
#include "data/static_data/RealtimeFileProvider.h"

#include <stdexcept>

namespace Orchardy::Scripts::Data {

RealtimeFileProvider::RealtimeFileProvider(std::shared_ptr<const Files> files) : _files(std::move(files)) {}

std::string RealtimeFileProvider::GetFile(const std::string& fileName) const {
    if (!_files) throw std::runtime_error("data file '" + fileName + "' is missing (no files given)");
    const auto found = _files->find(fileName);
    if (found == _files->end()) throw std::runtime_error("data file '" + fileName + "' is missing");
    return found->second;
}

} // namespace Orchardy::Scripts::Data
