/*
 * Builds the tower scene's node tree from templates and then lets TowerInstaller bind what it
 * finds there. InstallTowerSceneContent loads the templates once, at install, and stores a
 * callback in the scene registry that shares them between builds of the scene. On a build,
 * Instantiate makes the world, bubble and screen under the scene's root, fills the screen's groups
 * and connects the tower view to its outside parts. A missing screen stops the build with an
 * exception, while other missing templates are logged and the scene goes on without them.
 */
#include "game/install/TowerSceneContent.h"

#include <string_view>

#include "game/install/InstallerSupport.h"
#include "game/install/MainSceneContent.h"
#include "game/install/TowerInstaller.h"
#include "core/scenes/SceneInstallContext.h"
#include "core/scenes/SceneRegistry.h"
#include "tower/characters/CharacterChoreView.h"
#include "tower/characters/TowerCharactersView.h"
#include "tower/clusters/ChooseTowerStyleProgressBar.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/ui/NavigateBackMarker.h"
#include "tower/view/TowerView.h"
#include "tower/screen/TowerScreen.h"
#include "ui/hud/TopPanelView.h"
#include "ui/views/ViewBehaviour.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/view/Camera.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

constexpr const char* kWorldTemplate = "tower/TowerWorld";
constexpr const char* kScreenTemplate = "tower/TowerScreen";
constexpr const char* kChoreViewTemplate = "tower/CharacterChoreView";
constexpr const char* kTopPanelTemplate = "ui/hud/TopPanel";
constexpr const char* kCharactersTemplate = "tower/TowerCharactersView";
// The canvas the tower camera places: the style panel, the marker and the hold bar share the tower's units on it.
constexpr const char* kTowerCanvasTemplate = "tower/TowerCanvas";
constexpr const char* kStylePanelTemplate = "tower/ui/ChooseTowerStyleView";
constexpr const char* kMarkerTemplate = "tower/ui/NavigateBackMarker";
constexpr const char* kHoldBarTemplate = "tower/ui/ChooseTowerStyleProgressBar";
// Each display view goes into its group of the screen.
struct Placement {
    const char* address;
    // A path below the screen's node: "Footer/DailyQuestsSlot" is the slot inside the footer.
    const char* group;
};
constexpr const char* kMergeScreenButtonTemplate = "tower/ui/MergeScreenButton";
constexpr Placement kDisplayViews[] = {
    {kMergeScreenButtonTemplate, "Footer"},
    {"tower/ui/DayProgressButton", "Footer"},
    {"progress/collections/ProgressCollectionsButton", "Footer"},
    {"ui/collections/StickerCollectionBadge", "Footer"},
    {"quests/login_rewards/LoginRewardsBoard", "Footer/LoginRewardsSlot"},
    {"quests/daily/DailyQuestsButton", "Footer/DailyQuestsSlot"},
};

// What one install keeps for building the scene. The registry refers to the component types
// without owning them, so they are declared before it and destroyed after it.
struct TowerTemplates {
    std::shared_ptr<platform::scene::ComponentRegistry> components;
    std::shared_ptr<platform::scene::TemplateRegistry> registry;
    // The top panel, which other screens make too.
    std::shared_ptr<platform::scene::TemplateRegistry> shared;
};

template <class T>
std::shared_ptr<T> Borrowed(T* component) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), component);
}

// Makes a template under the parent. A failure is logged here and comes back as null, so callers
// test the result but need not log it.
platform::scene::Node* Make(const TowerTemplates& templates, const char* address, platform::scene::Node& parent) {
    platform::scene::Node* made = templates.registry->Instantiate(address, parent);
    if (!made) platform::Log::Error("[Tower] the template {} made nothing", address);
    return made;
}

// Make plus a lookup of the component on the new root node. The two failures log different
// messages, and a node without its component stays in the tree although null is returned.
template <class T>
T* Made(const TowerTemplates& templates, const char* address, platform::scene::Node& parent) {
    platform::scene::Node* made = Make(templates, address, parent);
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (made && !component) platform::Log::Error("[Tower] the template {} lacks its view", address);
    return component;
}

// The bubble and the tower canvas are drawn and hit through the tower's camera.
void UseTowerCamera(platform::scene::Node* canvasNode, platform::scene::Node& world) {
    auto* camera = world.GetComponentInChildren<platform::view::Camera>(true);
    auto* canvas = canvasNode ? canvasNode->GetComponent<platform::ui::Canvas>() : nullptr;
    if (camera && canvas) canvas->setWorldCamera(&camera->camera());
}

// The tower view's references to objects outside its own template.
void HandTheViewItsParts(const TowerTemplates& templates, Tower::TowerView& view, Tower::TowerScreen& screen,
                         platform::scene::Node& world, platform::scene::Node& root) {
    view._towerScreen = &screen;
    // A characters view already set on the tower view is kept, so a second one is not made beside
    // it.
    if (!view._charactersView) view._charactersView = Made<Tower::TowerCharactersView>(templates, kCharactersTemplate, world);
    platform::scene::Node* canvas = Make(templates, kTowerCanvasTemplate, root);
    // The style panel, marker and hold bar are children of this canvas, so without it the view
    // keeps whatever it had for them.
    if (!canvas) return;
    UseTowerCamera(canvas, world);
    view._chooseTowerStyleView = Made<Tower::ChooseTowerStyleView>(templates, kStylePanelTemplate, *canvas);
    // The panel shows only while a style is being chosen.
    if (view._chooseTowerStyleView) view._chooseTowerStyleView->node().SetActive(false);
    view._navigateBackMarker = Made<Tower::NavigateBackMarker>(templates, kMarkerTemplate, *canvas);
    view._chooseTowerStyleProgressBar = Made<Tower::ChooseTowerStyleProgressBar>(templates, kHoldBarTemplate, *canvas);
}

