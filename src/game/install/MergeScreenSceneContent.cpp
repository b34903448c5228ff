#include "game/install/MergeScreenSceneContent.h"
#include "game/install/MainSceneContent.h"

#include "game/install/BootstrapInstaller.h"
#include "core/utils/ProcessRandom.h"
#include "game/install/InstallerSupport.h"

#include "core/audio/IHapticService.h"
#include "core/audio/ISoundService.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/input/InteractionContextLinker.h"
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
#include "merge_field/boosters/FieldBoosters.h"
#include "merge_screen/animation/LuckyFlightPresenter.h"
#include "events/ruvara/RuvaraFlightFxPool.h"
#include "events/ruvara/RuvaraSpecialEvent.h"
#include "events/ruvara/RuvaraChestTooltip.h"
#include "events/ruvara/RuvaraChoiceSpecialEvent.h"
#include "ui/widgets/TimerView.h"
#include "platform/ui/RectTransform.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "merge_screen/animation/LuckyItemConfig.h"
#include "merge_screen/animation/MergeFieldAnimator.h"
#include "merge_screen/effects/EffectComponents.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/hints/HintMessagePanel.h"
#include "merge_screen/hints/HintMessageViewPool.h"
#include "merge_screen/input/IMergeFieldInteraction.h"
#include "merge_screen/input/MergeScreenInteractions.h"
#include "ui/layout/RenderingLayers.h"
#include "merge_screen/input/MergeScreenLayers.h"
#include "merge_screen/grid/CellBlocker.h"
#include "merge_screen/grid/CellSlicedItemView.h"
#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/grid/HexGridView.h"
#include "merge_screen/grid/SpecialCellView.h"
#include "merge_screen/scene/MergeScreenCamera.h"
#include "merge_screen/selection/FieldItemSelection.h"
#include "merge_screen/selection/MergeItemCandidateIndicator.h"
#include "merge_screen/pot_table/PotAnimationController.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/flask/FlaskView.h"
#include "merge_screen/flask/FlaskViewComponents.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "merge_screen/input/IToolInteractions.h"
#include "merge_screen/mortar/MortarAnimationController.h"
#include "merge_screen/mortar/MortarView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "merge_screen/views/BoostersScreenTintView.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "merge_screen/views/ItemView.h"
#include "merge_screen/views/ItemViewComponents.h"
#include "merge_screen/tools/ToolUnlockHint.h"
#include "rewards/records/ERewardType.h"
#include "progress/tables/PlayerProgressConfigRepository.h"
#include "merge_screen/views/LvlBlockerView.h"
#include "merge_screen/views/RenderingConfig.h"
#include "orders/IOrdersService.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "merge_field/production/IOrdersHelperFilterService.h"
#include "platform/core/FrameLoop.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "orders/hints/IHintMessageService.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHintService.h"
#include "merge_field/boosters/IFieldItemStorage.h"
#include "orders/storage/ItemStorageButton.h"
#include "orders/storage/ItemStorageComponents.h"
#include "orders/storage/TowerButton.h"
#include "orders/panel/IOrdersPanelView.h"
#include "events/coin_craze/EventTimerBadgesView.h"
#include "shop/IAdMediationService.h"
#include "story/service/IStoryService.h"
#include "orders/info/BoosterInfoBoxView.h"
#include "orders/info/InfoBoxComponents.h"
#include "orders/info/InfoBoxView.h"
#include "orders/hints/views/CompleteOrderHint.h"
#include "orders/hints/views/CookOrderHint.h"
#include "orders/hints/views/HintServiceBinder.h"
#include "orders/hints/views/HintViewComponents.h"
#include "orders/hints/views/MergeItemsHint.h"
#include "orders/hints/views/OpenChoresHint.h"
#include "orders/hints/views/PrepareOrderHint.h"
#include "orders/hints/views/SkipCooldownHint.h"
#include "orders/hints/views/TakeRewardHint.h"
#include "orders/hints/views/TapGeneratorHint.h"
#include "merge_screen/tools/IPotView.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IPendingRewardService.h"
#include "platform/rx/MessageBroker.h"
#include "merge_field/discovery/ItemProgressService.h"
#include "merge_field/production/IQuestProductionContextService.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/IInitializable.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/core/Random.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/badges/BadgeComponents.h"
#include "ui/badges/BadgeHolderView.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"
#include "platform/view/ViewComponents.h"
#include "ui/badges/BadgeComponents.h"
#include "ui/widgets/TimerView.h"
#include "ui/windows/IWindowService.h"
#include "collections/service/IStickerCollectionService.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "orders/OrderPanelConfig.h"
#include "orders/panel/ChoresCardView.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "orders/OrderRemovalPresenterRegistry.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrderViewFactory.h"
#include "orders/panel/OrdersPanelComponents.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/panel/OutOfOrdersView.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/flights/FieldCollectablesAnimationConfig.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardViewComponents.h"
#include "ui/hud/TopPanelView.h"
#include "ui/views/ViewBehaviour.h"

#include <filesystem>
#include <random>
#include <tuple>
#include <fstream>
#include <sstream>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

namespace Field = MergeField;
namespace Screen = MergeScreen;

constexpr const char* kFieldFolder = "merge_screen/field";
constexpr const char* kViewsFolder = "merge_screen/views";
constexpr const char* kEffectsFolder = "merge_screen/effects";
// Ruvara's chest tooltips: their config and their bubble.
constexpr const char* kRuvaraFolder = "events/ruvara";
constexpr const char* kHintsFolder = "merge_screen/hints";
constexpr const char* kPotTableFolder = "merge_screen/pot_table";
constexpr const char* kPotsFolder = "merge_screen/pots";
// The flask beside the field: its art, its skeleton and its template.
constexpr const char* kFlaskFolder = "merge_screen/flask";
// The turntable, one pot, and the slice that drops a brewed ingredient into it.
constexpr const char* kPotTableTemplates[] = {"PotTableRenderer", "PotView", "CellSlicedItemView"};
// The pots' skeletons by library key, each a file of the pot table's folder.
constexpr const char* kPotSkeletons[] = {"pot", "pot_foam", "pot_roaster"};
constexpr const char* kFieldTemplates[] = {"MergeScreenCamera", "HexGridView",        "HexCellView",
                                           "CellBlocker",       "SpecialCellView",    "LvlBlockerView",
                                           "MergeFieldView",    "FieldItemSelection", "MergeItemCandidateIndicator",
                                           "MergeScreenCanvas", "MergeFieldInteraction"};
constexpr const char* kItemTemplates[] = {"ItemView", "ItemGeneratorView", "SplitterBoosterView", "ClonerBoosterView",
                                          "BrewSkipperBoosterView", "HexBubble"};
// The tint over the screen while a booster waits for its target, and the portals it opens over cells.
constexpr const char* kBoosterTintTemplates[] = {"BoostersScreenTintView", "BoostersCellPortal"};
constexpr const char* kEffectTemplates[] = {"GeneratedItemPs", "MergeItemsVfx", "NewGeneratorVfx", "SplitterSlashPs",
                                            "SplitterSlashImpactPs", "ClonerBeamPs", "ClonerRingPs", "BrewSkipperBoosterAnimator",
                                            "LuckyGiftTrailPs", "LuckyUnpackBurstPs", "LuckyGiftPiecesPs"};
constexpr const char* kHintTemplates[] = {"HintMessagePanel", "HintMessageView"};
// The storage box and the tower button beside the field, in the screen's canvas.
constexpr const char* kStorageFolder = "orders/storage";
constexpr const char* kStorageTemplates[] = {"ItemStorageButton", "TowerButton"};
// Scene objects made under the root, in this order.
constexpr const char* kSceneObjects[] = {"MergeScreenCamera", "MergeFieldInteraction", "HexGridView", "MergeFieldView",
                                         "FieldItemSelection", "MergeItemCandidateIndicator", "MergeScreenCanvas"};
// The pot table stands above the field; its interaction is one of the screen's.
constexpr int kHintMessagePoolSize = 5;
// The focused item's box under the field, and the booster's box inside the booster tint.
constexpr const char* kInfoFolder = "orders/info";
constexpr const char* kInfoTemplates[] = {"InfoBoxView", "BoosterInfoBoxCanvas"};
// The idle hints, made under the screen's canvas when a screen element registers them.
constexpr const char* kHintViewsFolder = "orders/hints";
constexpr const char* kHintViewTemplates[] = {"CompleteOrderHint", "OpenChoresHint", "TakeRewardHint", "CookOrderHint",
                                              "PrepareOrderHint", "MergeItemsHint", "SkipCooldownHint", "TapGeneratorHint",
                                              "SpecialCellPulseIndicator", "LiberateSpecialCellVfx"};
