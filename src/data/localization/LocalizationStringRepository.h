#pragma once
#include <optional>
#include "data/localization/ILocalizationRepository.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {

// Texts of the main table for one language, with overlays (the mini-merge
// events' own tabs and the shared one) added or replacing keys; later
// overlays win. Files are read through `readFile`, which returns a data
// file's whole text and throws when it cannot be read (the static-data
// service passes its resources provider).
class LocalizationStringRepository final : public ILocalizationRepository {
public:
    using ReadFile = std::function<std::string(const std::string& fileName)>;

    explicit LocalizationStringRepository(ReadFile readFile);

    bool isLoaded() const override { return _isLoaded; }
    // Reads once; a table that is not a JSON array of rows raises and leaves
    // the repository unloaded.
    void Load(const std::string& file) override;
    void Setup(SystemLanguage language) override { _language = language; }
    std::string GetString(const std::string& key) const override;
    bool TryGetString(const std::string& key, std::string& value) const override;
    bool LoadOverlay(const std::string& fileName) override;
    bool Reload(SystemLanguage language) override;

    SystemLanguage language() const { return _language; }
    const std::vector<std::string>& overlayFiles() const { return _overlayFiles; }

private:
    void ReadMainTable(const std::string& text);
    bool ApplyOverlay(const std::string& fileName);

    std::map<std::string, std::string, std::less<>> _strings;
    SystemLanguage _language = SystemLanguage::English;
    ReadFile _readFile;
    std::vector<std::string> _overlayFiles;
    std::string _file;
    bool _isLoaded = false;
    // The language every text held was read in; unset once an overlay was read in another.
    std::optional<SystemLanguage> _readLanguage;
};

} // namespace Orchardy::Scripts::Core
