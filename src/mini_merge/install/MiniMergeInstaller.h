#pragma once
#include "mini_merge/layout/MiniMergeFieldData.h"

#include "core/utils/ColorPalette.h"
#include "merge_screen/views/RenderingConfig.h"

#include <memory>
#include <optional>
#include <string>

namespace di {
class Container;
}
namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::MiniMerge {

class IMiniMergeAuxItemConfigSource;
class MiniMergeEventConfig;
class MiniMergeFieldInteraction;
class MiniMergeFieldView;
class MiniMergeGridView;

// The board module's installer in its scene: binds the board's model,
// rules, views and input into the scene container, and a harmless default
// for every hook the host left out. The host configures it first (skin,
// layout, event id, auxiliary items) and binds its own hooks before
// InstallBindings runs.
class MiniMergeInstaller {
public:
    // What the board scene itself holds.
    struct Scene {
        MiniMergeGridView* gridView = nullptr;
        MiniMergeFieldView* fieldView = nullptr;
        MiniMergeFieldInteraction* fieldInteraction = nullptr;
        MergeScreen::RenderingConfig renderingConfig;
        const platform::scene::TemplateRegistry* templates = nullptr;
        const platform::render::ISpriteSource* sprites = nullptr;
        std::shared_ptr<const Core::Utils::ColorPalette> palette;
    };

    // Set in a test scene: a skin and a layout text to fall back on.
    void SetSceneConfig(std::shared_ptr<MiniMergeEventConfig> config, std::string fieldDataJson);
    void SetRuntimeConfig(std::shared_ptr<MiniMergeEventConfig> config, std::optional<MiniMergeFieldData> fieldData,
                          std::string eventIdOverride);
    void SetAuxItemConfigSource(std::shared_ptr<const IMiniMergeAuxItemConfigSource> source);
    // The host hands the scene's interactions to the input itself.
    void SetSkipInteractionLinker() { _skipInteractionLinker = true; }

    // The override when not empty, else the skin's default.
    std::string eventId() const;
    bool skipInteractionLinker() const { return _skipInteractionLinker; }
    // The layout the board was installed with (after InstallBindings).
    const std::optional<MiniMergeFieldData>& fieldData() const { return _fieldData; }

    // Throws std::logic_error without a skin or a usable layout.
    void InstallBindings(di::Container& container, const Scene& scene);

private:
    std::shared_ptr<MiniMergeEventConfig> _config;
    std::string _eventIdOverride;
    std::string _fieldDataJson;
    std::optional<MiniMergeFieldData> _fieldData;
    std::shared_ptr<const IMiniMergeAuxItemConfigSource> _auxItemConfigSource;
    bool _skipInteractionLinker = false;
};

} // namespace Orchardy::Scripts::MiniMerge
