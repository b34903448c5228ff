#pragma once

namespace Orchardy::Scripts::MergeField {
struct ItemDescriptor;
struct GeneratorConfig;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Data {

class IStaticDataService;

// Questions about items that need more than one table.
class StaticDataServiceExtensions {
public:
    // A generator item with a configuration in the current generator table
    // (which remote configuration may have replaced); `generatorConfig` is
    // that configuration, or null.
    static bool IsItemProducer(const IStaticDataService& staticData, const MergeField::ItemDescriptor& descriptor,
                               const MergeField::GeneratorConfig*& generatorConfig);
    // A producer that also recharges (a cooldown above 0).
    static bool IsRealGenerator(const IStaticDataService& staticData, const MergeField::ItemDescriptor& descriptor,
                                const MergeField::GeneratorConfig*& generatorConfig);
};

} // namespace Orchardy::Scripts::Data
