/*
 * Builds the repositories for balance tables and configuration assets and fills them in sequence.
 * The constructor makes the table repositories; Initialize makes the asset ones and starts
 * LoadResources, which goes through texts, tables, event texts, assets and finally the joined
 * sticker collection. Attempt and LoadAsset turn a thrown error into a report and a false result,
 * and their callers stop on false. Apart from that sequence, a subscription to the remote
 * configuration can replace the generator table with the one that has lucky items. The shared
 * _alive flag tells a resumed coroutine whether the service still exists.
 */
#include "data/static_data/StaticDataService.h"

#include "data/localization/LocalizationStringRepository.h"
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "data/static_data/StickerSetPagesOnDevice.h"
#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/ContentFileProvider.h"
#include "data/static_data/ContentTableRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticDataDescriptors.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/ruvara/RuvaraOrdersRepository.h"
#include "events/starlight_cup/StarlightCupConfigRepository.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "merge_screen/tools/tables/FlaskLootWhitelistRepository.h"
#include "platform/core/Log.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProfileConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "progress/tables/ProgressCollectionsRepository.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "tower/tables/TowerConfigRepository.h"
#include "ui/tooltips/TooltipConfigRepository.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Data {

namespace {

using SpecialEvents::MiniMerge::MiniMergeEventRepository;
using SpecialEvents::MiniMerge::MiniMergeSharedRepository;
using SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository;
using SpecialEvents::Ruvara::RuvaraOrdersRepository;
using SpecialEvents::StarlightCup::Data::StarlightCupConfigRepository;
using StoryMessengerConfigRepository = Story::Messenger::StoryMessengerConfigRepository;

// Stands in for the content service when the game runs without content; the
// service then never asks it for anything.
class NoContentProvider final : public IAsyncFileProvider<std::string, platform::content::AssetPtr> {
public:
    task::Task<platform::content::AssetPtr> GetFileAsync(std::string) override {
        throw std::runtime_error("no content service to load configuration assets from");
        // Never reached, but its presence makes this function a coroutine, so the exception above
        // goes through the task's promise rather than straight out of the call.
        co_return nullptr;
    }
};

} // namespace

StaticDataService::StaticDataService(Dependencies dependencies) : _dependencies(std::move(dependencies)) {
    // Checked up front because every repository below needs a provider; an empty std::function
    // would otherwise fail with a bare bad_function_call.
    if (!_dependencies.makeFileProvider) throw std::invalid_argument("StaticDataService needs a file provider factory");
    // Goes through the member, since the constructor's parameter has already been moved from.
    auto provider = [this] { return _dependencies.makeFileProvider(); };
    if (_dependencies.localization) {
        // Borrowed, not owned: the given repository must outlive this service.
        _localization = _dependencies.localization;
    } else {
        // Held by shared_ptr so the lambda that captures it stays copyable, as a std::function
        // target must be, and keeps the provider alive as long as the lambda itself.
        auto texts = std::shared_ptr<IFileProvider>(provider());
        _ownLocalization = std::make_unique<Core::LocalizationStringRepository>(
            [texts](const std::string& name) { return texts->GetFile(name); });
        _localization = _ownLocalization.get();
    }
    // The table repositories exist from here on, so their accessors can be called before
    // Initialize, although Load has not run on them yet.
    _mergeFieldConfig = std::make_unique<MergeField::MergeFieldConfigRepository>(provider());
    _generatorConfigs = std::make_unique<MergeField::GeneratorConfigsRepository>(provider());
    _boosterConfigs = std::make_unique<MergeField::BoosterConfigsRepository>(provider());
    _itemDescriptors = std::make_unique<MergeField::ItemDescriptorsRepository>(provider());
    _itemConfigsData = std::make_unique<ItemConfigsDataRepository>(provider());
    _flaskConfig = std::make_unique<MergeScreen::Tools::FlaskConfigRepository>(provider());
    _flaskLootWhitelist = std::make_unique<MergeScreen::Tools::FlaskLootWhitelistRepository>(provider());
    // The same class as the flask whitelist; what differs is the file that LoadResources gives it.
    _giftWhitelist = std::make_unique<MergeScreen::Tools::FlaskLootWhitelistRepository>(provider());
    _fakeNicknamesConfig = std::make_unique<FakeNicknamesRepository>(provider());
    _miniMergeEventConfig = std::make_unique<MiniMergeEventRepository>(provider());
    _miniMergeShared = std::make_unique<MiniMergeSharedRepository>(provider());
    _staticOrdersV2 = std::make_unique<StaticOrdersV2Repository>(provider());
    _ruvaraOrders = std::make_unique<RuvaraOrdersRepository>(provider());
    _ruvaraChoiceOrders = std::make_unique<RuvaraChoiceOrdersRepository>(provider());
    _levelConfig = std::make_unique<Progress::LevelConfigRepository>(provider());
    _progressCollectionsConfig = std::make_unique<Progress::ProgressCollectionsRepository>(provider());
    _categoryConfigsData = std::make_unique<CategoryConfigsDataRepository>(provider());
    _weeklyGoals = std::make_unique<Quests::WeeklyGoalsRepository>(provider());
    _loginRewards = std::make_unique<Quests::LoginRewardsRepository>(provider());
}

