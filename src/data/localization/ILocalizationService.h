#pragma once
#include "data/localization/SystemLanguage.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Core {

// The player's language: observers get the current value on subscribing,
// then every change.
class ILocalizationService {
public:
    virtual ~ILocalizationService() = default;
    virtual const rx::IReadOnlyReactiveProperty<SystemLanguage>& CurrentLanguage() const = 0;
    // Re-reads the texts in `language` and keeps the choice in the save.
    virtual void ChangeLanguage(SystemLanguage language) = 0;
};

} // namespace Orchardy::Scripts::Core
