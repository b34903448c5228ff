#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A text shown to the player: its key and the first file that shows it.
using Shown = std::map<std::string, std::string>;

bool IsTable(const fs::path& file) { return file.filename().string().find("localization") != std::string::npos; }

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The keys a file hands to the localization: a template's LocalizeText and LocalizeLabel components, and the
// name, title and description keys of items, skins, stickers and configs.
void CollectKeys(const nlohmann::json& node, const std::string& file, Shown& shown) {
    static const std::set<std::string> kKeyFields{"localizationKey", "localizationNameKey", "titleKey", "descriptionKey"};
    if (node.is_object()) {
        const auto typeField = node.find("type");
        const std::string type = typeField != node.end() && typeField->is_string() ? typeField->get<std::string>() : std::string();
        // LocalizeLabel spells its setting "Key".
        for (const char* setting : {"key", "Key"})
            if ((type == "LocalizeText" || type == "LocalizeLabel") && node.contains(setting) && node[setting].is_string() &&
                !node[setting].get<std::string>().empty())
                shown.emplace(node[setting].get<std::string>(), file);
        for (const auto& [field, value] : node.items()) {
            if (kKeyFields.count(field) && value.is_string() && !value.get<std::string>().empty())
                shown.emplace(value.get<std::string>(), file);
            else
                CollectKeys(value, file, shown);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectKeys(value, file, shown);
    }
}

// Every table the game loads: the main one, the events' overlays and the shared one.
std::map<std::string, nlohmann::json> LoadTexts(const fs::path& data) {
    std::map<std::string, nlohmann::json> texts;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().extension() != ".json" || !IsTable(entry.path())) continue;
        const nlohmann::json rows = Read(entry.path());
        EXPECT_TRUE(rows.is_array()) << entry.path();
        if (!rows.is_array()) continue;
        for (const auto& row : rows)
            for (const auto& [language, text] : row.items())
                if (language != "id" && text.is_string() && !text.get<std::string>().empty())
                    texts[row.value("id", std::string())][language] = text;
    }
    return texts;
}

// Whatever the shipped skins, configs, tables and templates show by key reads in each of the game's
// languages: no "mm_shell_4 (Lvl 4)" in any of them.
TEST(ShippedTexts, EveryKeyTheShippedContentShowsHasItsEnglishUkrainianAndRussianText) {
    const fs::path root = testsupport::SourceDir();
    const fs::path data = root / "Orchardy" / "Resources" / "Data";
    Shown shown;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets"))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().extension() == ".json" && !IsTable(entry.path())) files.push_back(entry.path());
    for (const fs::path& file : files) {
        const nlohmann::json content = Read(file);
        ASSERT_FALSE(content.is_discarded()) << file;
        CollectKeys(content, fs::relative(file, root).string(), shown);
    }
    // The voyage's items, the sticker book's and the vitrage window's texts are among them.
    for (const char* key : {"mm_voyage.mm_shell_4", "mm_voyage.mm_pearl_1", "sticker_set_1_1", "vitrage.picture_complete"})
        EXPECT_TRUE(shown.count(key)) << key << " is shown by the shipped content";
    ASSERT_GT(shown.size(), 300u);

    const auto texts = LoadTexts(data);
    for (const auto& [key, file] : shown) {
        const auto row = texts.find(key);
        for (const char* language : {"en", "ua", "ru"})
            EXPECT_TRUE(row != texts.end() && row->second.contains(language))
                << "\"" << key << "\" (shown by " << file << ") has no \"" << language << "\" text";
    }
}

// Ukrainian and Russian are translations, not the English copied over.
TEST(ShippedTexts, TranslationsAreNotTheEnglishText) {
    // The language picker names each language in itself.
    const std::set<std::string> kSameInEveryLanguage{"settings.language.en"};
    const auto texts = LoadTexts(testsupport::SourceDir() / "Orchardy" / "Resources" / "Data");
    for (const auto& [key, row] : texts) {
        if (!row.contains("en") || kSameInEveryLanguage.count(key)) continue;
        const std::string english = row["en"];
        // Letters of the Latin alphabet in a Cyrillic text mean an untranslated word.
        for (const char* language : {"ua", "ru"}) {
            if (!row.contains(language)) continue;
            const std::string text = row[language];
            bool latinWord = false;
            for (size_t i = 0; i + 1 < text.size(); ++i)
                if (std::isalpha(static_cast<unsigned char>(text[i])) && std::isalpha(static_cast<unsigned char>(text[i + 1]))) latinWord = true;
            EXPECT_FALSE(latinWord && text == english) << key << " " << language << ": \"" << text << "\"";
        }
    }
}

} // namespace
