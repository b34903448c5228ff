#pragma once
#include "data/static_data/IStaticDataService.h"
#include "platform/content/ContentAsset.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {
class IContentService;
class IRemoteConfigService;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Data {

class IFileProvider;
class FileRepository;
template <class TDesc, class TFile>
class AsyncFileRepository;
template <class TDesc, class TFile>
class IAsyncFileProvider;
template <class TRepository>
class ContentTableRepository;

// Owns every balance table and configuration asset for the life of the
// process. Its initialise hook reads the tables in a fixed order, then awaits
// the configuration assets one at a time on the frame loop. The first table
// or asset that fails stops the load, is reported naming the file and the
// first problem (the boot diagnostics keep it as the first error) and leaves
// loadingState at Loading, so a stalled boot says why. An asset that arrives
// after the service is gone is dropped.
class StaticDataService final : public IStaticDataService, public di::IInitializable {
public:
    static constexpr const char* _NO_LUCKY_GENERATOR_CONFIGS = "generatorConfigsNoLucky";
    static constexpr const char* LUCKY_ITEMS_ENABLED_KEY = "lucky_items_enabled";
    static constexpr const char* SHARED_LOCALIZATION = "shared_localization";
    static constexpr const char* EVENT_LOCALIZATION_TAB = "localization";

    struct Dependencies {
        // One new provider per repository; usually a ResourcesFileProvider.
        std::function<std::unique_ptr<IFileProvider>()> makeFileProvider;
        // Serves the configuration assets. Without it (a game run without
        // content) they are not loaded and stay empty, with a warning; the
        // sticker collection is then joined without its asset.
        Core::IContentService* contentService = nullptr;
        // The game's texts, when they are bound elsewhere; otherwise the
        // service keeps its own repository over a provider of its factory.
        Core::ILocalizationRepository* localization = nullptr;
        // Optional: without it the generators stay without lucky items. Its
        // first Loaded reads the switch, through the service, so only a value
        // the server sent counts.
        const Core::IRemoteConfigService* remoteConfig = nullptr;
    };

    explicit StaticDataService(Dependencies dependencies);
    ~StaticDataService() override;

    void Initialize() override;

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    const Core::ILocalizationRepository& localization() const override { return *_localization; }
    const MergeField::MergeFieldConfigRepository& mergeFieldConfig() const override { return *_mergeFieldConfig; }
    const MergeField::GeneratorConfigsRepository& generatorConfigs() const override { return *_generatorConfigs; }
    const MergeField::BoosterConfigsRepository& boosterConfigs() const override { return *_boosterConfigs; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *_itemDescriptors; }
    const ItemConfigsDataRepository& itemConfigsData() const override { return *_itemConfigsData; }
    const MergeScreen::Tools::FlaskConfigRepository& flaskConfig() const override { return *_flaskConfig; }
    const MergeScreen::Tools::FlaskLootWhitelistRepository& flaskLootWhitelist() const override { return *_flaskLootWhitelist; }
    const MergeScreen::Tools::FlaskLootWhitelistRepository& giftWhitelist() const override { return *_giftWhitelist; }
    const FakeNicknamesRepository& fakeNicknamesConfig() const override { return *_fakeNicknamesConfig; }
    const SpecialEvents::MiniMerge::MiniMergeEventRepository& miniMergeEventConfig() const override { return *_miniMergeEventConfig; }
    const SpecialEvents::MiniMerge::MiniMergeSharedRepository& miniMergeShared() const override { return *_miniMergeShared; }
    const StaticOrdersV2Repository& staticOrdersV2() const override { return *_staticOrdersV2; }
    const SpecialEvents::Ruvara::RuvaraOrdersRepository& ruvaraOrders() const override { return *_ruvaraOrders; }
    const SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository& ruvaraChoiceOrders() const override { return *_ruvaraChoiceOrders; }
    const Progress::LevelConfigRepository& levelConfig() const override { return *_levelConfig; }
    const Progress::ProgressCollectionsRepository& progressCollectionsConfig() const override { return *_progressCollectionsConfig; }
    const CategoryConfigsDataRepository& categoryConfigsData() const override { return *_categoryConfigsData; }
    const Quests::WeeklyGoalsRepository& weeklyGoals() const override { return *_weeklyGoals; }
    const Quests::LoginRewardsRepository& loginRewards() const override { return *_loginRewards; }
    const Story::StoryConfigRepository& storyConfig() const override;
    const Story::Messenger::StoryMessengerConfigRepository& storyMessengerConfigs() const override;
    const Progress::PlayerProgressConfigRepository& playerProgressConfigs() const override;
    const Progress::CharactersConfigRepository& charactersConfig() const override;
    const Tower::TowerConfigRepository& towerConfig() const override;
    const Core::TooltipConfigRepository& tooltipConfig() const override;
    const Progress::PlayerProfileConfigRepository& playerProfile() const override;
    const SpecialEvents::StarlightCup::Data::StarlightCupConfigRepository& starlightCupConfig() const override;
    const Collections::StickerCollectionConfigRepository& stickerCollectionConfig() const override;

private:
    using AssetRepository = AsyncFileRepository<std::string, platform::content::AssetPtr>;

