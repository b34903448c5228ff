#pragma once
#include "core/utils/ColorPalette.h"
#include "merge_screen/views/RenderingConfig.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform::render {
class TextureCache;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeEventConfig;

// What the board's scenes draw with, read once: the board's atlas, its own
// component registry and view templates ("mini_merge/views/<name>"), the
// backplate palette, the sorting layers, and the test skin and layout.
struct MiniMergeBoardContent {
    // The development panel's template, in development builds.
    static constexpr const char* kDebugOverlay = "mini_merge/views/MiniMergeDebugOverlay";

    platform::render::SpriteAtlas sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    std::shared_ptr<const Core::Utils::ColorPalette> palette;
    MergeScreen::RenderingConfig renderingConfig;
    std::shared_ptr<MiniMergeEventConfig> testSkin;
    std::string testLayoutJson;

    // `assets` is the game's assets folder; `scale` sizes the atlas for the
    // screen (1 at 1080 pixels wide). Null, with the problems logged, when
    // the atlas or a template cannot be read.
    static std::unique_ptr<MiniMergeBoardContent> Load(const std::filesystem::path& assets, platform::render::TextureCache& textures,
                                                       float scale = 1);
};

} // namespace Orchardy::Scripts::MiniMerge
