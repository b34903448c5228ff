#pragma once
#include "data/static_data/IStaticDataService.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::remote_config {
class IRemoteConfig;
}

namespace Orchardy::Scripts::Data {

class IFileProvider;
class FileRepository;

// Owns every balance table for the life of the process. Reads them all inside
// its initialise hook, in a fixed order; the first table that fails stops the
// load, is reported naming the file and the first problem (the boot
// diagnostics keep it as the first error) and leaves loadingState at Loading,
// so a stalled boot says why.
class StaticDataService final : public IStaticDataService, public di::IInitializable {
public:
    static constexpr const char* _NO_LUCKY_GENERATOR_CONFIGS = "generatorConfigsNoLucky";
    static constexpr const char* LUCKY_ITEMS_ENABLED_KEY = "lucky_items_enabled";

    struct Dependencies {
        // One new provider per repository; usually a ResourcesFileProvider.
        std::function<std::unique_ptr<IFileProvider>()> makeFileProvider;
        // Both optional: without them remote configuration never loads and
        // the generators stay without lucky items.
        const Core::ILoading* remoteConfigLoading = nullptr;
        const platform::remote_config::IRemoteConfig* remoteConfig = nullptr;
    };

    explicit StaticDataService(Dependencies dependencies);
    ~StaticDataService() override;

    void Initialize() override;

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { return *_mergeFieldConfig; }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *_generatorConfigs; }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { return *_boosterConfigs; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *_itemDescriptors; }
    const ItemConfigsDataRepository& itemConfigsData() const override { return *_itemConfigsData; }
    const FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_fakeNicknamesConfig; }
    const StaticOrdersV2Repository& staticOrdersV2() const override { return *_staticOrdersV2; }
    const CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categoryConfigsData; }

private:
    void LoadResources();
    bool LoadTable(FileRepository& repository, const std::string& file);
    void HandleRemoteConfigLoaded();
    bool IsLuckyItemsEnabled() const;

    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    Dependencies _dependencies;
    std::unique_ptr<MergeField::MergeFieldConfigRepository> _mergeFieldConfig;
    std::unique_ptr<MergeField::GeneratorConfigsRepository> _generatorConfigs;
    std::unique_ptr<MergeField::BoosterConfigsRepository> _boosterConfigs;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> _itemDescriptors;
    std::unique_ptr<ItemConfigsDataRepository> _itemConfigsData;
    std::unique_ptr<FakeNicknamesRepository> _fakeNicknamesConfig;
    std::unique_ptr<StaticOrdersV2Repository> _staticOrdersV2;
    std::unique_ptr<CategoryConfigsDataRepository> _categoryConfigsData;
    rx::Disposable _remoteConfigSubscription;
    bool _remoteConfigHandled = false;
};

} // namespace Orchardy::Scripts::Data
