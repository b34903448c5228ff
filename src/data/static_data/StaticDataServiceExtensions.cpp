/*
 * Classifies a merge-field item by combining its descriptor's type with a lookup of its id in the
 * generator table. IsRealGenerator builds on IsItemProducer and adds the cooldown test.
 */
#include "data/static_data/StaticDataServiceExtensions.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptor.h"

namespace Orchardy::Scripts::Data {

bool StaticDataServiceExtensions::IsItemProducer(const IStaticDataService& staticData, const MergeField::ItemDescriptor& descriptor,
                                                 const MergeField::GeneratorConfig*& generatorConfig) {
    // Cleared first, so the early return below cannot leave the caller's earlier pointer in place.
    generatorConfig = nullptr;
    if (descriptor.type != MergeField::EItemType::Generator) return false;
    generatorConfig = staticData.generatorConfigs().Find(descriptor.id);
    return generatorConfig != nullptr;
}

bool StaticDataServiceExtensions::IsRealGenerator(const IStaticDataService& staticData, const MergeField::ItemDescriptor& descriptor,
                                                  const MergeField::GeneratorConfig*& generatorConfig) {
    // The left side must run first: it proves the pointer is not null. With a cooldown of 0 the
    // answer is false, yet generatorConfig still points to the configuration.
    return IsItemProducer(staticData, descriptor, generatorConfig) && generatorConfig->cooldownSec > 0;
}

} // namespace Orchardy::Scripts::Data
