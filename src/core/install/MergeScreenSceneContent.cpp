/*
 * Loads the merge screen's atlases, templates, palette and rendering settings into one shared
 * bundle, then builds the screen's objects in a scene from it. Load gives null if any part fails,
 * so Install works with a complete bundle. Install creates the root objects and binds the grid and
 * a binder into the scene container. The grid is constructed by its binding's factory, while the
 * binder's Initialize later looks up the other objects under the scene root and hands them their
 * services. The bundle stays alive through the bindings that capture it, and the container holds
 * the grid without owning it.
 */
#include "core/install/MergeScreenSceneContent.h"

#include "core/install/BootstrapInstaller.h"
#include "core/install/InstallerSupport.h"

#include "core/audio/IHapticService.h"
#include "core/audio/ISoundService.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/ISceneService.h"
#include "core/scenes/SceneInstallContext.h"
#include "core/utils/ColorPalette.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/boosters/FieldItemActions.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/model/MergeFieldState.h"
#include "merge_field/production/GeneratorRules.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/grid/CellBlocker.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/HexGridView.h"
#include "merge_screen/grid/SpecialCellView.h"
#include "merge_screen/scene/MergeScreenCamera.h"
#include "merge_screen/selection/FieldItemSelection.h"
#include "merge_screen/selection/MergeItemCandidateIndicator.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/ItemViewComponents.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "merge_screen/views/RenderingConfig.h"
#include "orders/IOrdersService.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/hints/IHintService.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/ViewComponents.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

namespace Field = MergeField;
namespace Screen = MergeScreen;

// These folders serve twice: below the assets folder they locate the files, and in front of a
// template name they form its address.
constexpr const char* kFieldFolder = "merge_screen/field";
constexpr const char* kViewsFolder = "merge_screen/views";
// Each name is both a file name and the end of an address: HexGridView is loaded from
// HexGridView.json and kept as "merge_screen/field/HexGridView". Install creates five of these
// nine directly; the other four are only loaded here, for use through the template registry.
constexpr const char* kFieldTemplates[] = {"MergeScreenCamera", "HexGridView",        "HexCellView",
                                           "CellBlocker",       "SpecialCellView",    "LvlBlockerView",
                                           "MergeFieldView",    "FieldItemSelection", "MergeItemCandidateIndicator"};
constexpr const char* kItemTemplates[] = {"ItemView", "ItemGeneratorView", "SplitterBoosterView", "ClonerBoosterView",
                                          "BrewSkipperBoosterView", "HexBubble"};
// Drawn after the grid's own execution, once the field's items are restored.
constexpr int kViewsExecutionOrder = 100;

std::string Address(const char* folder, const char* name) { return std::string(folder) + "/" + name; }

// The field's own art first, then the item views' marks, then whatever the
// interface resolves (the item pictures among it).
class MergeScreenSprites final : public platform::render::ISpriteSource {
public:
    // The first match wins, so a name in the field atlas hides the same name in the views atlas
    // and in the interface. The interface is looked up on each call, so one that starts after the
    // atlases load is still found. Without an interface or its sprites the result is null.
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        if (const auto* sprite = field.FindSprite(name)) return sprite;
        if (const auto* sprite = views.FindSprite(name)) return sprite;
        const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
        return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    }
    platform::render::SpriteAtlas field, views;
};

// Component types the templates name, added once to the app's registry.
void RegisterComponents(platform::scene::ComponentRegistry& registry, const std::shared_ptr<MergeScreenSprites>& sprites) {
    using Settings = platform::scene::ComponentSettings;
    using Made = std::unique_ptr<platform::scene::Component>;
    // The block's own factories hold the lookups, so they live as long as the registry that names them.
    const platform::render::ISpriteSource* source = sprites.get();
    // HexGridView stands for the whole block: once it is registered, a later load on the same
    // registry stops here, and the factories keep the sprites of the first load.
    if (registry.Find("HexGridView")) return;
    // One type stands for each group, so a group the app has already registered is not added again
    // and keeps the sprite source it was given then.
    if (!registry.Find("SpriteRenderer")) platform::view::RegisterViewComponents(registry, source);
    if (!registry.Find("PolygonCollider2D")) platform::input::RegisterPhysicsComponents(registry);
    if (!registry.Find("ParticleSystem")) platform::particles::RegisterParticleComponents(registry, source);
    if (!registry.Find("ItemView")) Screen::RegisterItemViewComponents(registry, source);
    registry.Register<Screen::HexGridView>("HexGridView");
    registry.Register<Screen::HexCellView>("HexCellView");
    // The captured shared pointer keeps the sprites alive as long as this factory exists. The
    // registrations above got only the plain pointer, so they rely on this capture.
    registry.Register("CellBlocker", [sprites](Settings& s) -> Made { return std::make_unique<Screen::CellBlocker>(s, sprites.get()); });
    registry.Register<Screen::SpecialCellView>("SpecialCellView");
    registry.Register<Screen::LvlBlockerView>("LvlBlockerView");
    registry.Register<Screen::MergeFieldView>("MergeFieldView");
    registry.Register<Screen::FieldItemSelection>("FieldItemSelection");
    registry.Register<Screen::MergeItemCandidateIndicator>("MergeItemCandidateIndicator");
    registry.Register("MergeScreenCamera", [](Settings&) -> Made { return std::make_unique<Screen::MergeScreenCamera>(); });
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on every platform. A file that cannot be opened
    // gives no value, while an empty one gives an empty string.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps an object that something else owns in a shared pointer whose deleter does nothing. The
// owner must outlive every copy, because a copy does not keep the object alive.
template <class T>
std::shared_ptr<T> NotOwned(T* object) {
    return std::shared_ptr<T>(object, [](T*) {});
}

} // namespace

