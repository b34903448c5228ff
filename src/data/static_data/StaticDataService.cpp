#include "data/static_data/StaticDataService.h"

#include "data/localization/LocalizationStringRepository.h"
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
#include "platform/remote_config/IRemoteConfig.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/messenger/StoryMessengerConfigRepository.h"
#include "ui/reporting/DebugExtension.h"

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
        co_return nullptr;
    }
};

} // namespace

StaticDataService::StaticDataService(Dependencies dependencies) : _dependencies(std::move(dependencies)) {
    if (!_dependencies.makeFileProvider) throw std::invalid_argument("StaticDataService needs a file provider factory");
    auto provider = [this] { return _dependencies.makeFileProvider(); };
    if (_dependencies.localization) {
        _localization = _dependencies.localization;
    } else {
        auto texts = std::shared_ptr<IFileProvider>(provider());
        _ownLocalization = std::make_unique<Core::LocalizationStringRepository>(
            [texts](const std::string& name) { return texts->GetFile(name); });
        _localization = _ownLocalization.get();
    }
    _mergeFieldConfig = std::make_unique<MergeField::MergeFieldConfigRepository>(provider());
    _generatorConfigs = std::make_unique<MergeField::GeneratorConfigsRepository>(provider());
    _boosterConfigs = std::make_unique<MergeField::BoosterConfigsRepository>(provider());
    _itemDescriptors = std::make_unique<MergeField::ItemDescriptorsRepository>(provider());
    _itemConfigsData = std::make_unique<ItemConfigsDataRepository>(provider());
    _flaskConfig = std::make_unique<MergeScreen::Tools::FlaskConfigRepository>(provider());
    _flaskLootWhitelist = std::make_unique<MergeScreen::Tools::FlaskLootWhitelistRepository>(provider());
    _giftWhitelist = std::make_unique<MergeScreen::Tools::FlaskLootWhitelistRepository>(provider());
    _fakeNicknamesConfig = std::make_unique<FakeNicknamesRepository>(provider());
    _miniMergeEventConfig = std::make_unique<MiniMergeEventRepository>(provider());
    _miniMergeShared = std::make_unique<MiniMergeSharedRepository>(provider());
    _staticOrdersV2 = std::make_unique<StaticOrdersV2Repository>(provider());
    _ruvaraOrders = std::make_unique<RuvaraOrdersRepository>(provider());
    _ruvaraChoiceOrders = std::make_unique<RuvaraChoiceOrdersRepository>(provider());
    _categoryConfigsData = std::make_unique<CategoryConfigsDataRepository>(provider());
}

StaticDataService::~StaticDataService() { *_alive = false; }

const Story::StoryConfigRepository& StaticDataService::storyConfig() const { return _storyConfig->repository(); }

const StoryMessengerConfigRepository& StaticDataService::storyMessengerConfigs() const {
    return _storyMessengerConfigs->repository();
}

const StarlightCupConfigRepository& StaticDataService::starlightCupConfig() const { return *_starlightCupConfig; }

void StaticDataService::Initialize() {
    CreateConfigRepositories();
    // Runs the table loads now, up to the first configuration asset.
    _loading = LoadResources();
    if (_dependencies.remoteConfigLoading) {
        // A state already Loaded arrives at once, inside this call.
        _remoteConfigSubscription = _dependencies.remoteConfigLoading->loadingState().Subscribe([this](Core::ELoadingState state) {
            if (state != Core::ELoadingState::Loaded || _remoteConfigHandled) return;
            _remoteConfigHandled = true;
            HandleRemoteConfigLoaded();
        });
    }
    platform::Log::Info("Initialize ResourceService");
}

void StaticDataService::CreateConfigRepositories() {
    auto provider = [this]() -> std::unique_ptr<AssetRepository::Provider> {
        if (!_dependencies.contentService) return std::make_unique<NoContentProvider>();
        return std::make_unique<ContentFileProvider>(*_dependencies.contentService);
    };
    _storyConfig = std::make_unique<ContentTableRepository<Story::StoryConfigRepository>>(
        provider(), Story::StepTypeRegistry::WithKnownKinds());
    _storyMessengerConfigs = std::make_unique<ContentTableRepository<StoryMessengerConfigRepository>>(provider());
    _starlightCupConfig = std::make_unique<StarlightCupConfigRepository>(provider());
}

