#include "data/static_data/StaticDataService.h"

#include "data/static_data/CategoryConfigsDataRepository.h"
#include "data/static_data/FakeNicknamesRepository.h"
#include "data/static_data/IFileProvider.h"
#include "data/static_data/ItemConfigsDataRepository.h"
#include "data/static_data/StaticDataDescriptors.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/BoosterConfigsRepository.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/MergeFieldConfigRepository.h"
#include "platform/core/Log.h"
#include "platform/remote_config/IRemoteConfig.h"
#include "ui/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Data {

StaticDataService::StaticDataService(Dependencies dependencies) : _dependencies(std::move(dependencies)) {
    if (!_dependencies.makeFileProvider) throw std::invalid_argument("StaticDataService needs a file provider factory");
    auto provider = [this] { return _dependencies.makeFileProvider(); };
    _mergeFieldConfig = std::make_unique<MergeField::MergeFieldConfigRepository>(provider());
    _generatorConfigs = std::make_unique<MergeField::GeneratorConfigsRepository>(provider());
    _boosterConfigs = std::make_unique<MergeField::BoosterConfigsRepository>(provider());
    _itemDescriptors = std::make_unique<MergeField::ItemDescriptorsRepository>(provider());
    _itemConfigsData = std::make_unique<ItemConfigsDataRepository>(provider());
    _fakeNicknamesConfig = std::make_unique<FakeNicknamesRepository>(provider());
    _staticOrdersV2 = std::make_unique<StaticOrdersV2Repository>(provider());
    _categoryConfigsData = std::make_unique<CategoryConfigsDataRepository>(provider());
}

StaticDataService::~StaticDataService() = default;

void StaticDataService::Initialize() {
    LoadResources();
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

void StaticDataService::LoadResources() {
    _loadingState.SetValue(Core::ELoadingState::Loading);
    using D = StaticDataDescriptors;
    const std::pair<FileRepository*, const std::string*> tables[] = {
        {_mergeFieldConfig.get(), &D::mergeFieldConfig.fileName},
        {_generatorConfigs.get(), nullptr},
        {_boosterConfigs.get(), &D::boosterConfigs.fileName},
        {_itemDescriptors.get(), &D::itemDescriptors.fileName},
        {_itemConfigsData.get(), &D::itemConfigs.fileName},
        {_fakeNicknamesConfig.get(), &D::fakeNicknames.fileName},
        {_staticOrdersV2.get(), &D::staticOrdersV2.fileName},
        {_categoryConfigsData.get(), &D::categoryConfigs.fileName},
    };
    for (const auto& [repository, file] : tables) {
        // Lucky items wait for remote configuration: start from the table without them.
        if (!LoadTable(*repository, file ? *file : std::string(_NO_LUCKY_GENERATOR_CONFIGS))) return;
    }
    _loadingState.SetValue(Core::ELoadingState::Loaded);
}

bool StaticDataService::LoadTable(FileRepository& repository, const std::string& file) {
    try {
        repository.Load(file);
        return true;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[StaticDataService] Table '{}' failed to load: {}", file, e.what()));
        return false;
    }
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
    if (!LoadTable(*lucky, StaticDataDescriptors::generatorConfigs.fileName)) return;
    _generatorConfigs = std::move(lucky);
}

} // namespace Orchardy::Scripts::Data
