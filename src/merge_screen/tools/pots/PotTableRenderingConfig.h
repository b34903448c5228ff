#pragma once
#include "ui/reward_views/IPotSkinIcons.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools {

// One look of a pot. `id` is the skin id the tool inventory stores; `icon` the
// sprite reward and order views show; `skin` the material that replaces the
// pot's own; `sdf` the sprite whose distance field shapes the pot's glow.
struct PotSkinConfig {
    std::string id;
    std::string icon;
    std::string skin;
    std::string sdf;
};

// The pot table's art: the pot view template and every skin by id.
//
// Asset JSON: {"potViewTemplate": "<template>", "potSkins": {"frog": {"icon": …,
// "skin": …, "sdf": …}, …}}; a skin's id is its key.
class PotTableRenderingConfig final {
public:
    std::string potViewTemplate;
    std::map<std::string, PotSkinConfig> potSkins;

    // The direct look-ups throw std::out_of_range for an unknown skin id;
    // callers that may meet one use TryGetConfig.
    const std::string& GetSkin(const std::string& skinId) const { return Skin(skinId).skin; }
    const std::string& GetIcon(const std::string& skinId) const { return Skin(skinId).icon; }
    const std::string& GetSdf(const std::string& skinId) const { return Skin(skinId).sdf; }
    // Null when the asset has no such skin.
    const PotSkinConfig* TryGetConfig(const std::string& skinId) const;

    // Null for text that is not such an object; every skin lacking a member,
    // and an asset without the default skin "frog", is named in `problems`
    // (the readable skins are kept).
    static std::shared_ptr<PotTableRenderingConfig> Read(std::string_view json, std::vector<std::string>* problems = nullptr);

private:
    const PotSkinConfig& Skin(const std::string& skinId) const;
};

// The skins' icons for the common reward view: empty for an unknown skin.
class PotSkinIcons final : public Core::IPotSkinIcons {
public:
    explicit PotSkinIcons(std::shared_ptr<const PotTableRenderingConfig> config) : _config(std::move(config)) {}
    std::string GetIcon(const std::string& skinId) const override;

private:
    std::shared_ptr<const PotTableRenderingConfig> _config;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