// Coroutines hold their own share of this flag, so one that resumes after the service is destroyed
// can still read it and find false.
StaticDataService::~StaticDataService() { *_alive = false; }

// The asset repositories are null until Initialize has created them, so this accessor and the ones
// like it must not be called earlier. After that they return a repository that stays empty until
// its asset arrives.
const Story::StoryConfigRepository& StaticDataService::storyConfig() const { return _storyConfig->repository(); }

const StoryMessengerConfigRepository& StaticDataService::storyMessengerConfigs() const {
    return _storyMessengerConfigs->repository();
}

const Progress::PlayerProgressConfigRepository& StaticDataService::playerProgressConfigs() const {
    return _playerProgressConfigs->repository();
}

const Progress::CharactersConfigRepository& StaticDataService::charactersConfig() const { return _charactersConfig->repository(); }

const Tower::TowerConfigRepository& StaticDataService::towerConfig() const { return _towerConfig->repository(); }

const Core::TooltipConfigRepository& StaticDataService::tooltipConfig() const { return _tooltipConfig->repository(); }

const Progress::PlayerProfileConfigRepository& StaticDataService::playerProfile() const { return _playerProfile->repository(); }

// Returned directly, because this repository is itself the asset loader and has no
// ContentTableRepository around it.
const StarlightCupConfigRepository& StaticDataService::starlightCupConfig() const { return *_starlightCupConfig; }

const Collections::StickerCollectionConfigRepository& StaticDataService::stickerCollectionConfig() const {
    // The pointer is set by the last load step, so this throws before that step and also after a
    // load that stopped early.
    if (!_stickerCollectionConfig) throw std::logic_error("the sticker collection is joined at the end of the static data's load");
    return *_stickerCollectionConfig;
}

void StaticDataService::Initialize() {
    // Must precede LoadResources, which takes pointers to these repositories.
    CreateConfigRepositories();
    // Runs the table loads now, up to the first configuration asset.
    _loading = LoadResources();
    // Subscribing comes after the table loads on purpose of order: a swap to the lucky generators
    // made earlier would be followed by loading the table without lucky items into the new
    // repository.
    if (_dependencies.remoteConfig) {
        // A state already Loaded arrives at once, inside this call.
        _remoteConfigSubscription = _dependencies.remoteConfig->loadingState().Subscribe([this](Core::ELoadingState state) {
            // The first Loaded alone counts. The flag is set before the handler runs, so a later
            // Loaded does not try again, even when the lucky table failed.
            if (state != Core::ELoadingState::Loaded || _remoteConfigHandled) return;
            _remoteConfigHandled = true;
            HandleRemoteConfigLoaded();
        });
    }
    platform::Log::Info("Initialize ResourceService");
}

