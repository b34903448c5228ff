/*
 * Holds one text per key for the current language, built from the main table and then the overlays
 * in the order they were first asked for. Load reads the main table once, LoadOverlay records a
 * file and applies it, and Reload rebuilds the map from both when the new language reads another
 * column. The language mark kept beside the map decides whether Reload can leave the files alone.
 */
#include "data/localization/LocalizationStringRepository.h"

#include "data/localization/LocalizationRows.h"
#include "data/localization/LocalizationStringData.h"
#include "platform/core/Log.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Core {

LocalizationStringRepository::LocalizationStringRepository(ReadFile readFile) : _readFile(std::move(readFile)) {}

void LocalizationStringRepository::Load(const std::string& file) {
    if (_isLoaded) return;
    _file = file;
    ReadMainTable(_readFile ? _readFile(file) : std::string());
    // Set only after the read, so that a throw above leaves a later Load free to try again.
    _isLoaded = true;
    _readLanguage = _language;
}

void LocalizationStringRepository::ReadMainTable(const std::string& text) {
    _strings.clear();
    const auto rows = ParseLocalizationRows(text);
    for (const LocalizationStringData& row : *rows) {
        // The first row of a repeated key wins here, while in an overlay a later non-empty row
        // replaces the earlier one.
        if (_strings.contains(row.id)) {
            platform::Log::Warning("String => {} has repeated", row.id);
            continue;
        }
        _strings.emplace(row.id, row.GetString(_language));
    }
}

std::string LocalizationStringRepository::GetString(const std::string& key) const {
    auto it = _strings.find(key);
    if (it != _strings.end()) return it->second;
    platform::Log::Error("Not found string with key => {}", key);
    return key;
}

bool LocalizationStringRepository::TryGetString(const std::string& key, std::string& value) const {
    auto it = _strings.find(key);
    if (it == _strings.end()) return false;
    value = it->second;
    return true;
}

bool LocalizationStringRepository::LoadOverlay(const std::string& fileName) {
    if (fileName.empty()) return false;
    // Recorded before it is applied, so an overlay that gives nothing now is tried again when
    // Reload reads the files.
    if (std::find(_overlayFiles.begin(), _overlayFiles.end(), fileName) == _overlayFiles.end())
        _overlayFiles.push_back(fileName);
    return ApplyOverlay(fileName);
}

bool LocalizationStringRepository::ApplyOverlay(const std::string& fileName) {
    std::string text;
    try {
        if (!_readFile) return false;
        text = _readFile(fileName);
    } catch (const std::exception&) {
        return false; // most events ship no overlay of their own
    }
    if (text.empty()) return false;
    // Setup can change the language between reads. A main table read in English and an overlay in
    // Russian leave mixed columns, so the mark is cleared and the next Reload reads everything
    // again.
    if (_readLanguage && !LocalizationStringData::SameColumn(*_readLanguage, _language)) _readLanguage.reset();
    const auto rows = ParseLocalizationRows(text);
    for (const LocalizationStringData& row : *rows) {
        const std::string& value = row.GetString(_language);
        // An empty cell never blanks a key of the main table.
        if (value.empty()) continue;
        auto it = _strings.find(row.id);
        if (it == _strings.end()) {
            _strings.emplace(row.id, value);
            continue;
        }
        platform::Log::Warning("Localization overlay overrides key => {}", row.id);
        it->second = value;
    }
    return true;
}

bool LocalizationStringRepository::Reload(SystemLanguage language) {
    if (!_isLoaded) return false;
    _language = language;
    // Every text held is in that language's column already (the game reads its tables before the
    // saved language is applied, in the English column either way): the tables are not read again.
    if (_readLanguage && LocalizationStringData::SameColumn(*_readLanguage, language)) {
        _readLanguage = language;
        return true;
    }
    // Load returns at once while this flag is true. If the read throws, the flag stays false and
    // Reload answers false until a Load succeeds.
    _isLoaded = false;
    Load(_file);
    for (const std::string& overlay : _overlayFiles) ApplyOverlay(overlay);
    return true;
}

} // namespace Orchardy::Scripts::Core
