#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_field/BoosterConfig.h"

#include <map>

namespace Orchardy::Scripts::MergeField {

// "boosterConfigs": boosters by item id.
class BoosterConfigsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, BoosterConfig>& boosterConfigs() const { return _configs; }
    // Raises std::out_of_range "BoosterConfig with id <id> not found." for an unknown id.
    const BoosterConfig& operator[](const std::string& id) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, BoosterConfig> _configs;
};

} // namespace Orchardy::Scripts::MergeField