task::Task<void> StaticDataService::LoadResources() {
    _loadingState.SetValue(Core::ELoadingState::Loading);
    using D = StaticDataDescriptors;
    if (!Attempt("Table", D::localization.fileName, [this] { _localization->Load(D::localization.fileName); })) co_return;
    // Lucky items wait for remote configuration: start from the table without them.
    const std::string noLucky = _NO_LUCKY_GENERATOR_CONFIGS;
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
    LoadEventLocalizations();
    _miniMergeShared->LoadShared();
    if (!LoadTables({{_staticOrdersV2.get(), &D::staticOrdersV2.fileName},
                     {_ruvaraOrders.get(), &D::ruvaraOrders.fileName},
                     {_ruvaraChoiceOrders.get(), &D::ruvaraChoiceOrders.fileName},
                     {_categoryConfigsData.get(), &D::categoryConfigs.fileName}}))
        co_return;
    if (!_dependencies.contentService) {
        platform::Log::Warning("[StaticDataService] no content service; the configuration assets stay empty");
        _loadingState.SetValue(Core::ELoadingState::Loaded);
        co_return;
    }
    // After each await only a true result means `this` is still there.
    if (!co_await LoadAsset(*_storyConfig, D::_STORY_CONFIG_ADDRESS, _alive)) co_return;
    if (!co_await LoadAsset(*_storyMessengerConfigs, D::_STORY_MESSENGER_CONFIG_ADDRESS, _alive)) co_return;
    if (!co_await LoadAsset(*_starlightCupConfig, D::_STARLIGHT_CUP_CONFIG_ADDRESS, _alive)) co_return;
    _loadingState.SetValue(Core::ELoadingState::Loaded);
}

bool StaticDataService::LoadTables(std::initializer_list<std::pair<FileRepository*, const std::string*>> tables) {
    for (const auto& [repository, file] : tables) {
        if (!Attempt("Table", *file, [repository = repository, file = file] { repository->Load(*file); })) return false;
    }
    return true;
}

bool StaticDataService::Attempt(const char* kind, const std::string& name, const std::function<void()>& load) {
    try {
        load();
        return true;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StaticDataService] {} '{}' failed to load: {}", kind, name, e.what()));
        return false;
    }
}

void StaticDataService::LoadEventLocalizations() {
    // An event without its own texts is normal: its overlay is skipped silently.
    for (const auto& row : _miniMergeEventConfig->registryRows()) _localization->LoadOverlay(row.FileName(EVENT_LOCALIZATION_TAB));
    if (!_localization->LoadOverlay(SHARED_LOCALIZATION))
        platform::Log::Warning("[StaticDataService] 'shared_localization.json' is missing or empty — shared mini-merge item names fall "
                               "back to their keys (fetch the shared sheet).");
}

task::Task<bool> StaticDataService::LoadAsset(AssetRepository& repository, std::string address, std::shared_ptr<bool> alive) {
    std::string problem;
    try {
        co_await repository.Load(address);
        co_return *alive;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!*alive) co_return false;
    Core::DebugExtension::ReportErrorAsException(fmt::format("[StaticDataService] Asset '{}' failed to load: {}", address, problem));
    co_return false;
}

bool StaticDataService::IsLuckyItemsEnabled() const {
    if (!_dependencies.remoteConfig) return true;
    const auto value = _dependencies.remoteConfig->GetValue(LUCKY_ITEMS_ENABLED_KEY);
    if (value.source() == platform::remote_config::ValueSource::Static || value.AsString().empty()) return true;
    const auto enabled = value.AsBool();
    if (!enabled) platform::Log::Warning("[StaticDataService] '{}' is not a boolean: '{}'", LUCKY_ITEMS_ENABLED_KEY, value.AsString());
    return enabled.value_or(true);
}

void StaticDataService::HandleRemoteConfigLoaded() {
    if (!IsLuckyItemsEnabled()) return;
    auto lucky = std::make_unique<MergeField::GeneratorConfigsRepository>(_dependencies.makeFileProvider());
    // A broken lucky table keeps the generators without lucky items rather than none.
    const std::string& file = StaticDataDescriptors::generatorConfigs.fileName;
    if (!Attempt("Table", file, [&lucky, &file] { lucky->Load(file); })) return;
    _generatorConfigs = std::move(lucky);
}

} // namespace Orchardy::Scripts::Data
