#pragma once
#include "core/loading/ILoading.h"

namespace Orchardy::Scripts::MergeField {
class MergeFieldConfigRepository;
class GeneratorConfigsRepository;
class BoosterConfigsRepository;
class ItemDescriptorsRepository;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Data {

class ItemConfigsDataRepository;
class FakeNicknamesRepository;
class StaticOrdersV2Repository;
class CategoryConfigsDataRepository;

// Every balance table as one repository, readable once loadingState is Loaded.
// The generator repository may be replaced once remote configuration has
// loaded, so take it from here each time instead of keeping it.
class IStaticDataService : public Core::ILoading {
public:
    virtual const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const = 0;
    virtual const MergeField::GeneratorConfigsRepository& generatorConfigs() const = 0;
    virtual const MergeField::BoosterConfigsRepository& boosterConfigs() const = 0;
    virtual const MergeField::ItemDescriptorsRepository& itemDescriptors() const = 0;
    virtual const ItemConfigsDataRepository& itemConfigsData() const = 0;
    virtual const FakeNicknamesRepository& fakeNicknamesConfig() const = 0;
    virtual const StaticOrdersV2Repository& staticOrdersV2() const = 0;
    virtual const CategoryConfigsDataRepository& categoryConfigsData() const = 0;
};

} // namespace Orchardy::Scripts::Data
