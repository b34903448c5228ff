#pragma once
#include "data/localization/SystemLanguage.h"

#include <string>

namespace Orchardy::Scripts::Core {

// The key-to-text table of the current language: the main table
// "localization" with overlays applied over it.
class ILocalizationRepository {
public:
    virtual ~ILocalizationRepository() = default;

    virtual bool isLoaded() const = 0;
    virtual void Load(const std::string& file) = 0;
    // Sets the language of later reads; texts already read stay.
    virtual void Setup(SystemLanguage language) = 0;
    // A missing key is logged and answered with the key itself.
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool TryGetString(const std::string& key, std::string& value) const = 0;
    // False for an empty name or an overlay that cannot be read or is empty.
    virtual bool LoadOverlay(const std::string& fileName) = 0;
    // Re-reads the main table and every overlay in `language`; false before
    // the main table was read.
    virtual bool Reload(SystemLanguage language) = 0;
};

} // namespace Orchardy::Scripts::Core
