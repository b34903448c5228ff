/*
 * Reads the materials for each kind of sticker from JSON and hands them out by kind. FromJsonText
 * walks a fixed list of kinds, with TypeName supplying the key, and Find looks a kind up in the
 * map that results. Malformed JSON gives an empty config and a logged error.
 */
#include "collections/stickers/StickerRenderingConfig.h"

#include "platform/core/Log.h"
#include "platform/render/MaterialInstance.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Collections {

namespace {

constexpr EStickerType kTypes[] = {EStickerType::Basic, EStickerType::Golden, EStickerType::Holographic};

std::shared_ptr<platform::render::MaterialInstance> ReadMaterial(const nlohmann::json& variation, const char* key,
                                                                 const std::string& kind) {
    const auto it = variation.find(key);
    // The material reader takes text, so the parsed object is written out again; a missing key or
    // a value that is not an object gives null.
    std::shared_ptr<platform::render::MaterialInstance> material =
        it != variation.end() && it->is_object() ? platform::render::MaterialInstance::FromJsonText(it->dump()) : nullptr;
    if (!material) platform::Log::Error("[StickerRenderingConfig] '{}' has no readable {}", kind, key);
    return material;
}

} // namespace

const char* StickerRenderingConfig::TypeName(EStickerType type) {
    switch (type) {
    case EStickerType::Basic: return "Basic";
    case EStickerType::Golden: return "Golden";
    case EStickerType::Holographic: return "Holographic";
    default: return "None";
    }
}

// The pointer leads into this config's map, so it must not outlive the config.
const StickerVariation* StickerRenderingConfig::Find(EStickerType type) const {
    const auto it = stickerVariations.find(type);
    if (it != stickerVariations.end()) return &it->second;
    platform::Log::Error("Sticker variation '{}' not found in rendering config.", TypeName(type));
    return nullptr;
}

StickerRenderingConfig StickerRenderingConfig::FromJsonText(std::string_view json) {
    StickerRenderingConfig config;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so takes the error path below.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    const nlohmann::json* variations = root.is_object() && root.contains("stickerVariations") ? &root["stickerVariations"] : nullptr;
    if (!variations || !variations->is_object()) {
        platform::Log::Error("[StickerRenderingConfig] no \"stickerVariations\" object");
        return config;
    }
    for (EStickerType type : kTypes) {
        const std::string kind = TypeName(type);
        const auto it = variations->find(kind);
        if (it == variations->end() || !it->is_object()) continue;
        StickerVariation variation{ReadMaterial(*it, "materialUi", kind), ReadMaterial(*it, "materialSlot", kind),
                                   ReadMaterial(*it, "materialAnimated", kind)};
        // One missing material drops the whole kind, so a variation loaded here has no null
        // member, and Find later reports that kind as not found.
        if (variation.materialUi && variation.materialSlot && variation.materialAnimated)
            config.stickerVariations.emplace(type, std::move(variation));
    }
    return config;
}

} // namespace Orchardy::Scripts::Collections