// Everything the installed screen shares. Members are destroyed in reverse order, so the templates
// go before the component registry they were built on. The palette and the rendering settings
// start as default objects, and Load assigns into them in place.
struct MergeScreenViews::Assets {
    std::shared_ptr<platform::scene::ComponentRegistry> components;
    std::shared_ptr<platform::render::TextureCache> textures;
    std::shared_ptr<MergeScreenSprites> sprites = std::make_shared<MergeScreenSprites>();
    std::unique_ptr<platform::scene::TemplateRegistry> templates;
    std::shared_ptr<Utils::ColorPalette> palette = std::make_shared<Utils::ColorPalette>();
    std::shared_ptr<Screen::RenderingConfig> rendering = std::make_shared<Screen::RenderingConfig>();
};

MergeScreenViews::~MergeScreenViews() = default;

std::shared_ptr<MergeScreenViews> MergeScreenViews::Load(const BootstrapInstaller& installer) {
    // Both inputs are checked before any file is read, and a caller gets null together with a
    // warning.
    if (!HasWindowInputs(installer) || installer.assetsFolder.empty()) {
        platform::Log::Warning("[MergeScreen] no view inputs or assets folder; the merge screen has no views");
        return nullptr;
    }
    auto assets = std::make_shared<Assets>();
    assets->components = installer.views.components;
    // The installer's texture cache is shared when there is one; otherwise the bundle gets a cache
    // of its own.
    assets->textures = installer.views.textures ? installer.views.textures : std::make_shared<platform::render::TextureCache>();
    const std::filesystem::path root(installer.assetsFolder);
    // The views atlas is not tried when the field atlas fails. Missing atlases end the load at
    // once, before any component type is registered.
    if (!assets->sprites->field.Load(root / kFieldFolder / "MergeFieldSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->views.Load(root / kViewsFolder / "FieldViewSpriteAtlas.json", *assets->textures)) {
        platform::Log::Error("[MergeScreen] the field's sprite atlases did not load; the merge screen has no views");
        return nullptr;
    }
    // The component types go in before the template files that name them are loaded.
    RegisterComponents(*assets->components, assets->sprites);
    assets->templates = std::make_unique<platform::scene::TemplateRegistry>(*assets->components);
    // From here on failures are collected instead of returned at once, so one run logs every
    // broken template and also a palette or settings problem.
    bool ok = true;
    for (const char* name : kFieldTemplates) {
        const auto loaded = assets->templates->LoadFile(Address(kFieldFolder, name), root / kFieldFolder / (std::string(name) + ".json"));
        if (!loaded.ok()) platform::Log::Error("[MergeScreen] template {}: {}", name, loaded.Describe());
        // Once false, it stays false: a good template after a bad one does not make the load
        // succeed.
        ok = ok && loaded.ok();
    }
    for (const char* name : kItemTemplates) {
        const auto loaded = assets->templates->LoadFile(Address(kViewsFolder, name), root / kViewsFolder / (std::string(name) + ".json"));
        if (!loaded.ok()) platform::Log::Error("[MergeScreen] template {}: {}", name, loaded.Describe());
        ok = ok && loaded.ok();
    }
    // Missing files are turned into exceptions so that they end in the same log line and the same
    // failed result as a parser that throws. A palette failure skips the rendering settings.
    try {
        const auto palette = ReadText(root / kFieldFolder / "MergeFieldPalette.json");
        if (!palette) throw std::invalid_argument("MergeFieldPalette.json is not there");
        *assets->palette = Utils::ColorPalette::FromJson(*palette);
        const auto rendering = ReadText(root / kViewsFolder / "RenderingConfig.json");
        // A missing file and unusable content both end as an empty value, so one check covers the
        // two.
        auto config = rendering ? Screen::RenderingConfig::Read(*rendering, "RenderingConfig.json") : std::nullopt;
        if (!config) throw std::invalid_argument("RenderingConfig.json is not usable");
        *assets->rendering = *config;
    } catch (const std::exception& e) {
        platform::Log::Error("[MergeScreen] {}", e.what());
        ok = false;
    }
    // A partly loaded bundle is dropped here, so no caller receives views with a template or a
    // setting missing.
    if (!ok) return nullptr;
    return std::shared_ptr<MergeScreenViews>(new MergeScreenViews(std::move(assets)));
}

namespace {

// Injects the scene objects once the scene's services stand; the grid
// initialises itself from its own binding.
class MergeScreenViewsBinder final : public di::IInitializable {
public:
    // The container and the root are kept as references, so both must still exist when Initialize
    // runs. The bundle is shared, which keeps the templates and sprites alive with the binder.
    MergeScreenViewsBinder(std::shared_ptr<const MergeScreenViews::Assets> assets, di::Container& scene, platform::scene::Node& root)
        : _assets(std::move(assets)), _scene(scene), _root(root) {}

    void Initialize() override;

private:
    std::shared_ptr<const MergeScreenViews::Assets> _assets;
    di::Container& _scene;
    platform::scene::Node& _root;
};

} // namespace

void MergeScreenViews::Install(Scenes::SceneInstallContext& context) const {
    di::Container& c = context.container;
    platform::scene::Node& root = context.root;
    // A copy of the shared pointer, which the factories below capture; they stay valid even if
    // this MergeScreenViews object is gone.
    const std::shared_ptr<Assets> assets = _assets;
    di::Container* scene = &c;
    // Badges ask the scene for the hint texts they show on a tap.
    assets->templates->SetInjector([scene](platform::scene::Component& component) {
        // Other component types pass through untouched. The badge gets a plain pointer and no
        // share in the hint service, or null when the scene has none.
        if (auto* badge = dynamic_cast<Screen::LvlBlockerView*>(&component))
            badge->Construct(scene->TryResolve<Orders::IHintMessageService>().get());
    });
    // The names are also the node names that the lookups below and in Initialize search for. A
    // template that makes nothing throws before any binding is added.
    for (const char* name : {"MergeScreenCamera", "HexGridView", "MergeFieldView", "FieldItemSelection", "MergeItemCandidateIndicator"})
        if (!assets->templates->Instantiate(Address(kFieldFolder, name), root))
            throw std::runtime_error(std::string("[MergeScreen] the template ") + name + " made nothing");

    // Bound without ownership; the bundle owns the settings, and the bindings below keep the
    // bundle alive.
    c.BindInstance(NotOwned(assets->rendering.get()));
    c.Bind<Screen::ItemFlightPresenterRegistry>().AsSingle();
    // The component was made with its template, so it is looked up and not created. Without it the
    // scene cannot work, hence the exception.
    platform::scene::Node* gridNode = root.Find("HexGridView");
    auto* grid = gridNode ? gridNode->GetComponent<Screen::HexGridView>() : nullptr;
    if (!grid) throw std::runtime_error("[MergeScreen] the grid template has no HexGridView");
    c.Bind<Screen::HexGridView>()
        .To<Screen::HexGridView, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .WithExecutionOrder(kViewsExecutionOrder)
        .FromMethod([grid, assets](di::Resolver& r) {
            // Constructs the existing component in place. Only the field state is required; the
            // services looked up with TryResolve may be absent. The scene node stays the owner, so
            // the container gets a handle that does not delete the grid.
            Screen::HexGridView::Dependencies d;
            d.mergeFieldState = r.Resolve<Field::MergeFieldState>();
            d.sceneService = r.TryResolve<Scenes::ISceneService>();
            d.gameEventsOrchestrator = r.TryResolve<Flow::Events::IGameEventsOrchestrator>();
            d.interactionBlockerService = r.TryResolve<Input::IInteractionBlockerService>();
            d.orderService = r.TryResolve<Orders::IOrdersService>();
            d.soundService = r.TryResolve<Audio::ISoundService>();
            // A plain pointer, valid because this factory holds the bundle.
            d.templates = assets->templates.get();
            d.palette = assets->palette;
            grid->Construct(std::move(d));
            return NotOwned(grid);
        });
    // Its order is 100 + 1 = 101, one step after the grid's 100, so the field views are set up
    // once the grid has initialized.
    c.Bind<MergeScreenViewsBinder>()
        .To<MergeScreenViewsBinder, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .WithExecutionOrder(kViewsExecutionOrder + 1)
        .FromMethod([assets, scene, &root](di::Resolver&) { return std::make_shared<MergeScreenViewsBinder>(assets, *scene, root); });
}

// Connects the created objects to the scene's services. A missing field view throws, while a
// missing camera, canvas, selection frame or candidate indicator is skipped without a log line.
void MergeScreenViewsBinder::Initialize() {
    auto config = _scene.Resolve<Field::MergeFieldConfig>();
    auto state = _scene.Resolve<Field::MergeFieldState>();
    auto service = _scene.Resolve<Field::MergeFieldService>();

    platform::scene::Node* cameraNode = _root.Find("MergeScreenCamera");
    auto* camera = cameraNode ? cameraNode->GetComponent<Screen::MergeScreenCamera>() : nullptr;
    // The node carries two components: the screen's own camera logic, and the platform camera that
    // the grid's canvas needs.
    auto* view = cameraNode ? cameraNode->GetComponent<platform::view::Camera>() : nullptr;
    if (camera) camera->Construct(config, nullptr);
    // The path goes from the root to the grid node and then to its Canvas child. The world camera
    // is set only when both the canvas and the platform camera exist.
    if (platform::scene::Node* canvas = _root.Find("HexGridView/Canvas"))
        if (auto* c = canvas->GetComponent<platform::ui::Canvas>(); c && view) c->setWorldCamera(&view->camera());

    platform::scene::Node* fieldNode = _root.Find("MergeFieldView");
    auto* field = fieldNode ? fieldNode->GetComponent<Screen::MergeFieldView>() : nullptr;
    if (!field) throw std::runtime_error("[MergeScreen] the field view template has no MergeFieldView");
    // The field view shares its state, service and config with the selection frame and the
    // indicator below, so all three work on the same field.
    Screen::MergeFieldView::Dependencies d;
    d.mergeFieldService = service;
    d.fieldState = state;
    d.fieldConfig = config;
    d.staticDataService = _scene.Resolve<Data::IStaticDataService>();
    // Services taken with TryResolve are optional for the field view; static data and the flight
    // presenters are required, and Install has bound the presenters.
    d.generatorRules = _scene.TryResolve<Field::GeneratorRules>();
    d.itemActions = _scene.TryResolve<Field::FieldItemActions>();
    d.renderingConfig = _assets->rendering;
    d.flightPresenters = _scene.Resolve<Screen::ItemFlightPresenterRegistry>();
    d.hintMessageService = _scene.TryResolve<Orders::IHintMessageService>();
    d.hintService = _scene.TryResolve<Orders::IHintService>();
    d.soundService = _scene.TryResolve<Audio::ISoundService>();
    d.hapticService = _scene.TryResolve<Audio::IHapticService>();
    // Plain pointers into the bundle, which this binder keeps alive through its shared pointer.
    d.templates = _assets->templates.get();
    d.sprites = _assets->sprites.get();
    field->Construct(std::move(d));

    // The state and the service are passed by reference, so this call gives the frame no share in
    // owning them; the config is passed as a shared pointer.
    if (platform::scene::Node* frameNode = _root.Find("FieldItemSelection"))
        if (auto* frame = frameNode->GetComponent<Screen::FieldItemSelection>()) frame->Construct(*state, config, *service);
    // The callback finds the node that shows an item. It captures the field view as a plain
    // pointer, so the view must exist as long as the indicator may call it; the state is shared.
    if (platform::scene::Node* indicatorNode = _root.Find("MergeItemCandidateIndicator"))
        if (auto* indicator = indicatorNode->GetComponent<Screen::MergeItemCandidateIndicator>())
            indicator->Construct(state, [field, state](const Field::FieldItem& item) -> platform::scene::Node* {
                // The lookup goes from the item's coordinates to the cell, then by the cell's
                // index to the view. An item at index 7 gives the node of field->Item(7).
                const Field::HexCell* cell = (*state)[item.coordinates];
                Screen::ItemView* itemView = cell ? field->Item(cell->index()) : nullptr;
                // Null when the coordinates have no cell or the cell has no view, so the indicator
                // has to accept an item without a node.
                return itemView ? &itemView->node() : nullptr;
            });
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