std::unique_ptr<IAsyncFileProvider<std::string, platform::content::AssetPtr>> StaticDataService::ContentProvider() const {
    // Lets the asset repositories be built the same way with or without content. Both places that
    // call LoadAsset test contentService first, so this provider is not asked for a file.
    if (!_dependencies.contentService) return std::make_unique<NoContentProvider>();
    return std::make_unique<ContentFileProvider>(*_dependencies.contentService);
}

void StaticDataService::CreateConfigRepositories() {
    // Called once per repository, so each one owns a separate provider.
    auto provider = [this] { return ContentProvider(); };
    _storyConfig = std::make_unique<ContentTableRepository<Story::StoryConfigRepository>>(
        provider(), Story::StepTypeRegistry::WithKnownKinds());
    _storyMessengerConfigs = std::make_unique<ContentTableRepository<StoryMessengerConfigRepository>>(provider());
    _playerProgressConfigs = std::make_unique<ContentTableRepository<Progress::PlayerProgressConfigRepository>>(provider());
    _charactersConfig = std::make_unique<ContentTableRepository<Progress::CharactersConfigRepository>>(provider());
    _towerConfig = std::make_unique<ContentTableRepository<Tower::TowerConfigRepository>>(provider());
    _tooltipConfig = std::make_unique<ContentTableRepository<Core::TooltipConfigRepository>>(provider());
    _playerProfile = std::make_unique<ContentTableRepository<Progress::PlayerProfileConfigRepository>>(provider());
    _starlightCupConfig = std::make_unique<StarlightCupConfigRepository>(provider());
}

task::Task<void> StaticDataService::LoadResources() {
    _loadingState.SetValue(Core::ELoadingState::Loading);
    using D = StaticDataDescriptors;
    // The base texts go through Attempt directly because _localization is not a FileRepository
    // pointer. They come first so that the event overlays have something to lie over.
    if (!Attempt("Table", D::localization.fileName, [this] { _localization->Load(D::localization.fileName); })) co_return;
    // Lucky items wait for remote configuration: start from the table without them.
    const std::string noLucky = _NO_LUCKY_GENERATOR_CONFIGS;
    // The list holds pointers to names, which is why the C string constant was first copied into
    // noLucky; LoadTables finishes before returning, so a local is enough. The event table must be
    // in this group, since the next step reads its rows.
    if (!LoadTables({{_mergeFieldConfig.get(), &D::mergeFieldConfig.fileName},
                     {_generatorConfigs.get(), &noLucky},
                     {_boosterConfigs.get(), &D::boosterConfigs.fileName},
                     {_itemDescriptors.get(), &D::itemDescriptors.fileName},
                     {_itemConfigsData.get(), &D::itemConfigs.fileName},
                     {_flaskConfig.get(), &D::flaskConfig.fileName},
                     {_flaskLootWhitelist.get(), &D::flaskLootWhitelist.fileName},
                     {_giftWhitelist.get(), &D::giftWhitelist.fileName},
                     {_fakeNicknamesConfig.get(), &D::fakeNicknames.fileName},
                     {_miniMergeEventConfig.get(), &D::miniMergeEvent.fileName}}))
        co_return;
    // Needs both the base texts and the event registry to be loaded. A missing overlay does not
    // stop the sequence.
    LoadEventLocalizations();
    _miniMergeShared->LoadShared();
    if (!LoadTables({{_staticOrdersV2.get(), &D::staticOrdersV2.fileName},
                     {_ruvaraOrders.get(), &D::ruvaraOrders.fileName},
                     {_ruvaraChoiceOrders.get(), &D::ruvaraChoiceOrders.fileName},
                     {_levelConfig.get(), &D::levelConfig.fileName},
                     {_progressCollectionsConfig.get(), &D::progressCollectionsConfig.fileName},
                     {_categoryConfigsData.get(), &D::categoryConfigs.fileName},
                     {_weeklyGoals.get(), &D::weeklyGoals.fileName},
                     {_loginRewards.get(), &D::loginRewards.fileName}}))
        co_return;
    if (!_dependencies.contentService)
        platform::Log::Warning("[StaticDataService] no content service; the configuration assets stay empty");
    // The array lives in the coroutine's frame, so it stays valid across the awaits in the loop
    // below.
    const std::pair<AssetRepository*, const char*> assets[] = {
        {_storyConfig.get(), D::_STORY_CONFIG_ADDRESS},
        {_storyMessengerConfigs.get(), D::_STORY_MESSENGER_CONFIG_ADDRESS},
        {_playerProgressConfigs.get(), D::_PLAYER_PROGRESS_CONFIG_ADDRESS},
        {_charactersConfig.get(), D::_CHARACTERS_LIST_CONFIG_ADDRESS},
        {_towerConfig.get(), D::_TOWER_CONFIG_ADDRESS},
        {_tooltipConfig.get(), D::_TOOLTIP_CONFIG_ADDRESS},
        {_playerProfile.get(), D::_PLAYER_PROFILE_CONFIG_ADDRESS},
        {_starlightCupConfig.get(), D::_STARLIGHT_CUP_CONFIG_ADDRESS},
    };
    // After each await only a true result means `this` is still there.
    for (const auto& [repository, address] : assets) {
        // Without a content service the && stops at its left side, so nothing is awaited and the
        // loop passes over all eight assets. With one, the next asset is not requested until the
        // current one has succeeded.
        if (_dependencies.contentService && !co_await LoadAsset(*repository, address, _alive)) co_return;
    }
    // Also returns false when the service went away during its await, so the line after it can
    // touch members.
    if (!co_await LoadStickerCollectionRepository()) co_return;
    // Set last, so code that waits for Loaded can call stickerCollectionConfig() without meeting
    // its logic_error.
    _loadingState.SetValue(Core::ELoadingState::Loaded);
}

