#pragma once
#include "data/static_data/FileRepository.h"
#include "merge_field/GeneratorConfig.h"

#include <map>
#include <vector>

namespace Orchardy::Scripts::MergeField {

// "generatorConfigs" and "generatorConfigsNoLucky" (same columns): generators by id.
class GeneratorConfigsRepository final : public Data::FileRepository {
public:
    using FileRepository::FileRepository;

    const std::map<std::string, GeneratorConfig>& generatorConfigs() const { return _configs; }
    const GeneratorConfig* Find(const std::string& id) const;

    // Every generator that always yields the category, in id order.
    std::vector<const GeneratorConfig*> GetPermanentSourcesOfCategory(const std::string& categoryId) const;
    // Every generator with the item among its variants; `onlyDisplayable`
    // keeps those item details may list as a source. A blank id has none.
    std::vector<const GeneratorConfig*> GetSourcesOfItem(const std::string& itemId, bool onlyDisplayable) const;
    // Generators that are a permanent source of the category or make an item
    // of it, by generator id. A blank category or no descriptors give none.
    std::map<std::string, const GeneratorConfig*> GetSourcesOfCategory(
        const std::string& categoryId, const std::map<std::string, ItemDescriptor>* itemDescriptors) const;

protected:
    void OnLoaded(const std::string& fileData) override;

private:
    std::map<std::string, GeneratorConfig> _configs;
};

} // namespace Orchardy::Scripts::MergeField
