/*
 * Reads the pot table's art from JSON text and answers look-ups by skin id. Reading is lenient: a
 * faulty skin is dropped and noted while the others stay usable. All look-ups go through
 * TryGetConfig and differ only in how they treat an unknown id.
 */
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"

#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// Every pot starts in this skin (the tool inventory's default).
constexpr const char* kDefaultSkin = "frog";

// Returns false and leaves `into` untouched when the key is absent, not a string or empty. The
// type test must come before get_ref, which throws on another type.
bool ReadText(const nlohmann::json& json, const char* key, std::string& into) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) return false;
    into = found->get<std::string>();
    return true;
}

} // namespace

const PotSkinConfig* PotTableRenderingConfig::TryGetConfig(const std::string& skinId) const {
    const auto found = potSkins.find(skinId);
    // Points into the map, so it is valid only while the config lives and the entry stays in it.
    return found == potSkins.end() ? nullptr : &found->second;
}

std::string PotSkinIcons::GetIcon(const std::string& skinId) const {
    const PotSkinConfig* config = _config ? _config->TryGetConfig(skinId) : nullptr;
    return config ? config->icon : std::string();
}

const PotSkinConfig& PotTableRenderingConfig::Skin(const std::string& skinId) const {
    const PotSkinConfig* config = TryGetConfig(skinId);
    if (!config) throw std::out_of_range("[PotTableRenderingConfig] no pot skin '" + skinId + "'");
    return *config;
}

std::shared_ptr<PotTableRenderingConfig> PotTableRenderingConfig::Read(std::string_view json, std::vector<std::string>* problems) {
    std::vector<std::string> found;
    const nlohmann::json document = platform::json::ParseJsonOrDiscarded(json);
    if (!document.is_object()) {
        // Replaces whatever the caller's list held, as the assignment at the end does too.
        if (problems) *problems = {"the document is not a JSON object"};
        return nullptr;
    }
    auto config = std::make_shared<PotTableRenderingConfig>();
    // The turntable's pot views come with the table; pictures alone need no template.
    ReadText(document, "potViewTemplate", config->potViewTemplate);
    if (const auto skins = document.find("potSkins"); skins != document.end() && skins->is_object()) {
        for (const auto& [id, entry] : skins->items()) {
            PotSkinConfig skin;
            skin.id = id;
            // The object test comes first, since the reads look up keys in the entry. An entry
            // with icon and skin but no sdf is left out altogether and gives one problem line.
            const bool whole = entry.is_object() && ReadText(entry, "icon", skin.icon) && ReadText(entry, "skin", skin.skin) &&
                               ReadText(entry, "sdf", skin.sdf);
            if (!whole) {
                found.push_back("potSkins." + id + " lacks its icon, skin or sdf");
                continue;
            }
            config->potSkins.emplace(id, std::move(skin));
        }
    } else {
        found.push_back("potSkins is missing");
    }
    // Checked even when potSkins is absent, so such an asset yields two problems and still returns
    // a config.
    if (!config->TryGetConfig(kDefaultSkin)) found.push_back(std::string("the default skin '") + kDefaultSkin + "' is missing");
    if (problems) *problems = std::move(found);
    return config;
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
