#pragma once
#include "platform/render/SpriteAtlas.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"

#include <filesystem>
#include <memory>

namespace platform::render {
class TextureCache;
}
namespace platform::scene {
class Node;
class Scene;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeStageDoorWorldView;

// The traveler board's stage props, read once: their own atlas (drawn from
// "traveler_stage.svg"), the components they are made of, the stage door's
// template, the HUD's key-unlock and travel overlays and its items bar with
// the bar's slot ("events/mini_merge/traveler/<name>"). The HUD's images
// name their pictures in `sprites`, so the HUD's interface draws with it.
struct MiniMergeTravelerStageContent {
    static constexpr const char* kStageDoor = "events/mini_merge/traveler/MiniMergeStageDoor";
    static constexpr const char* kKeyUnlockOverlay = "events/mini_merge/traveler/MiniMergeKeyUnlockOverlay";
    static constexpr const char* kTravelOverlay = "events/mini_merge/traveler/MiniMergeTravelOverlay";
    static constexpr const char* kItemsBar = "events/mini_merge/traveler/MiniMergeTravelerItemsBar";
    static constexpr const char* kItemsBarSlot = "events/mini_merge/traveler/MiniMergeTravelerItemsBarSlot";
    // The pending stack's board prop, its HUD view with the count badge, and the how-to panel.
    static constexpr const char* kPendingStack = "events/mini_merge/traveler/MiniMergePendingStack";
    static constexpr const char* kPendingStackBadge = "events/mini_merge/traveler/MiniMergePendingStackBadge";
    static constexpr const char* kPendingStackView = "events/mini_merge/traveler/MiniMergePendingStackView";
    static constexpr const char* kHowToOverlay = "events/mini_merge/traveler/MiniMergeHowToOverlay";
    // The HUD root with its stage label; the other pieces go under it by the names it lists.
    static constexpr const char* kHud = "events/mini_merge/traveler/MiniMergeTravelerHud";
    // The event card in its four forms, with a still copy of the items bar.
    static constexpr const char* kItemsBarStill = "events/mini_merge/traveler/MiniMergeTravelerItemsBarStill";
    static constexpr const char* kEventWindow = "events/mini_merge/traveler/MiniMergeTravelerEventWindow";

    platform::render::SpriteAtlas sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};

    // Registers the door's components (and the platform's they use) in `registry`.
    static bool RegisterComponents(platform::scene::ComponentRegistry& registry, const platform::render::ISpriteSource* sprites);

    // `assets` is the game's assets folder. Null, with the problem logged,
    // when the atlas or a template cannot be read.
    static std::unique_ptr<MiniMergeTravelerStageContent> Load(const std::filesystem::path& assets,
                                                               platform::render::TextureCache& textures, float scale = 1);

    // A new stage door at the scene's top level, inactive until the door
    // presenter places it; null when the template is missing.
    MiniMergeStageDoorWorldView* CreateStageDoor(platform::scene::Scene& scene) const;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