// Builds the scene's objects, each view injected from the scene's container
// (the project's services through it), before the installer binds the input
// object it finds among them.
void Instantiate(const TowerTemplates& templates, Scenes::SceneInstallContext& context) {
    di::Container* scene = &context.container;
    // The injector has to be in place before the first template is made, since views get their
    // services while they are being instantiated.
    templates.registry->SetInjector([scene](platform::scene::Component& component) {
        if (auto* view = platform::scene::CastComponent<ViewBehaviour>(component)) view->Construct(*scene);
    });
    platform::scene::Node* world = Make(templates, kWorldTemplate, context.root);
    platform::scene::Node* bubble = Make(templates, kChoreViewTemplate, context.root);
    platform::scene::Node* screenNode = Make(templates, kScreenTemplate, context.root);
    auto* screen = screenNode ? screenNode->GetComponent<Tower::TowerScreen>() : nullptr;
    // The display views and the tower view below are attached to the screen, so nothing useful can
    // be built without it.
    if (!screen) throw std::runtime_error("[Tower] the tower screen template has no TowerScreen");
    // The panel's template comes from the shared registry but is instantiated through this scene's
    // own one, so that its views get the injector set above.
    const auto topPanel = templates.shared ? templates.shared->Get(kTopPanelTemplate) : nullptr;
    if (!topPanel) platform::Log::Error("[Tower] the template {} made nothing", kTopPanelTemplate);
    if (platform::scene::Node* header = topPanel ? screenNode->Find("Header") : nullptr)
        if (platform::scene::Node* panel = templates.registry->Instantiate(*topPanel, *header))
            if (auto* top = panel->GetComponent<UI::TopPanelView>()) AddRewardCollectors(*top, *scene);
    for (const Placement& placement : kDisplayViews) {
        // A group the screen template does not have is skipped without a log, together with its
        // view.
        platform::scene::Node* group = screenNode->Find(placement.group);
        platform::scene::Node* made = group ? Make(templates, placement.address, *group) : nullptr;
        // Item rewards granted on the tower wait on the pending stack, which the merge screen's button leads to.
        if (made && std::string_view(placement.address) == kMergeScreenButtonTemplate) AddPendingRewardLanding(*made, *scene);
    }
    auto* choreView = bubble ? bubble->GetComponent<Tower::CharacterChoreView>() : nullptr;
    auto* towerView = world ? world->GetComponentInChildren<Tower::TowerView>(true) : nullptr;
    if (world) UseTowerCamera(bubble, *world);
    if (towerView) HandTheViewItsParts(templates, *towerView, *screen, *world, context.root);
    else platform::Log::Error("[Tower] the tower world has no TowerView");
    // Either view may be null here, when its template failed or lacks the component.
    screen->SetSceneViews(towerView, choreView);
    // The registry outlives this scene and the injector holds a plain pointer to the scene's
    // container, so it is cleared before the build ends.
    templates.registry->SetInjector(nullptr);

    // The scene registers the screen as one of its initialisable objects.
    context.container.BindInterfacesAndSelfTo<Tower::TowerScreen>().AsSingle().NonLazy().FromInstance(Borrowed(screen));
}

// Reads the two required templates at once and declares the others by path. Null is returned when
// either required one fails, but the loading goes on so that both errors reach the log.
std::shared_ptr<TowerTemplates> LoadTemplates(const BootstrapInstaller& installer) {
    auto templates = std::make_shared<TowerTemplates>();
    templates->components = installer.views.components;
    templates->registry = std::make_shared<platform::scene::TemplateRegistry>(*templates->components);
    const std::filesystem::path assets(installer.assetsFolder);
    bool ok = true;
    const auto load = [&](const char* address) {
        // The address doubles as the path: "tower/TowerWorld" is read from tower/TowerWorld.json
        // below the assets folder.
        const auto loaded = templates->registry->LoadFile(address, assets / (std::string(address) + ".json"));
        if (loaded.ok()) return;
        platform::Log::Error("[Tower] template {}: {}", address, loaded.Describe());
        ok = false;
    };
    // The scene cannot be built without these; the rest are read when the scene is first built.
    load(kWorldTemplate);
    load(kScreenTemplate);
    const auto declare = [&](const char* address) { templates->registry->Declare(address, assets / (std::string(address) + ".json")); };
    declare(kChoreViewTemplate);
    templates->shared = SharedTemplates(installer, kTopPanelTemplate);
    for (const char* address : {kCharactersTemplate, kTowerCanvasTemplate, kStylePanelTemplate, kMarkerTemplate, kHoldBarTemplate})
        declare(address);
    for (const Placement& placement : kDisplayViews) declare(placement.address);
    return ok ? templates : nullptr;
}

} // namespace

void InstallTowerSceneContent(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer) {
    std::shared_ptr<TowerTemplates> templates;
    if (HasWindowInputs(installer) && !installer.assetsFolder.empty()) templates = LoadTemplates(installer);
    else platform::Log::Warning("[BootstrapInstaller] no view inputs or assets folder; \"TowerScene\" has no views");
    // The callback owns the templates, so they last as long as the registry keeps it, and a later
    // build of the scene does not load them again.
    registry.SetInstaller(Scenes::SceneName::TowerScene, [templates](Scenes::SceneInstallContext& context) {
        if (templates) Instantiate(*templates, context);
        // Must follow Instantiate, because the bindings search the root's children for the input
        // object that the world template brings.
        TowerInstaller::InstallBindings(context);
    });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
