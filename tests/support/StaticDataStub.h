#pragma once
// Header-only: the test binaries that use it link the static-data library.
#include "data/static_data/IStaticDataService.h"

#include "platform/rx/ReactiveProperty.h"

namespace testsupport {

// Static data a test fills in: loaded from the start, and every table the
// test does not override throws that it is missing, so a read of an
// unexpected table fails loudly instead of returning an empty one.
class StaticDataStub : public Orchardy::Scripts::Data::IStaticDataService {
public:
    using ELoadingState = Orchardy::Scripts::Core::ELoadingState;

    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    const Orchardy::Scripts::MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override {
        Missing("mergeFieldConfig");
    }
    const Orchardy::Scripts::MergeField::GeneratorConfigsRepository& generatorConfigs() const override {
        Missing("generatorConfigs");
    }
    const Orchardy::Scripts::MergeField::BoosterConfigsRepository& boosterConfigs() const override {
        Missing("boosterConfigs");
    }
    const Orchardy::Scripts::MergeField::ItemDescriptorsRepository& itemDescriptors() const override {
        Missing("itemDescriptors");
    }
    const Orchardy::Scripts::Data::ItemConfigsDataRepository& itemConfigsData() const override {
        Missing("itemConfigsData");
    }
    const Orchardy::Scripts::Data::FakeNicknamesRepository& fakeNicknamesConfig() const override {
        Missing("fakeNicknamesConfig");
    }
    const Orchardy::Scripts::Data::StaticOrdersV2Repository& staticOrdersV2() const override {
        Missing("staticOrdersV2");
    }
    const Orchardy::Scripts::Data::CategoryConfigsDataRepository& categoryConfigsData() const override {
        Missing("categoryConfigsData");
    }

    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loaded};
};

} // namespace testsupport
