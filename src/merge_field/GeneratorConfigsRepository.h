#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_field/GeneratorConfig.h"

#include <map>

namespace Orchardy::Scripts::MergeField {

// "generatorConfigs" and "generatorConfigsNoLucky" (same columns): generators by id.
class GeneratorConfigsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, GeneratorConfig>& generatorConfigs() const { return _configs; }
    const GeneratorConfig* Find(const std::string& id) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, GeneratorConfig> _configs;
};

} // namespace Orchardy::Scripts::MergeField
