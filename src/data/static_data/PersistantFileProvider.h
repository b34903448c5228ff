#pragma once
#include "data/static_data/IFileProvider.h"

#include <filesystem>

namespace Orchardy::Scripts::Data {

// Tables dropped into the player's data folder: "<data folder>/Data/<fileName>.json".
// Kept for development builds; the shipped flow reads the built-in tables.
class PersistantFileProvider final : public IFileProvider {
public:
    explicit PersistantFileProvider(std::filesystem::path persistentDataFolder);
    std::string GetFile(const std::string& fileName) const override;

private:
    std::filesystem::path _folder;
};

} // namespace Orchardy::Scripts::Data
