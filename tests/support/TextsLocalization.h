#pragma once
// Header-only: the test binaries that use it link data.
#include "data/localization/ILocalizationRepository.h"

#include <map>
#include <string>

namespace testsupport {

// Localized texts from a map the test fills; a missing key reads as itself.
struct TextsLocalization final : Orchardy::Scripts::Core::ILocalizationRepository {
    bool isLoaded() const override { return true; }
    void Load(const std::string&) override {}
    void Setup(Orchardy::Scripts::Core::SystemLanguage) override {}
    std::string GetString(const std::string& key) const override {
        std::string value;
        return TryGetString(key, value) ? value : key;
    }
    bool TryGetString(const std::string& key, std::string& value) const override {
        const auto found = texts.find(key);
        if (found == texts.end()) return false;
        value = found->second;
        return true;
    }
    bool LoadOverlay(const std::string&) override { return false; }
    bool Reload(Orchardy::Scripts::Core::SystemLanguage) override { return true; }
    std::map<std::string, std::string> texts;
};

} // namespace testsupport
