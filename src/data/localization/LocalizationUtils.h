#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {

class ILocalizationRepository;

// The localization lookup for every part of the interface, without injection.
// The language service installs the repository when it initialises.
class LocalizationUtils {
public:
    // Raised by GetLocalizedString before the language service initialised.
    class NotReady : public std::logic_error {
    public:
        NotReady() : std::logic_error("LocalizationUtils: the localization service has not initialised") {}
    };

    static void Init(std::shared_ptr<ILocalizationRepository> repository);
    static const ILocalizationRepository* repository();

    // An empty key logs "GetLocalizedString: string is null" and gives
    // "string is null"; a missing key gives the key itself.
    static std::string GetLocalizedString(const std::string& key);
    // The text when the key is set, present and not empty; the fallback in
    // every other case, never logged.
    static std::string GetLocalizedStringOr(const std::string& key, const std::string& fallback);
};

} // namespace Orchardy::Scripts::Core