// The orders panel under the screen's canvas, its cards and the top panel the rewards fly to.
constexpr const char* kPanelFolder = "orders/panel";
constexpr const char* kPanelTemplates[] = {"OrdersPanel", "OrderView", "OrderRewardView", "OrderLifetimeTimer"};
constexpr const char* kTopPanelTemplate = "ui/hud/TopPanel";
constexpr const char* kEventTimerBadgesTemplate = "events/coin_craze/EventTimerBadgesView";
// The mortar stands beside the field; its interaction is one of the screen's.
constexpr const char* kMortarFolder = "merge_screen/mortar";
constexpr const char* kMortarTemplates[] = {"MortarView"};

// Drawn after the grid's own execution, once the field's items are restored.
constexpr int kViewsExecutionOrder = 100;

std::string Address(const char* folder, const char* name) { return std::string(folder) + "/" + name; }

// The field's own art first, then the item views' marks, then whatever the
// interface resolves (the item pictures among it).
class MergeScreenSprites final : public platform::render::ISpriteSource {
public:
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        if (const auto* sprite = field.FindSprite(name)) return sprite;
        if (const auto* sprite = views.FindSprite(name)) return sprite;
        if (const auto* sprite = effects.FindSprite(name)) return sprite;
        if (const auto* sprite = potTable.FindSprite(name)) return sprite;
        if (const auto* sprite = potSkins.FindSprite(name)) return sprite;
        if (const auto* sprite = flask.FindSprite(name)) return sprite;
        if (const auto* sprite = mortar.FindSprite(name)) return sprite;
        const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
        return ui && ui->sprites() ? ui->sprites()->FindSprite(name) : nullptr;
    }
    platform::render::SpriteAtlas field, views, effects, potTable, potSkins, flask, mortar;
    platform::skeleton::SkeletonLibrary skeletons;
};

// The screen's templates are read against a registry of their own: the
// drawables there resolve the field's art, whatever other screens registered
// under the same type names for theirs.
void RegisterComponents(platform::scene::ComponentRegistry& registry, const std::shared_ptr<MergeScreenSprites>& sprites) {
    using Settings = platform::scene::ComponentSettings;
    using Made = std::unique_ptr<platform::scene::Component>;
    // The block's own factories hold the lookups, so they live as long as the registry that names them.
    const platform::render::ISpriteSource* source = sprites.get();
    platform::ui::RegisterUiComponents(registry);
    platform::view::RegisterViewComponents(registry, source);
    platform::input::RegisterPhysicsComponents(registry);
    platform::particles::RegisterParticleComponents(registry, source);
    platform::skeleton::RegisterSkeletonComponents(registry, sprites->skeletons);
    Screen::RegisterItemViewComponents(registry, source);
    Screen::RegisterEffectComponents(registry);
    Screen::RegisterInteractionComponents(registry);
    Screen::RegisterHintMessageComponents(registry);
    Orders::RegisterItemStorageButtonComponents(registry);
    Orders::RegisterInfoBoxComponents(registry, source);
    Orders::RegisterHintViewComponents(registry);
    // The orders panel holds the features' widgets.
    UI::RegisterBadgeComponents(registry);
    registry.Register<Screen::HexGridView>("HexGridView");
    registry.Register<Screen::HexCellView>("HexCellView");
    registry.Register("CellBlocker", [sprites](Settings& s) -> Made { return std::make_unique<Screen::CellBlocker>(s, sprites.get()); });
    registry.Register<Screen::SpecialCellView>("SpecialCellView");
    registry.Register<Screen::LvlBlockerView>("LvlBlockerView");
    registry.Register<Screen::MergeFieldView>("MergeFieldView");
    registry.Register<Screen::FieldItemSelection>("FieldItemSelection");
    registry.Register<Screen::MergeItemCandidateIndicator>("MergeItemCandidateIndicator");
    registry.Register("MergeScreenCamera", [](Settings&) -> Made { return std::make_unique<Screen::MergeScreenCamera>(); });
    registry.Register<Screen::CellSlicedItemView>("CellSlicedItemView");
    registry.Register<TimerView>("TimerView");
    // The cards' extra-reward slots show their rewards like the reward lists do.
    registry.Register<Rewards::RewardView>("RewardView");
    registry.Register<Rewards::RewardViewHolder>("RewardViewHolder");
    Events::Ruvara::RegisterRuvaraTooltipComponents(registry);
    registry.Register<Screen::Tools::PotTableRenderer>("PotTableRenderer");
    registry.Register<Screen::Tools::PotView>("PotView");
    registry.Register<Screen::Tools::PotAnimationController>("PotAnimationController");
    Screen::Tools::RegisterFlaskViewComponents(registry);
    registry.Register<Screen::Tools::MortarView>("MortarView");
    registry.Register<Screen::Tools::MortarAnimationController>("MortarAnimationController");
    registry.Register("MergeFieldRewardView",
                      [source](Settings& s) -> Made { return std::make_unique<Screen::MergeFieldRewardView>(s, source); });
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <class T>
std::shared_ptr<T> NotOwned(T* object) {
    return std::shared_ptr<T>(object, [](T*) {});
}

} // namespace

struct MergeScreenViews::Assets {
    std::shared_ptr<platform::scene::ComponentRegistry> components;
    std::shared_ptr<platform::render::TextureCache> textures;
    std::shared_ptr<MergeScreenSprites> sprites = std::make_shared<MergeScreenSprites>();
    std::unique_ptr<platform::scene::TemplateRegistry> templates;
    std::shared_ptr<Utils::ColorPalette> palette = std::make_shared<Utils::ColorPalette>();
    std::shared_ptr<Screen::RenderingConfig> rendering = std::make_shared<Screen::RenderingConfig>();
    // Absent: lucky products fly the default way.
    std::optional<Screen::LuckyItemConfig> lucky;
    // The orders panel's templates: what they make is injected from the scene's container.
    std::unique_ptr<platform::scene::TemplateRegistry> panelTemplates;
    std::shared_ptr<const Orders::OrderPanelConfig> panelConfig;
    // The top panel is the project's own view; it is made with the project's components.
    std::shared_ptr<platform::scene::ComponentRegistry> projectComponents;
    // The top panel and the event timers' badges, read when the screen is first built.
    std::shared_ptr<platform::scene::TemplateRegistry> shared;
    // Absent: Ruvara's chest cards open no tooltip.
    std::shared_ptr<const Events::Ruvara::RuvaraTooltipConfig> ruvaraTooltips;
};

MergeScreenViews::~MergeScreenViews() = default;

// What the screen's views are read from, kept from the install until the screen is first built.
struct MergeScreenViews::Inputs {
    ViewServices views;
    std::string assetsFolder;
};

std::shared_ptr<MergeScreenViews> MergeScreenViews::Load(const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer) || installer.assetsFolder.empty()) {
        platform::Log::Warning("[MergeScreen] no view inputs or assets folder; the merge screen has no views");
        return nullptr;
    }
    auto inputs = std::make_shared<Inputs>();
    // Only what the reading needs: the scene manager and the view registry stay with their owners.
    inputs->views.components = installer.views.components;
    inputs->views.textures = installer.views.textures;
    inputs->assetsFolder = installer.assetsFolder;
    // The top panel's template is the project's, shared with the other screens that show it.
    SharedTemplates(installer, kTopPanelTemplate);
    inputs->views.sharedTemplates = SharedTemplates(installer, kEventTimerBadgesTemplate);
    return std::shared_ptr<MergeScreenViews>(new MergeScreenViews(std::move(inputs)));
}

bool MergeScreenViews::Loaded() const {
    if (!_tried) {
        _tried = true;
        _assets = Read(*_inputs);
    }
    return _assets != nullptr;
}