task::Task<bool> StaticDataService::LoadStickerCollectionRepository() {
    using D = StaticDataDescriptors;
    using namespace Collections;
    // These repositories are locals of the coroutine, so they survive the await below and are
    // freed when the join is done or a load fails.
    auto stickers = std::make_unique<StickerCollectionStickerConfigRepository>(_dependencies.makeFileProvider());
    auto sets = std::make_unique<StickerCollectionSetsConfigRepository>(_dependencies.makeFileProvider());
    auto packs = std::make_unique<StickerPackConfigRepository>(_dependencies.makeFileProvider());
    auto packChances = std::make_unique<StickerPackChancesConfigRepository>(_dependencies.makeFileProvider());
    ContentTableRepository<StickerCollectionAssetsConfigRepository> assets(ContentProvider());
    // The four tables are read before the asset is requested, so a broken table ends the step
    // without waiting for content.
    if (!LoadTables({{stickers.get(), &D::stickerCollectionStickers.fileName},
                     {sets.get(), &D::stickerCollectionSets.fileName},
                     {packs.get(), &D::stickerCollectionPacks.fileName},
                     {packChances.get(), &D::stickerCollectionPackChances.fileName}}))
        co_return false;
    const std::shared_ptr<bool> alive = _alive;
    // False can mean that the service is gone, so this must return before _stickerCollectionConfig
    // is assigned. Without a content service the join goes ahead with an asset repository that was
    // never loaded.
    if (_dependencies.contentService && !co_await LoadAsset(assets, D::_STICKER_COLLECTION_ASSET_CONFIG_ADDRESS, alive))
        co_return false;
    // The joined configuration keeps its own copies; the table repositories may go.
    _stickerCollectionConfig = std::make_unique<StickerCollectionConfigRepository>(*stickers, *sets, assets.repository(), *packs, *packChances,
                                                                          StickerSetPagesOnDevice());
    co_return true;
}