    std::unique_ptr<IAsyncFileProvider<std::string, platform::content::AssetPtr>> ContentProvider() const;
    void CreateConfigRepositories();
    task::Task<void> LoadResources();
    task::Task<bool> LoadStickerCollectionRepository();
    bool LoadTables(std::initializer_list<std::pair<FileRepository*, const std::string*>> tables);
    bool Attempt(const char* kind, const std::string& name, const std::function<void()>& load);
    void LoadEventLocalizations();
    // False when the asset failed (reported) or the service went away meanwhile.
    task::Task<bool> LoadAsset(AssetRepository& repository, std::string address, std::shared_ptr<bool> alive);
    void HandleRemoteConfigLoaded();
    bool IsLuckyItemsEnabled() const;

    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    Dependencies _dependencies;
    std::unique_ptr<Core::ILocalizationRepository> _ownLocalization;
    Core::ILocalizationRepository* _localization = nullptr;
    std::unique_ptr<MergeField::MergeFieldConfigRepository> _mergeFieldConfig;
    std::unique_ptr<MergeField::GeneratorConfigsRepository> _generatorConfigs;
    std::unique_ptr<MergeField::BoosterConfigsRepository> _boosterConfigs;
    std::unique_ptr<MergeField::ItemDescriptorsRepository> _itemDescriptors;
    std::unique_ptr<ItemConfigsDataRepository> _itemConfigsData;
    std::unique_ptr<MergeScreen::Tools::FlaskConfigRepository> _flaskConfig;
    std::unique_ptr<MergeScreen::Tools::FlaskLootWhitelistRepository> _flaskLootWhitelist;
    std::unique_ptr<MergeScreen::Tools::FlaskLootWhitelistRepository> _giftWhitelist;
    std::unique_ptr<FakeNicknamesRepository> _fakeNicknamesConfig;
    std::unique_ptr<SpecialEvents::MiniMerge::MiniMergeEventRepository> _miniMergeEventConfig;
    std::unique_ptr<SpecialEvents::MiniMerge::MiniMergeSharedRepository> _miniMergeShared;
    std::unique_ptr<StaticOrdersV2Repository> _staticOrdersV2;
    std::unique_ptr<SpecialEvents::Ruvara::RuvaraOrdersRepository> _ruvaraOrders;
    std::unique_ptr<SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository> _ruvaraChoiceOrders;
    std::unique_ptr<Progress::LevelConfigRepository> _levelConfig;
    std::unique_ptr<Progress::ProgressCollectionsRepository> _progressCollectionsConfig;
    std::unique_ptr<CategoryConfigsDataRepository> _categoryConfigsData;
    std::unique_ptr<Quests::WeeklyGoalsRepository> _weeklyGoals;
    std::unique_ptr<Quests::LoginRewardsRepository> _loginRewards;
    std::unique_ptr<ContentTableRepository<Story::StoryConfigRepository>> _storyConfig;
    std::unique_ptr<ContentTableRepository<Story::Messenger::StoryMessengerConfigRepository>> _storyMessengerConfigs;
    std::unique_ptr<ContentTableRepository<Progress::PlayerProgressConfigRepository>> _playerProgressConfigs;
    std::unique_ptr<ContentTableRepository<Progress::CharactersConfigRepository>> _charactersConfig;
    std::unique_ptr<ContentTableRepository<Tower::TowerConfigRepository>> _towerConfig;
    std::unique_ptr<ContentTableRepository<Core::TooltipConfigRepository>> _tooltipConfig;
    std::unique_ptr<ContentTableRepository<Progress::PlayerProfileConfigRepository>> _playerProfile;
    std::unique_ptr<SpecialEvents::StarlightCup::Data::StarlightCupConfigRepository> _starlightCupConfig;
    std::unique_ptr<Collections::StickerCollectionConfigRepository> _stickerCollectionConfig;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    task::Task<void> _loading;
    rx::Disposable _remoteConfigSubscription;
    bool _remoteConfigHandled = false;
};

} // namespace Orchardy::Scripts::Data
