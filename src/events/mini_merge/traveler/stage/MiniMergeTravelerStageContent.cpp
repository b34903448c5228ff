/*
 * Gathers what the traveler stage needs to build its nodes: a sprite atlas, a registry of
 * component types and a set of templates stored under their keys. Load fills them in that order,
 * giving the registry the address of the atlas, and hands over the whole bundle or nothing.
 * CreateStageDoor then builds a door from the stored template. The three members refer to one
 * another, so the bundle has to stay at one address while they are in use.
 */
#include "events/mini_merge/traveler/stage/MiniMergeTravelerStageContent.h"

#include "events/mini_merge/traveler/stage/MiniMergeKeyUnlockOverlay.h"
#include "events/mini_merge/traveler/stage/MiniMergeStageDoorWorldView.h"
#include "events/mini_merge/traveler/stage/MiniMergeTravelOverlay.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBarSlotView.h"
#include "events/mini_merge/traveler/hud/MiniMergeHowToOverlay.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackWorldView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerEventWindow.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStageLabel.h"
#include "ui/rewards/RewardWidgetComponents.h"
#include "ui/widgets/WidgetComponents.h"
#include "events/mini_merge/traveler/stage/OpenGateVfx.h"
#include "data/localization/LocalizationComponents.h"

#include "platform/core/Log.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/scene/Node.h"
#include "platform/ui/UiComponents.h"
#include "platform/view/ViewComponents.h"

#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Registers the platform's and the shared widgets' components first, then the event's own.
// Localization is added only if "LocalizeText" is not yet known, so a registry that already has it
// keeps its entry.
bool MiniMergeTravelerStageContent::RegisterComponents(platform::scene::ComponentRegistry& registry,
                                                       const platform::render::ISpriteSource* sprites) {
    // The same sprite source goes to the view and the particle components, so it must remain valid
    // while the registry uses it.
    platform::view::RegisterViewComponents(registry, sprites);
    platform::input::RegisterPhysicsComponents(registry);
    platform::particles::RegisterParticleComponents(registry, sprites);
    platform::ui::RegisterUiComponents(registry);
    Orchardy::Scripts::Core::RegisterWidgetComponents(registry);
    Orchardy::Scripts::UI::RegisterRewardWidgetComponents(registry);
    // The HUD's and the event window's words follow the player's language.
    if (!registry.Find("LocalizeText")) Orchardy::Scripts::Core::RegisterLocalizationComponents(registry);
    // The chain stops at the first registration that returns false, leaving the later names
    // unregistered. The result covers these event components, not the shared registrations above.
    // A new component used by a template needs its entry here under the name the template gives.
    return registry.Register<MiniMergeStageDoorWorldView>("MiniMergeStageDoorWorldView") &&
           registry.Register<OpenGateVfx>("OpenGateVfx") &&
           registry.Register<MiniMergeKeyUnlockOverlay>("MiniMergeKeyUnlockOverlay") &&
           registry.Register<MiniMergeTravelOverlay>("MiniMergeTravelOverlay") &&
           registry.Register<MiniMergeTravelerItemsBar>("MiniMergeTravelerItemsBar") &&
           registry.Register<MiniMergeTravelerItemsBarSlotView>("MiniMergeTravelerItemsBarSlotView") &&
           registry.Register<MiniMergePendingStackWorldView>("MiniMergePendingStackWorldView") &&
           registry.Register<MiniMergePendingStackView>("MiniMergePendingStackView") &&
           registry.Register<MiniMergeHowToOverlay>("MiniMergeHowToOverlay") &&
           registry.Register<MiniMergeTravelerStageLabel>("MiniMergeTravelerStageLabel") &&
           registry.Register<MiniMergeTravelerHudView>("MiniMergeTravelerHudView") &&
           registry.Register<MiniMergeTravelerEventWindow>("MiniMergeTravelerEventWindow");
}

// The first failure returns null, and the unique_ptr frees whatever had been loaded until then, so
// the caller does not see a half-filled bundle.
std::unique_ptr<MiniMergeTravelerStageContent> MiniMergeTravelerStageContent::Load(const std::filesystem::path& assets,
                                                                                   platform::render::TextureCache& textures,
                                                                                   float scale) {
    // Made on the heap because the registry receives a pointer to `sprites` and `templates` is
    // bound to `components`; handing on the unique_ptr moves neither.
    auto content = std::make_unique<MiniMergeTravelerStageContent>();
    const std::filesystem::path folder = assets / "events" / "mini_merge" / "traveler";
    if (!content->sprites.Load(folder / "MiniMergeTravelerStageAtlas.json", textures, scale)) {
        platform::Log::Error("[MiniMergeTravelerStageContent] cannot read the stage atlas under {}", folder.string());
        return nullptr;
    }
    // Done before the templates are read, so that the component names are known to the registry
    // they are bound to.
    RegisterComponents(content->components, &content->sprites);
    // A new template constant has to be added to this list as well, or its key will not be loaded.
    for (const char* key : {kStageDoor, kKeyUnlockOverlay, kTravelOverlay, kItemsBarSlot, kItemsBar, kPendingStack, kPendingStackBadge,
                            kPendingStackView, kHowToOverlay, kHud, kItemsBarStill, kEventWindow}) {
        // The file name is the part of the key after its last slash:
        // "events/mini_merge/traveler/MiniMergeTravelerHud" is read from
        // "MiniMergeTravelerHud.json" in the folder. The template is still stored under the full
        // key, which is what CreateStageDoor asks for.
        const std::string name = std::string(key).substr(std::string(key).rfind('/') + 1);
        const auto loaded = content->templates.LoadFile(key, folder / (name + ".json"));
        if (!loaded.ok()) {
            platform::Log::Error("[MiniMergeTravelerStageContent] {}", loaded.Describe());
            return nullptr;
        }
    }
    return content;
}

// Null also when the template cannot be instantiated or its root carries no door component. The
// node is made in `scene`, and the caller gets a plain pointer to its component, not ownership.
MiniMergeStageDoorWorldView* MiniMergeTravelerStageContent::CreateStageDoor(platform::scene::Scene& scene) const {
    const auto view = templates.Get(kStageDoor);
    if (!view) return nullptr;
    platform::scene::Node* root = templates.Instantiate(*view, scene);
    if (!root) return nullptr;
    // Switched off before it is returned, so the door does not show at the template's position
    // before it is placed.
    root->SetActive(false);
    return root->GetComponent<MiniMergeStageDoorWorldView>();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