// Loads in list order and stops at the first failure, leaving the later repositories untouched.
// The pointers must be valid for the duration of the call; an empty list counts as success.
bool StaticDataService::LoadTables(std::initializer_list<std::pair<FileRepository*, const std::string*>> tables) {
    for (const auto& [repository, file] : tables) {
        // The init-captures turn the structured bindings into ordinary variables, as bindings
        // could not be captured by name before C++20.
        if (!Attempt("Table", *file, [repository = repository, file = file] { repository->Load(*file); })) return false;
    }
    return true;
}

// Runs load at once on the caller's stack, so the lambdas passed in may capture locals by
// reference. It handles std::exception and what derives from it; another thrown type passes
// through to the caller.
bool StaticDataService::Attempt(const char* kind, const std::string& name, const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const std::exception& e) {
        // With kind Table and name itemConfigs the report begins "[StaticDataService] Table
        // 'itemConfigs' failed to load:" and ends with the exception's own text.
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StaticDataService] {} '{}' failed to load: {}", kind, name, e.what()));
        return false;
    }
}

void StaticDataService::LoadEventLocalizations() {
    // An event without its own texts is normal: its overlay is skipped silently.
    for (const auto& row : _miniMergeEventConfig->registryRows()) _localization->LoadOverlay(row.FileName(EVENT_LOCALIZATION_TAB));
    // Applied after the events' own texts. A false result is logged as a warning and the load goes
    // on.
    if (!_localization->LoadOverlay(SHARED_LOCALIZATION))
        platform::Log::Warning("[StaticDataService] 'shared_localization.json' is missing or empty — shared mini-merge item names fall "
                               "back to their keys (fetch the shared sheet).");
}

// address and alive are taken by value so that the coroutine's frame owns them across the await;
// alive has to remain readable after the service is destroyed. The repository is a reference, so
// its owner must keep it in place while the load runs.
task::Task<bool> StaticDataService::LoadAsset(AssetRepository& repository, std::string address, std::shared_ptr<bool> alive) {
    // Carries the message out of the catch block, where e can no longer be used.
    std::string problem;
    try {
        co_await repository.Load(address);
        // A load that succeeds after the service is gone still yields false, which tells the
        // caller to stop without touching members.
        co_return *alive;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // A failure that arrives after the service is gone is dropped without a report.
    if (!*alive) co_return false;
    Core::DebugExtension::ReportErrorAsException(fmt::format("[StaticDataService] Asset '{}' failed to load: {}", address, problem));
    co_return false;
}

// Lucky items are on unless the remote configuration turns them off: the answer is true without
// one, and true is also the fallback passed along with the key.
bool StaticDataService::IsLuckyItemsEnabled() const {
    return !_dependencies.remoteConfig || _dependencies.remoteConfig->GetBoolValue(LUCKY_ITEMS_ENABLED_KEY, true);
}

void StaticDataService::HandleRemoteConfigLoaded() {
    // When the switch is off, the table loaded at boot simply stays in use.
    if (!IsLuckyItemsEnabled()) return;
    // Filled separately from the live repository, so readers of generatorConfigs() never see a
    // half-loaded table.
    auto lucky = std::make_unique<MergeField::GeneratorConfigsRepository>(_dependencies.makeFileProvider());
    // A broken lucky table keeps the generators without lucky items rather than none.
    const std::string& file = StaticDataDescriptors::generatorConfigs.fileName;
    // A failure is reported but has no effect on loadingState, which belongs to the boot sequence.
    if (!Attempt("Table", file, [&lucky, &file] { lucky->Load(file); })) return;
    // Destroys the previous repository, so a reference obtained from generatorConfigs() before
    // this point must be fetched again.
    _generatorConfigs = std::move(lucky);
}

} // namespace Orchardy::Scripts::Data
