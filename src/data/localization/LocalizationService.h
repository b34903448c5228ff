#pragma once
#include "core/save/IAutoPersistent.h"
#include "data/localization/ILocalizationService.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

class ILocalizationRepository;
class ISaveService;
class PersistentRegistry;

// Holds the language, saved as "LocalizationService/_currentLanguage".
// A change (the player's, or the saved one restored at start) re-reads the
// localization table and its overlays in that language and is saved, so a
// Russian or Ukrainian choice shows after a restart. Its initialise hook
// installs the static lookup (LocalizationUtils) and the timers' unit texts.
class LocalizationService final : public ILocalizationService, public IAutoPersistent, public di::IInitializable {
public:
    using Interfaces = di::Interfaces<ILocalizationService>;

    static void RegisterPersistence(PersistentRegistry& registry);
    static std::shared_ptr<LocalizationService> Create(di::Resolver& resolver);

    // Without a save service the choice lasts for this run only.
    LocalizationService(std::shared_ptr<ILocalizationRepository> repository, std::shared_ptr<ISaveService> saveService);
    ~LocalizationService() override;

    const rx::IReadOnlyReactiveProperty<SystemLanguage>& CurrentLanguage() const override { return _currentLanguageRx; }
    void ChangeLanguage(SystemLanguage language) override;

    void OnLoaded(int saveVersion) override;
    void Initialize() override;

private:
    void ApplyLanguage(SystemLanguage language);

    SystemLanguage _currentLanguage = SystemLanguage::Unknown;
    rx::ReactiveProperty<SystemLanguage> _currentLanguageRx{SystemLanguage::Unknown};
    std::shared_ptr<ILocalizationRepository> _repository;
    std::shared_ptr<ISaveService> _saveService;
};

} // namespace Orchardy::Scripts::Core