std::shared_ptr<MergeScreenViews::Assets> MergeScreenViews::Read(const Inputs& inputs) {
    auto assets = std::make_shared<Assets>();
    assets->components = std::make_shared<platform::scene::ComponentRegistry>();
    assets->textures = inputs.views.textures ? inputs.views.textures : platform::render::TextureCache::Process();
    const std::filesystem::path root(inputs.assetsFolder);
    if (!assets->sprites->field.LoadDeferred(root / kFieldFolder / "MergeFieldSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->views.LoadDeferred(root / kViewsFolder / "FieldViewSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->effects.LoadDeferred(root / kEffectsFolder / "FieldEffectsSpriteAtlas.json", *assets->textures)) {
        platform::Log::Error("[MergeScreen] the field's sprite atlases did not load; the merge screen has no views");
        return nullptr;
    }
    if (!assets->sprites->potTable.LoadDeferred(root / kPotTableFolder / "PotTableSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->potSkins.LoadDeferred(root / kPotsFolder / "PotSkinsSpriteAtlas.json", *assets->textures))
        platform::Log::Error("[MergeScreen] the pot table's art did not load");
    for (const char* skeleton : kPotSkeletons)
        if (!assets->sprites->skeletons
                 .LoadFile(Address(kPotTableFolder, skeleton), root / kPotTableFolder / (std::string(skeleton) + ".json"), assets->sprites.get())
                 .data)
            platform::Log::Error("[MergeScreen] the pot skeleton {} did not load", skeleton);
    if (!assets->sprites->flask.LoadDeferred(root / kFlaskFolder / "FlaskSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->skeletons.LoadFile(Address(kFlaskFolder, "flask"), root / kFlaskFolder / "flask.json", &assets->sprites->flask).data)
        platform::Log::Error("[MergeScreen] the flask's art did not load");
    if (!assets->sprites->mortar.LoadDeferred(root / kMortarFolder / "MortarSpriteAtlas.json", *assets->textures) ||
        !assets->sprites->skeletons.LoadFile(Address(kMortarFolder, "mortar"), root / kMortarFolder / "mortar.json", &assets->sprites->mortar).data)
        platform::Log::Error("[MergeScreen] the mortar's art did not load");
    if (!assets->sprites->skeletons.LoadFile(Address(kEffectsFolder, "new_generator_box"), root / kEffectsFolder / "new_generator_box.json",
                                             &assets->sprites->effects)
             .data)
        platform::Log::Error("[MergeScreen] the new generator's box did not load");
    RegisterComponents(*assets->components, assets->sprites);
    // The order cards show event extras (traveler items) in reward views of their own.
    if (!assets->components->Find("RewardView")) Rewards::RegisterRewardViewComponents(*assets->components);
    Assets* held = assets.get();
    Orders::RegisterOrdersPanelComponents(
        *assets->components, [held]() -> const platform::scene::TemplateRegistry* { return held->panelTemplates.get(); },
        assets->sprites.get());
    assets->templates = std::make_unique<platform::scene::TemplateRegistry>(*assets->components);
    assets->panelTemplates = std::make_unique<platform::scene::TemplateRegistry>(*assets->components);
    // The tint makes its portals from the screen's own templates.
    assets->components->Register("BoostersScreenTintView",
                                 [templates = assets->templates.get()](platform::scene::ComponentSettings& s)
                                     -> std::unique_ptr<platform::scene::Component> {
                                     return std::make_unique<Screen::BoostersScreenTintView>(s, templates);
                                 });
    bool ok = true;
    // Each template is read when the screen first makes a view of it: a start on the tower reads none of them.
    for (const char* name : kFieldTemplates)
        assets->templates->Declare(Address(kFieldFolder, name), root / kFieldFolder / (std::string(name) + ".json"));
    const auto declareAll = [&](const char* folder, auto& names) {
        for (const char* name : names) assets->templates->Declare(Address(folder, name), root / folder / (std::string(name) + ".json"));
    };
    declareAll(kViewsFolder, kItemTemplates);
    declareAll(kViewsFolder, kBoosterTintTemplates);
    declareAll(kEffectsFolder, kEffectTemplates);
    declareAll(kHintsFolder, kHintTemplates);
    declareAll(kStorageFolder, kStorageTemplates);
    declareAll(kPotTableFolder, kPotTableTemplates);
    declareAll(kInfoFolder, kInfoTemplates);
    declareAll(kHintViewsFolder, kHintViewTemplates);
    assets->templates->Declare(Address(kFlaskFolder, "FlaskView"), root / kFlaskFolder / "FlaskView.json");
    declareAll(kMortarFolder, kMortarTemplates);
    for (const char* name : kPanelTemplates)
        assets->panelTemplates->Declare(Address(kPanelFolder, name), root / kPanelFolder / (std::string(name) + ".json"));
    if (const auto panelConfig = ReadText(root / kPanelFolder / "OrderPanelConfig.json")) {
        std::vector<std::string> problems;
        assets->panelConfig = Orders::OrderPanelConfig::Read(*panelConfig, &problems);
        for (const std::string& problem : problems) platform::Log::Error("[MergeScreen] OrderPanelConfig.json: {}", problem);
    }
    if (!assets->panelConfig) platform::Log::Error("[MergeScreen] OrderPanelConfig.json is not usable; the screen shows no orders");
    assets->projectComponents = inputs.views.components;
    assets->shared = inputs.views.sharedTemplates;
    if (const auto tooltips = ReadText(root / kRuvaraFolder / "RuvaraTooltipConfig.json")) {
        std::vector<std::string> problems;
        if (auto config = Events::Ruvara::RuvaraTooltipConfig::Read(*tooltips, &problems))
            assets->ruvaraTooltips = std::make_shared<const Events::Ruvara::RuvaraTooltipConfig>(std::move(*config));
        for (const std::string& problem : problems) platform::Log::Error("[MergeScreen] RuvaraTooltipConfig.json: {}", problem);
        assets->templates->Declare(Address(kRuvaraFolder, "RuvaraChestTooltip"), root / kRuvaraFolder / "RuvaraChestTooltip.json");
    }
    if (const auto lucky = ReadText(root / kEffectsFolder / "LuckyItemConfig.json"))
        assets->lucky = Screen::LuckyItemConfig::Read(*lucky, "LuckyItemConfig.json");
    try {
        const auto palette = ReadText(root / kFieldFolder / "MergeFieldPalette.json");
        if (!palette) throw std::invalid_argument("MergeFieldPalette.json is not there");
        *assets->palette = Utils::ColorPalette::FromJson(*palette);
        const auto rendering = ReadText(root / kViewsFolder / "RenderingConfig.json");
        auto config = rendering ? Screen::RenderingConfig::Read(*rendering, "RenderingConfig.json") : std::nullopt;
        if (!config) throw std::invalid_argument("RenderingConfig.json is not usable");
        *assets->rendering = *config;
    } catch (const std::exception& e) {
        platform::Log::Error("[MergeScreen] {}", e.what());
        ok = false;
    }
    if (!ok) return nullptr;
    return assets;
}

namespace {

// The scene's pointer interactions are scene objects that the project's
// input groups hold while the screen lives. A scene is taken down nodes
// first and its container after, and input switched in between (an unlock
// cut short, a tutorial step) would reach interactions already gone; so the
// scene's root hands them back as soon as it starts to go.
class SceneInteractionsRelease final : public platform::scene::Component {
public:
    std::function<void()> release;

protected:
    // The root's own components go before its children, which are still in memory then.
    void OnDestroy() override { Release(); }

private:
    void Release() {
        if (!release) return;
        auto once = std::move(release);
        release = nullptr;
        once();
    }
};

// The panel's cards, made from the panel configuration's template and given
// their collaborators from the scene's container.
void BindOrderViewFactory(di::Container& c, const std::shared_ptr<MergeScreenViews::Assets>& assets) {
    if (!assets->panelConfig) return;
    di::Container* scene = &c;
    c.Bind<Orders::OrderViewFactory>().To<Orders::OrderViewFactory, Orders::IOrderViewFactory>().AsSingle().NonLazy().FromMethod(
        [assets, scene](di::Resolver& r) {
            // Optional here: scene services bound only with orders or with the scene object they serve.
            auto orders = r.TryResolve<Orders::IOrdersService>();
            auto pots = r.TryResolve<Screen::Tools::IPotTableService>();
            auto fieldConfig = r.Resolve<Field::MergeFieldConfig>();
            auto potArt = r.TryResolve<Screen::Tools::PotTableRenderingConfig>();
            auto data = r.Resolve<Data::IStaticDataService>();
            assets->panelTemplates->SetInjector([scene](platform::scene::Component& component) {
                if (auto* view = platform::scene::CastComponent<ViewBehaviour>(component)) view->Construct(*scene);
            });
            Orders::OrderViewFactory::Dependencies d;
            d.templates = assets->panelTemplates.get();
            d.orderPanelConfig = assets->panelConfig;
            d.charactersConfigRepository = &data->charactersConfig();
            std::shared_ptr<const Orders::OrderPanelConfig> config = assets->panelConfig;
            d.construct = [orders, pots, fieldConfig, potArt, config](Orders::OrderView& card) {
                card.Construct(orders.get(), config.get(), pots.get(), fieldConfig.get(), potArt.get());
            };
            auto factory = std::make_shared<Orders::OrderViewFactory>(std::move(d));
            auto held = std::make_shared<std::tuple<decltype(data), decltype(factory)>>(data, factory);
            return std::shared_ptr<Orders::OrderViewFactory>(held, factory.get());
        });
}

// Injects the scene objects once the scene's services stand; the grid
// initialises itself from its own binding.
class MergeScreenViewsBinder final : public di::IInitializable {
public:
    MergeScreenViewsBinder(std::shared_ptr<const MergeScreenViews::Assets> assets, di::Container& scene, platform::scene::Node& root)
        : _assets(std::move(assets)), _scene(scene), _root(root) {}

    void Initialize() override;

private:
    void SetUpStorageAndTowerButtons();
    Screen::Tools::FlaskView* SetUpFlask();
    Screen::Tools::MortarView* SetUpMortar();
    void TellToolUnlocks(Screen::Tools::FlaskView* flask, Screen::Tools::MortarView* mortar);
    void SetupOrdersPanel(const std::shared_ptr<Field::MergeFieldConfig>& config,
                          const std::shared_ptr<Field::MergeFieldService>& service);

    std::shared_ptr<const MergeScreenViews::Assets> _assets;
    std::shared_ptr<Rewards::FieldCollectablesAnimationConfig> _collectables;
    di::Container& _scene;
    platform::scene::Node& _root;
};

} // namespace

namespace {

// The first pot opens in the guided opening; each later one with the next pot a chore rewards.
std::function<std::string()> LockedPotHint(std::shared_ptr<Data::IStaticDataService> data,
                                           std::shared_ptr<Screen::Tools::IPlayerInventoryService> inventory) {
    if (!data || !inventory) return {};
    std::weak_ptr<Data::IStaticDataService> weakData = data;
    std::weak_ptr<Screen::Tools::IPlayerInventoryService> weakInventory = inventory;
    return [weakData, weakInventory]() -> std::string {
        auto held = weakData.lock();
        auto pots = weakInventory.lock();
        if (!held || !pots || held->loadingState().Value() != ELoadingState::Loaded) return {};
        int open = 0;
        for (const auto* state : pots->potsLockStatesRx())
            if (state && state->Value() != Screen::Tools::EToolLockState::Locked) ++open;
        if (open == 0) return Screen::Tools::ToolUnlockHint::kLaterText;
        try {
            return Screen::Tools::ToolUnlockHint::For(held->playerProgressConfigs().daysProgressData(), Rewards::ERewardType::Pot,
                                                      open - 1)
                .message;
        } catch (const std::exception&) {
            return {};
        }
    };
}

} // namespace

void MergeScreenViews::Instantiate(Scenes::SceneInstallContext& context) const {
    Screen::MergeScreenLayers::Register();
    Orchardy::Scripts::Core::RenderingLayers::Define();
    di::Container* scene = &context.container;
    // Badges ask the scene for the hint texts they show on a tap.
    _assets->templates->SetInjector([scene](platform::scene::Component& component) {
        // Optional here: the hint messages (bound after the views that ask for them while the scene installs).
        if (auto* badge = platform::scene::CastComponent<Screen::LvlBlockerView>(component))
            badge->Construct(scene->TryResolve<Orders::IHintMessageService>().get());
    });
    for (const char* name : kSceneObjects)
        if (!_assets->templates->Instantiate(Address(kFieldFolder, name), context.root))
            throw std::runtime_error(std::string("[MergeScreen] the template ") + name + " made nothing");
    if (!_assets->templates->Instantiate(Address(kPotTableFolder, "PotTableRenderer"), context.root))
        throw std::runtime_error("[MergeScreen] the template PotTableRenderer made nothing");
    if (!_assets->templates->Instantiate(Address(kFlaskFolder, "FlaskView"), context.root))
        throw std::runtime_error("[MergeScreen] the template FlaskView made nothing");
    if (!_assets->templates->Instantiate(Address(kMortarFolder, "MortarView"), context.root))
        platform::Log::Error("[MergeScreen] the template MortarView made nothing; the screen has no mortar");
    // The orders panel stands at the foot of the screen, the top panel with the counters above the field.
    platform::scene::Node* canvas = context.root.Find("MergeScreenCanvas");
    if (!canvas) return;
    // The cards' injection points at this screen's container once it starts (the card factory sets it); a
    // screen built earlier left its own, which is gone.
    _assets->panelTemplates->SetInjector(nullptr);
    if (_assets->panelConfig && !_assets->panelTemplates->Instantiate(Address(kPanelFolder, "OrdersPanel"), *canvas))
        platform::Log::Error("[MergeScreen] the orders panel template made nothing");
}

namespace {

// Hands the scene's hint service its hints: each factory makes one hint from
// its template under the screen's canvas and injects it from the scene.
void BindHintViews(di::Container& c, const std::shared_ptr<MergeScreenViews::Assets>& assets, platform::scene::Node& root) {
    c.BindInstance(std::make_shared<Orders::HintPriorityList>(Orders::HintPriorityList{Orders::HintServiceBinder::PriorityList()}));
    di::Container* scene = &c;
    c.Bind<Orders::HintServiceBinder>()
        .To<Orders::HintServiceBinder, Orders::IHintServiceBinder, di::IDisposable>()
        .AsSingle()
        .FromMethod([assets, scene, &root](di::Resolver& r) {
            const platform::scene::TemplateRegistry* templates = assets->templates.get();
            auto make = [templates, &root]<class T>(const char* name, T*) -> T* {
                platform::scene::Node* canvas = root.Find("MergeScreenCanvas");
                platform::scene::Node* node = templates->Instantiate(Address(kHintViewsFolder, name), canvas ? *canvas : root);
                T* hint = node ? node->GetComponent<T>() : nullptr;
                if (!hint) platform::Log::Error("[MergeScreen] the hint template {} made no hint", name);
                return hint;
            };
            Orders::HintServiceBinder::Factories f;
            f.mergeItems = [make, scene] {
                auto* hint = make("MergeItemsHint", static_cast<Orders::MergeItemsHint*>(nullptr));
                // Optional here: progress and its grants (they need the tables and the window inputs); scene services
                // bound only with orders or with the scene object they serve.
                if (hint) hint->Construct(scene->Resolve<Field::IReadOnlyMergeFieldState>().get(), scene->TryResolve<Orders::IOrdersService>().get());
                return hint;
            };
            f.prepareOrder = [make, scene, templates] {
                auto* hint = make("PrepareOrderHint", static_cast<Orders::PrepareOrderHint*>(nullptr));
                if (hint)
                    hint->Construct(scene->Resolve<Field::IReadOnlyMergeFieldState>().get(), scene->TryResolve<Orders::IOrdersService>().get(),
                                    scene->TryResolve<Orders::IOrdersPanelView>().get(), templates);
                return hint;
            };
            f.completeOrder = [make, scene] {
                auto* hint = make("CompleteOrderHint", static_cast<Orders::CompleteOrderHint*>(nullptr));
                if (hint) hint->Construct(scene->TryResolve<Orders::IOrdersService>().get());
                return hint;
            };
            f.cookOrder = [make, scene] {
                auto* hint = make("CookOrderHint", static_cast<Orders::CookOrderHint*>(nullptr));
                if (hint)
                    hint->Construct(scene->TryResolve<MergeScreen::Tools::IPotTableService>().get(),
                                    scene->TryResolve<MergeScreen::Tools::IPotTableRenderer>().get(),
                                    scene->TryResolve<Orders::IOrdersService>().get());
                return hint;
            };
            f.tapGenerator = [make, scene] {
                auto* hint = make("TapGeneratorHint", static_cast<Orders::TapGeneratorHint*>(nullptr));
                if (hint) hint->Construct(scene->Resolve<Field::IReadOnlyMergeFieldState>().get(), scene->Resolve<Field::IMergeFieldService>().get());
                return hint;
            };
            f.openChores = [make, scene] {
                auto* hint = make("OpenChoresHint", static_cast<Orders::OpenChoresHint*>(nullptr));
                if (hint) hint->Construct(scene->TryResolve<Progress::IPlayerProgressService>().get());
                return hint;
            };
            f.takeReward = [make, scene] {
                auto* hint = make("TakeRewardHint", static_cast<Orders::TakeRewardHint*>(nullptr));
                if (hint)
                    hint->Construct(scene->TryResolve<Progress::IPlayerProgressService>().get(),
                                    scene->Resolve<Rewards::IPendingRewardService>().get());
                return hint;
            };
            f.skipCooldown = [make, scene] {
                auto* hint = make("SkipCooldownHint", static_cast<Orders::SkipCooldownHint*>(nullptr));
                if (hint) hint->Construct(scene->Resolve<Field::IReadOnlyMergeFieldState>().get());
                return hint;
            };
            return std::make_shared<Orders::HintServiceBinder>(std::move(f), *r.Resolve<rx::MessageBroker>());
        });
}

// The hints are the scene's objects: the service lets them go before the scene's nodes go.
class SceneHintsRelease final : public platform::scene::Component {
public:
    std::weak_ptr<Orders::HintService> hints;

protected:
    void OnDestroy() override {
        if (auto held = hints.lock()) held->Dispose();
    }
};

// Ruvara's chain of orders lives with the screen: its pool of flight effects
// (shared with the lucky flights) and the event, whose six fields are records
// of the scene. Without the orders there is no chain to post.
void BindRuvara(di::Container& c, platform::scene::Node& root, const std::shared_ptr<MergeScreenViews::Assets>& assets) {
    c.BindInterfacesAndSelfTo<Events::Ruvara::RuvaraFlightFxPool>()
        .To<Events::Ruvara::IRuvaraFlightFxPool>()
        .AsSingle()
        .FromMethod([assets, &root](di::Resolver&) {
            return std::make_shared<Events::Ruvara::RuvaraFlightFxPool>(assets->templates.get(), &root);
        });
    // Optional here: the window side (a container without window inputs); the save (no preferences store); scene
    // services bound only with orders or with the scene object they serve.
    if (!c.TryResolve<Orders::IOrdersService>()) return;
    c.BindInterfacesAndSelfTo<Events::Ruvara::RuvaraSpecialEvent>()
        .To<Events::Ruvara::IRuvaraSpecialEvent, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([assets](di::Resolver& r) {
            Events::Ruvara::RuvaraSpecialEvent::Dependencies d;
            d.ordersService = r.Resolve<Orders::IOrdersService>();
            d.saveService = r.TryResolve<ISaveService>();
            d.ordersHelperFilter = r.Resolve<Field::IOrdersHelperFilterService>();
            d.ordersPanelView = r.TryResolve<Orders::OrdersPanelView>();
            d.storyService = r.Resolve<Story::IStoryService>();
            d.rewardService = r.Resolve<Rewards::IRewardService>();
            d.rewardsPresenter = r.TryResolve<Rewards::IRewardPresentationService>();
            d.placementGateway = r.Resolve<Rewards::MergeFieldPlacementGateway>();
            d.currencyService = r.Resolve<Rewards::ICurrencyService>();
            d.mergeFieldConfig = r.Resolve<Field::MergeFieldConfig>();
            d.flightPresenters = r.Resolve<Screen::ItemFlightPresenterRegistry>();
            d.fxPool = r.Resolve<Events::Ruvara::RuvaraFlightFxPool>();
            d.orderPanelConfig = assets->panelConfig.get();
            d.removalPresenters = r.Resolve<Orders::OrderRemovalPresenterRegistry>();
            d.staticData = r.Resolve<Data::IStaticDataService>();
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
            d.sprites = assets->sprites.get();
            d.tooltipConfig = assets->ruvaraTooltips;
            d.templates = assets->templates.get();
            d.loop = platform::FrameLoop::Current();
            return std::make_shared<Events::Ruvara::RuvaraSpecialEvent>(std::move(d));
        });
    // The project always binds the choice event; a scene container of its own has none.
    if (!c.parent()) return;
    c.BindInterfacesAndSelfTo<Events::Ruvara::RuvaraChoiceMergeScreenBinder>().AsSingle().NonLazy().FromMethod([assets](di::Resolver& r) {
        Events::Ruvara::RuvaraChoiceSpecialEvent::MergeScreen screen;
        screen.ordersService = r.Resolve<Orders::IOrdersService>();
        screen.ordersPanelView = r.TryResolve<Orders::OrdersPanelView>();
        screen.itemProgress = r.Resolve<Field::IItemProgressService>();
        const platform::scene::TemplateRegistry* templates = assets->panelTemplates.get();
        screen.makeTimerView = [templates](platform::ui::RectTransform& parent) -> TimerView* {
            platform::scene::Node* made = templates ? templates->Instantiate(Address(kPanelFolder, "OrderLifetimeTimer"), parent.node()) : nullptr;
            return made ? made->GetComponentInChildren<TimerView>(true) : nullptr;
        };
        return std::make_shared<Events::Ruvara::RuvaraChoiceMergeScreenBinder>(r.Resolve<Events::Ruvara::RuvaraChoiceSpecialEvent>(),
                                                                                std::move(screen));
    });
}

} // namespace

void MergeScreenViews::Bind(Scenes::SceneInstallContext& context) const {
    di::Container& c = context.container;
    platform::scene::Node& root = context.root;
    const std::shared_ptr<Assets> assets = _assets;
    di::Container* scene = &c;

    c.BindInstance(NotOwned(assets->rendering.get()));
    c.Bind<Screen::ItemFlightPresenterRegistry>().AsSingle();
    BindRuvara(c, root, assets);
    c.BindInterfacesAndSelfTo<Screen::MergeFieldAnimator>().AsSingle().FromMethod([assets, &root](di::Resolver& r) {
        Screen::MergeFieldAnimator::Dependencies d;
        auto config = r.Resolve<Field::MergeFieldConfig>();
        // Optional here: the window side (a container without window inputs); sound (no assets or no scene manager);
        // scene services bound only with orders or with the scene object they serve; the hint messages (bound after
        // the views that ask for them while the scene installs); scenes (no scene manager).
        auto hints = r.TryResolve<Orders::IHintMessageService>();
        auto scenes = r.TryResolve<Scenes::ISceneService>();
        d.config = config.get();
        d.hintMessageService = hints.get();
        d.sceneService = scenes.get();
        d.templates = assets->templates.get();
        d.effectsParent = &root;
        d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
        auto animator = std::make_shared<Screen::MergeFieldAnimator>(std::move(d));
        // The animator reads what it was given for its whole life.
        auto held = std::make_shared<std::tuple<decltype(config), decltype(hints), decltype(scenes), decltype(animator)>>(
            config, hints, scenes, animator);
        return std::shared_ptr<Screen::MergeFieldAnimator>(held, animator.get());
    });
    if (!assets->lucky) {
        platform::Log::Error("MergeScreenInstaller: LuckyItemConfig is not assigned, lucky items fly the default way");
    } else {
        c.BindInterfacesAndSelfTo<Screen::LuckyFlightPresenter>().AsSingle().NonLazy().FromMethod([assets, &root](di::Resolver& r) {
            Screen::LuckyFlightPresenter::Dependencies d;
            auto config = r.Resolve<Field::MergeFieldConfig>();
            auto registry = r.Resolve<Screen::ItemFlightPresenterRegistry>();
            auto hints = r.TryResolve<Orders::IHintMessageService>();
            auto haptics = r.Resolve<Audio::IHapticService>();
            d.config = *assets->lucky;
            d.animationConfig = config.get();
            d.renderingConfig = assets->rendering.get();
            d.registry = registry.get();
            auto fxPool = r.Resolve<Events::Ruvara::RuvaraFlightFxPool>();
            d.fxPool = fxPool.get();
            d.hintMessageService = hints.get();
            d.hapticService = haptics.get();
            d.sprites = assets->sprites.get();
            d.templates = assets->templates.get();
            d.parent = &root;
            auto presenter = std::make_shared<Screen::LuckyFlightPresenter>(std::move(d));
            auto held = std::make_shared<std::tuple<decltype(config), decltype(registry), decltype(fxPool), decltype(hints),
                                                    decltype(haptics), decltype(presenter)>>(config, registry, fxPool, hints, haptics,
                                                                                             presenter);
            return std::shared_ptr<Screen::LuckyFlightPresenter>(held, presenter.get());
        });
    }

    platform::scene::Node* gridNode = root.Find("HexGridView");
    auto* grid = gridNode ? gridNode->GetComponent<Screen::HexGridView>() : nullptr;
    if (!grid) throw std::runtime_error("[MergeScreen] the grid template has no HexGridView");
    c.Bind<Screen::HexGridView>()
        .To<Screen::HexGridView, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .WithExecutionOrder(kViewsExecutionOrder)
        .FromMethod([grid, assets](di::Resolver& r) {
            Screen::HexGridView::Dependencies d;
            d.mergeFieldState = r.Resolve<Field::MergeFieldState>();
            d.sceneService = r.TryResolve<Scenes::ISceneService>();
            d.gameEventsOrchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.interactionBlockerService = r.TryResolve<Input::IInteractionBlockerService>();
            d.orderService = r.TryResolve<Orders::IOrdersService>();
            d.soundService = r.TryResolve<Audio::ISoundService>();
            d.templates = assets->templates.get();
            d.palette = assets->palette;
            grid->Construct(std::move(d));
            return NotOwned(grid);
        });
    BindPotTableViews(c, root, assets);
    BindOrderViewFactory(c, assets);
    BindHintViews(c, assets, root);
    c.Bind<MergeScreenViewsBinder>()
        .To<MergeScreenViewsBinder, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .WithExecutionOrder(kViewsExecutionOrder + 1)
        .FromMethod([assets, scene, &root](di::Resolver&) { return std::make_shared<MergeScreenViewsBinder>(assets, *scene, root); });
}

// The turntable and its pots, once the project's pot table stands; without the
// player's pots (no inventory) the table stays empty.
void MergeScreenViews::BindPotTableViews(di::Container& c, platform::scene::Node& root, const std::shared_ptr<Assets>& assets) {
    platform::scene::Node* tableNode = root.Find("PotTableRenderer");
    auto* table = tableNode ? tableNode->GetComponent<Screen::Tools::PotTableRenderer>() : nullptr;
    if (!table) throw std::runtime_error("[MergeScreen] the pot table template has no PotTableRenderer");
    c.Bind<Screen::Tools::PotView::Factory>().AsSingle().FromMethod([assets, table](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs); the tables (no resources folder);
        // adverts (no ad platform); scene services bound only with orders or with the scene object they serve; the
        // hint messages (bound after the views that ask for them while the scene installs).
        auto config = r.TryResolve<Screen::Tools::PotTableRenderingConfig>();
        if (config && config->potViewTemplate.empty()) platform::Log::Error("[MergeScreen] PotTableRenderingConfig names no potViewTemplate");
        di::Resolver* resolver = &r;
        return std::make_shared<Screen::Tools::PotView::Factory>(*assets->templates, config, [resolver, table, assets] {
            Screen::Tools::PotView::Dependencies d;
            d.inventory = resolver->Resolve<Screen::Tools::IPlayerInventoryService>().get();
            d.adMediationService = resolver->TryResolve<Shop::IAdMediationService>().get();
            d.storyService = resolver->Resolve<Story::IStoryService>().get();
            d.orchestrator = resolver->Resolve<Flow::Events::IGameEventsOrchestrator>().get();
            d.potSelector = resolver->TryResolve<Screen::Tools::IPotSelector>().get();
            d.inputBlocker = resolver->TryResolve<Input::IInteractionBlockerService>().get();
            d.fieldState = resolver->Resolve<Field::IReadOnlyMergeFieldState>().get();
            d.hintMessageService = resolver->TryResolve<Orders::IHintMessageService>().get();
            d.potTableRenderer = table;
            d.ordersService = resolver->TryResolve<Orders::IOrdersService>().get();
            d.sprites = assets->sprites.get();
            return d;
        });
    });
    c.Bind<Screen::Tools::PotTableRenderer>().To<Screen::Tools::PotTableRenderer, Screen::Tools::IPotTableRenderer>().AsSingle().FromMethod(
        [table](di::Resolver& r) {
            Screen::Tools::PotTableRenderer::Dependencies d;
            d.potTableService = r.TryResolve<Screen::Tools::IPotTableService>();
            d.potSelector = r.TryResolve<Screen::Tools::IPotSelector>();
            if (!d.potTableService || !d.potSelector) {
                platform::Log::Warning("[MergeScreen] no pot table service; the turntable stays empty");
                return NotOwned(table);
            }
            d.interaction = r.TryResolve<Screen::IPotTableInteraction>();
            d.hintService = r.Resolve<Orders::IHintService>();
            d.hintMessageService = r.TryResolve<Orders::IHintMessageService>();
            d.potFactory = r.Resolve<Screen::Tools::PotView::Factory>();
            d.fieldState = r.Resolve<Field::IReadOnlyMergeFieldState>();
            d.ordersPanelView = r.TryResolve<Orders::IOrdersPanelView>();
            d.storyService = r.Resolve<Story::IStoryService>();
            d.lockedPotHint = LockedPotHint(r.TryResolve<Data::IStaticDataService>(),
                                            r.Resolve<Screen::Tools::IPlayerInventoryService>());
            table->Construct(std::move(d));
            return NotOwned(table);
        });
}

void MergeScreenViewsBinder::Initialize() {
    {
        std::weak_ptr<Input::InteractionContextLinker> weak = _scene.Resolve<Input::InteractionContextLinker>();
        _root.AddComponent<SceneInteractionsRelease>()->release = [weak] {
            if (auto held = weak.lock()) held->Dispose();
        };
    }
    auto config = _scene.Resolve<Field::MergeFieldConfig>();
    auto state = _scene.Resolve<Field::MergeFieldState>();
    auto service = _scene.Resolve<Field::MergeFieldService>();

    platform::scene::Node* cameraNode = _root.Find("MergeScreenCamera");
    auto* camera = cameraNode ? cameraNode->GetComponent<Screen::MergeScreenCamera>() : nullptr;
    auto* view = cameraNode ? cameraNode->GetComponent<platform::view::Camera>() : nullptr;
    if (camera) camera->Construct(config, nullptr);
    if (platform::scene::Node* canvas = _root.Find("HexGridView/Canvas"))
        if (auto* c = canvas->GetComponent<platform::ui::Canvas>(); c && view) c->setWorldCamera(&view->camera());
    // The mortar's badge hangs in the world beside the field.
    if (platform::scene::Node* canvas = _root.Find("MortarTool/Canvas"))
        if (auto* c = canvas->GetComponent<platform::ui::Canvas>(); c && view) c->setWorldCamera(&view->camera());

    platform::scene::Node* fieldNode = _root.Find("MergeFieldView");
    auto* field = fieldNode ? fieldNode->GetComponent<Screen::MergeFieldView>() : nullptr;
    if (!field) throw std::runtime_error("[MergeScreen] the field view template has no MergeFieldView");
    Screen::MergeFieldView::Dependencies d;
    d.mergeFieldService = service;
    d.fieldState = state;
    d.fieldConfig = config;
    d.staticDataService = _scene.Resolve<Data::IStaticDataService>();
    d.generatorRules = _scene.Resolve<Field::GeneratorRules>();
    d.itemActions = _scene.Resolve<Field::FieldItemActions>();
    d.renderingConfig = _assets->rendering;
    d.flightPresenters = _scene.Resolve<Screen::ItemFlightPresenterRegistry>();
    // Optional here: the window side (a container without window inputs); sound (no assets or no scene manager);
    // scene services bound only with orders or with the scene object they serve; the hint messages (bound after the
    // views that ask for them while the scene installs).
    d.hintMessageService = _scene.TryResolve<Orders::IHintMessageService>();
    d.hintService = _scene.Resolve<Orders::IHintService>();
    d.ordersService = _scene.TryResolve<Orders::IOrdersService>();
    d.soundService = _scene.TryResolve<Audio::ISoundService>();
    d.hapticService = _scene.Resolve<Audio::IHapticService>();
    auto currency = _scene.Resolve<Rewards::ICurrencyService>();
    d.energy = std::shared_ptr<const Rewards::IEnergyStorage>(currency, &currency->energyStorage());
    d.templates = _assets->templates.get();
    d.sprites = _assets->sprites.get();
    d.interaction = _scene.TryResolve<Screen::IMergeFieldInteraction>();
    d.animator = _scene.TryResolve<Screen::MergeFieldAnimator>();
    d.boosters = _scene.Resolve<Field::FieldBoosters>();
    d.interactionBlocker = _scene.TryResolve<Input::IInteractionBlockerService>();
    d.orchestrator = _scene.Resolve<Flow::Events::IGameEventsOrchestrator>();
    d.windowService = _scene.TryResolve<IWindowService>();
    d.storyService = _scene.Resolve<Story::IStoryService>();
    if (auto table = _scene.TryResolve<Screen::Tools::PotTableRenderer>()) {
        Screen::Tools::PotTableRenderer* renderer = table.get();
        std::weak_ptr<Screen::Tools::IPotTableService> pots = _scene.TryResolve<Screen::Tools::IPotTableService>();
        d.potTableRenderer = renderer;
        d.activePotIndex = [pots] {
            auto held = pots.lock();
            const auto& active = held ? held->activePotRx().Value() : nullptr;
            return active ? active->posIndex() : -1;
        };
        d.triggerActivePot = [renderer](bool isTap) { renderer->TriggerActivePot(isTap); };
    }
    // Hidden until a booster waits for its target; it stands over the whole field.
    if (platform::scene::Node* tintNode = _assets->templates->Instantiate(Address(kViewsFolder, "BoostersScreenTintView"), _root))
        d.boostersScreenTintView = tintNode->GetComponent<Screen::BoostersScreenTintView>();
    if (!d.boostersScreenTintView) platform::Log::Error("[MergeScreen] the booster tint template has no BoostersScreenTintView");
    Orders::BoosterInfoBoxView* boosterBox = nullptr;
    if (d.boostersScreenTintView)
        if (platform::scene::Node* boxNode = _assets->templates->Instantiate(Address(kInfoFolder, "BoosterInfoBoxCanvas"),
                                                                              d.boostersScreenTintView->node()))
            if (platform::scene::Node* box = boxNode->Find("BoosterInfoBoxView")) boosterBox = box->GetComponent<Orders::BoosterInfoBoxView>();
    if (boosterBox) {
        Orders::BoosterInfoBoxView::Dependencies b;
        b.mergeFieldService = service.get();
        b.mergeFieldConfig = config.get();
        b.boosters = _scene.Resolve<Field::FieldBoosters>().get();
        b.potTableService = _scene.TryResolve<MergeScreen::Tools::IPotTableService>().get();
        b.sprites = _assets->sprites.get();
        boosterBox->Construct(b);
        d.boostersScreenTintView->Construct(boosterBox);
    } else if (d.boostersScreenTintView) {
        platform::Log::Error("[MergeScreen] the booster info box did not load; boosters wait for a target without it");
    }
    d.flaskView = SetUpFlask();
    d.mortarView = SetUpMortar();
    TellToolUnlocks(dynamic_cast<Screen::Tools::FlaskView*>(d.flaskView), dynamic_cast<Screen::Tools::MortarView*>(d.mortarView));
    d.playerInventory = _scene.Resolve<Screen::Tools::IPlayerInventoryService>().get();
    d.cameraNode = cameraNode;
    field->Construct(std::move(d));
    {
        auto hints = _scene.Resolve<Orders::HintService>();
        _root.AddComponent<SceneHintsRelease>()->hints = hints;
        hints->CreateHintsFor<Screen::MergeFieldView>({field});
        // The table's cook hint resolves the table, so it is made here, once the table exists, not from
        // inside the table's own construction; the table is absent without orders.
        if (_scene.TryResolve<MergeScreen::Tools::IPotTableRenderer>()) hints->CreateHintsFor<MergeScreen::Tools::IPotTableRenderer>();
    }

    // The floating texts stand over the field in the screen's canvas.
    if (platform::scene::Node* canvas = _root.Find("MergeScreenCanvas")) {
        platform::scene::Node* panelNode = _assets->templates->Instantiate(Address(kHintsFolder, "HintMessagePanel"), *canvas);
        auto* panel = panelNode ? panelNode->GetComponent<Screen::HintMessagePanel>() : nullptr;
        auto hints = _scene.TryResolve<Orders::IHintMessageService>();
        if (panel && hints)
            panel->Construct(hints, std::make_shared<Screen::HintMessageViewPool>(
                                        *_assets->templates, Address(kHintsFolder, "HintMessageView"), *panelNode, kHintMessagePoolSize));
    }

    SetUpStorageAndTowerButtons();
    // The focused item's box stands under the field in the screen's canvas.
    if (platform::scene::Node* canvas = _root.Find("MergeScreenCanvas")) {
        platform::scene::Node* boxNode = _assets->templates->Instantiate(Address(kInfoFolder, "InfoBoxView"), *canvas);
        auto* box = boxNode ? boxNode->GetComponent<Orders::InfoBoxView>() : nullptr;
        if (!box) platform::Log::Error("[MergeScreen] the info box template has no InfoBoxView");
        if (box) {
            Orders::InfoBoxView::Dependencies b;
            b.mergeFieldService = service.get();
            b.mergeFieldConfig = config.get();
            b.itemActions = _scene.Resolve<Field::FieldItemActions>().get();
            b.generatorRules = _scene.Resolve<Field::GeneratorRules>().get();
            b.itemProgressService = _scene.Resolve<Field::ItemProgressService>().get();
            b.questProductionContext = _scene.Resolve<Field::IQuestProductionContextService>().get();
            b.hintService = _scene.Resolve<Orders::HintService>().get();
            b.sprites = _assets->sprites.get();
            box->Construct(b);
            box->Setup();
        }
    }

    if (platform::scene::Node* frameNode = _root.Find("FieldItemSelection"))
        if (auto* frame = frameNode->GetComponent<Screen::FieldItemSelection>()) frame->Construct(*state, config, *service);
    if (platform::scene::Node* indicatorNode = _root.Find("MergeItemCandidateIndicator"))
        if (auto* indicator = indicatorNode->GetComponent<Screen::MergeItemCandidateIndicator>())
            indicator->Construct(state, [field, state](const Field::FieldItem& item) -> platform::scene::Node* {
                const Field::HexCell* cell = (*state)[item.coordinates];
                Screen::ItemView* itemView = cell ? field->Item(cell->index()) : nullptr;
                return itemView ? &itemView->node() : nullptr;
            });
    SetupOrdersPanel(config, service);
}

void MergeScreenViewsBinder::SetupOrdersPanel(const std::shared_ptr<Field::MergeFieldConfig>& config,
                                              const std::shared_ptr<Field::MergeFieldService>& service) {
    UI::TopPanelView* top = nullptr;
    platform::scene::Node* canvas = _root.Find("MergeScreenCanvas");
    const auto topPanel = _assets->shared ? _assets->shared->Get(kTopPanelTemplate) : nullptr;
    if (_assets->shared && !topPanel) platform::Log::Error("[MergeScreen] template {} is not usable", kTopPanelTemplate);
    if (canvas && topPanel && _assets->projectComponents) {
        platform::scene::TemplateRegistry instantiator(*_assets->projectComponents);
        di::Container* scene = &_scene;
        instantiator.SetInjector([scene](platform::scene::Component& component) {
            if (auto* view = platform::scene::CastComponent<ViewBehaviour>(component)) view->Construct(*scene);
        });
        platform::scene::Node* topNode = instantiator.Instantiate(*topPanel, *canvas);
        top = topNode ? topNode->GetComponent<UI::TopPanelView>() : nullptr;
        if (top) {
            top->Setup();
            // Coins, gems, energy and experience paid on this screen fly to these counters.
            AddRewardCollectors(*top, _scene);
        }
        // The event timers stand under the top panel, left of the pot table.
        if (const auto badgesTemplate = _assets->shared->Get(kEventTimerBadgesTemplate))
            if (platform::scene::Node* badgesNode = instantiator.Instantiate(*badgesTemplate, *canvas))
                if (auto* badges = badgesNode->GetComponent<SpecialEvents::CoinCraze::EventTimerBadgesView>()) badges->Setup();
    }
    // Optional here: the window side (a container without window inputs); progress and its grants (they need the
    // tables and the window inputs); sound (no assets or no scene manager); scene services bound only with orders or
    // with the scene object they serve; the hint messages (bound after the views that ask for them while the scene
    // installs); scenes (no scene manager).
    auto panel = _scene.TryResolve<Orders::OrdersPanelView>();
    auto factory = _scene.TryResolve<Orders::IOrderViewFactory>();
    auto orders = _scene.TryResolve<Orders::IOrdersService>();
    if (!panel || !factory || !orders) {
        platform::Log::Warning("[MergeScreen] no orders panel, card factory or orders; the screen shows no orders");
        return;
    }
    auto progress = _scene.TryResolve<Progress::IPlayerProgressService>();
    if (auto* box = panel->mergeFieldRewardView()) {
        auto pending = _scene.Resolve<Rewards::IPendingRewardService>();
        auto hints = _scene.TryResolve<Orders::IHintMessageService>();
        auto stickers = _scene.Resolve<Collections::IStickerCollectionService>();
        auto data = _scene.Resolve<Data::IStaticDataService>();
        box->Construct(pending.get(), config.get(), service.get(), hints.get(), data.get(), stickers.get());
    }
    if (auto* chores = panel->choresCardView()) chores->Construct(progress.get());
    // The box itself hides while the stack is empty; rewards fly to its place beside the cards.
    if (platform::scene::Node* landing = panel->node().Find("PendingRewardsLanding")) AddPendingRewardLanding(*landing, _scene);
    else platform::Log::Warning("[MergeScreen] the orders panel has no PendingRewardsLanding; item rewards fly to the top panel");
    if (auto* notice = panel->outOfOrdersView()) notice->Construct(orders.get());
    // The panel's badge holders (the events' widgets) show the project's badges, made from this screen's container.
    for (auto* holder : panel->node().GetComponentsInChildren<UI::BadgeHolderView>(true)) holder->Construct(_scene);
    _collectables = std::make_shared<Rewards::FieldCollectablesAnimationConfig>(*config);
    Orders::OrdersPanelView::Dependencies d;
    d.ordersService = orders;
    d.orderFactory = factory;
    d.hintService = _scene.Resolve<Orders::HintService>();
    d.collectablesConfig = _collectables.get();
    d.sceneService = _scene.TryResolve<Scenes::ISceneService>();
    d.orderPanelConfig = _assets->panelConfig;
    d.soundService = _scene.TryResolve<Audio::ISoundService>();
    d.removalPresenters = _scene.Resolve<Orders::OrderRemovalPresenterRegistry>();
    d.rewardsPresentationTracker = _scene.Resolve<Orders::IOrderRewardsPresentationTracker>();
    d.rewardsPresenterService = _scene.TryResolve<Rewards::IRewardPresentationService>();
    d.topPanelView = top;
    d.sprites = _assets->sprites.get();
    d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
    panel->Construct(std::move(d));
    panel->Setup();
}

// The flask stands beside the field; the field view routes its lock state and the drops on it.
Screen::Tools::FlaskView* MergeScreenViewsBinder::SetUpFlask() {
    platform::scene::Node* node = _root.Find("FlaskTool");
    auto* flask = node ? node->GetComponent<Screen::Tools::FlaskView>() : nullptr;
    if (!flask) {
        platform::Log::Error("[MergeScreen] the flask template has no FlaskView");
        return nullptr;
    }
    Screen::Tools::FlaskView::Dependencies d;
    // Optional here: the window side (a container without window inputs); sound (no assets or no scene manager); the
    // field's content (no content system); scene services bound only with orders or with the scene object they serve;
    // the hint messages (bound after the views that ask for them while the scene installs).
    auto interaction = _scene.TryResolve<Screen::FlaskInteraction>();
    d.flaskInteraction = interaction.get();
    d.flaskInteractionSwitch = interaction.get();
    d.fieldInteraction = _scene.TryResolve<Screen::IMergeFieldInteraction>().get();
    d.flaskTool = _scene.TryResolve<Screen::Tools::FlaskTool>().get();
    d.windowService = _scene.TryResolve<IWindowService>().get();
    d.soundService = _scene.TryResolve<Audio::ISoundService>().get();
    d.hintMessageService = _scene.TryResolve<Orders::IHintMessageService>().get();
    d.orchestrator = _scene.Resolve<Flow::Events::IGameEventsOrchestrator>().get();
    if (auto panel = _scene.TryResolve<Orders::OrdersPanelView>()) {
        d.ordersPanelView = panel.get();
        d.pendingRewardBox = panel->mergeFieldRewardView();
    }
    if (platform::scene::Node* canvas = node->Find("Canvas")) {
        platform::scene::Node* cameraNode = _root.Find("MergeScreenCamera");
        auto* view = cameraNode ? cameraNode->GetComponent<platform::view::Camera>() : nullptr;
        if (auto* c = canvas->GetComponent<platform::ui::Canvas>(); c && view) c->setWorldCamera(&view->camera());
        if (platform::scene::Node* badge = _assets->templates->Instantiate(Address(kFieldFolder, "LvlBlockerView"), *canvas))
            d.levelBlocker = badge->GetComponent<Screen::LvlBlockerView>();
    }
    flask->Construct(d);
    return flask;
}

// A locked tool's badge says which chore of which day unlocks it.
void MergeScreenViewsBinder::TellToolUnlocks(Screen::Tools::FlaskView* flask, Screen::Tools::MortarView* mortar) {
    // Optional here: the tables (no resources folder).
    auto data = _scene.TryResolve<Data::IStaticDataService>();
    if (!data || data->loadingState().Value() != ELoadingState::Loaded) return;
    const std::map<std::string, Progress::DayProgressData>* found = nullptr;
    try {
        found = &data->playerProgressConfigs().daysProgressData();
    } catch (const std::exception& e) {
        platform::Log::Warning("[MergeScreen] no story days to tell the tools' unlocks: {}", e.what());
        return;
    }
    const auto& days = *found;
    const auto tell = [&days](Screen::LvlBlockerView* badge, Rewards::ERewardType type) {
        if (!badge) return;
        Screen::Tools::ToolUnlockHint hint = Screen::Tools::ToolUnlockHint::For(days, type);
        badge->SetUnlockHint(std::move(hint.badge), std::move(hint.message));
    };
    if (flask) tell(flask->levelBlocker(), Rewards::ERewardType::FlaskTool);
    if (mortar) tell(mortar->lvlBlockerView(), Rewards::ERewardType::MortarTool);
}

// The field view drives the mortar's states from the start; its taps come through its own interaction.
Screen::Tools::MortarView* MergeScreenViewsBinder::SetUpMortar() {
    platform::scene::Node* node = _root.Find("MortarTool");
    auto* mortar = node ? node->GetComponent<Screen::Tools::MortarView>() : nullptr;
    if (!mortar) return nullptr;
    Screen::Tools::MortarView::Dependencies m;
    // Optional here: scene services bound only with orders or with the scene object they serve; the hint messages
    // (bound after the views that ask for them while the scene installs).
    auto interaction = _scene.TryResolve<Screen::MortarInteraction>();
    m.mortarInteraction = interaction.get();
    m.interactionSwitch = interaction.get();
    m.hintMessageService = _scene.TryResolve<Orders::IHintMessageService>().get();
    mortar->Construct(m);
    // Its badge was made with the screen's first objects, when the hint messages were not bound yet.
    if (Screen::LvlBlockerView* badge = mortar->lvlBlockerView()) badge->Construct(m.hintMessageService);
    return mortar;
}

// Both stand in the screen's canvas beside the field and are set up as the screen starts.
void MergeScreenViewsBinder::SetUpStorageAndTowerButtons() {
    platform::scene::Node* canvas = _root.Find("MergeScreenCanvas");
    if (!canvas) return;
    platform::scene::Node* storageNode = _assets->templates->Instantiate(Address(kStorageFolder, "ItemStorageButton"), *canvas);
    if (auto* storage = storageNode ? storageNode->GetComponent<Orders::ItemStorageButton>() : nullptr) {
        // Optional here: scene services bound only with orders or with the scene object they serve.
        storage->Construct(_scene.TryResolve<Screen::IMergeFieldInteraction>(), _scene.Resolve<Field::IReadOnlyMergeFieldState>(),
                           _scene.Resolve<Field::IFieldItemStorage>());
        storage->Setup();
    } else {
        platform::Log::Error("[MergeScreen] the storage button template has no ItemStorageButton");
    }
    platform::scene::Node* towerNode = _assets->templates->Instantiate(Address(kStorageFolder, "TowerButton"), *canvas);
    if (auto* tower = towerNode ? towerNode->GetComponent<Orders::TowerButton>() : nullptr)
        tower->Setup();
    else
        platform::Log::Error("[MergeScreen] the tower button template has no TowerButton");
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
