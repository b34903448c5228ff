/*
 * Keeps the player's language and pushes it first into the text repository, then to observers.
 * Initialize installs the static lookups before it applies the language; OnLoaded and
 * ChangeLanguage go through the same ApplyLanguage. The language is held twice, in a plain field
 * registered for saving and in a reactive property, and ApplyLanguage brings the two level.
 */
#include "data/localization/LocalizationService.h"

#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/TimeConverter.h"
#include "data/localization/ILocalizationRepository.h"
#include "data/localization/LocalizationUtils.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

void LocalizationService::RegisterPersistence(PersistentRegistry& registry) {
    registry.Auto<LocalizationService>("LocalizationService")
        .Field("_currentLanguage", &LocalizationService::_currentLanguage);
}

std::shared_ptr<LocalizationService> LocalizationService::Create(di::Resolver& resolver) {
    // Optional here: the save (no preferences store).
    return std::make_shared<LocalizationService>(resolver.Resolve<ILocalizationRepository>(),
                                                 resolver.TryResolve<ISaveService>());
}

LocalizationService::LocalizationService(std::shared_ptr<ILocalizationRepository> repository,
                                         std::shared_ptr<ISaveService> saveService)
    : _repository(std::move(repository)), _saveService(std::move(saveService)) {}

LocalizationService::~LocalizationService() {
    // Another service may have installed its own repository since; clearing the lookups then would
    // take its texts away.
    if (LocalizationUtils::repository() == _repository.get()) {
        LocalizationUtils::Init(nullptr);
        TimeConverter::SetLookup({});
    }
}

void LocalizationService::OnLoaded(int saveVersion) {
    (void)saveVersion;
    // A value written straight to the registered field bypasses the reactive property; this passes
    // it on to the repository and the observers.
    ApplyLanguage(_currentLanguage);
}

void LocalizationService::Initialize() {
    LocalizationUtils::Init(_repository);
    TimeConverter::SetLookup([](std::string_view key) { return LocalizationUtils::GetLocalizedString(std::string(key)); });
    ApplyLanguage(_currentLanguage);
    platform::Log::Info("LocalizationService Initialized");
}

void LocalizationService::ChangeLanguage(SystemLanguage language) {
    // Both copies must match before the call is skipped, since a field changed outside
    // ApplyLanguage leaves the property and the texts behind.
    if (language == _currentLanguage && language == _currentLanguageRx.Value()) return;
    ApplyLanguage(language);
    if (!_saveService) {
        platform::Log::Warning("[LocalizationService] no save service: the language choice is kept for this run only");
        return;
    }
    _saveService->SaveNow(*this);
}

void LocalizationService::ApplyLanguage(SystemLanguage language) {
    _currentLanguage = language;
    if (_repository) {
        _repository->Setup(language);
        // Before the table was read this does nothing: the first read takes the language set above.
        _repository->Reload(language);
    }
    // Set last, so that observers woken by it read texts already in the new language.
    _currentLanguageRx.SetValue(language);
}

} // namespace Orchardy::Scripts::Core
