/*
 * Builds the board as a scene laid over another screen. Register hooks a callback into the scene
 * registry; it fetches the content and calls Install, and InstallBindings creates the camera, HUD,
 * grid and field and fills the scene's container. Once the container resolves, SceneLifetime calls
 * HandleOnPostResolve, which turns the shared factories to this container, wires the HUD and loads
 * the save. Teardown closes the board's windows, gives the factories back and saves. An exception
 * during the install does not leave Install: it sets a flag that turns the post-resolve step off.
 */
#include "events/mini_merge/views/MiniMergeSceneInstaller.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/collect/MiniMergeCollectConfirmationGate.h"
#include "events/mini_merge/collect/MiniMergeConfirmationPrompt.h"
#include "events/mini_merge/collect/MiniMergeCurrencyCollectPresenter.h"
#include "events/mini_merge/collect/MiniMergeCurrencyCollector.h"
#include "events/mini_merge/collect/MiniMergeOverlayResBar.h"
#include "events/mini_merge/collect/MiniMergeSharedCollectValueSource.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"
#include "events/mini_merge/overlay/MiniMergeSceneResolver.h"
#include "events/mini_merge/rewards/MiniMergeRewardSink.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashRecomputer.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindowData.h"
#include "events/mini_merge/traveler/hud/MiniMergePendingStackView.h"
#include "events/mini_merge/traveler/hud/MiniMergeTravelerHudView.h"
#include "events/mini_merge/traveler/items_bar/MiniMergeTravelerItemsBar.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindowData.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindowData.h"
#include "events/mini_merge/views/MiniMergeBoardArt.h"
#include "events/mini_merge/views/MiniMergeHintPresenter.h"
#include "events/mini_merge/views/MiniMergeHintServiceBinder.h"
#include "events/mini_merge/views/MiniMergeHudView.h"
#include "events/mini_merge/views/MiniMergeRewardsWindowData.h"
#include "events/mini_merge/overlay/NewItemFoundWindowData.h"
#include "events/mini_merge/views/MiniMergeOverlayLayer.h"
#include "events/mini_merge/views/MiniMergeProgressBarView.h"
#include "events/mini_merge/views/MiniMergeTokensCounterView.h"
#include "events/mini_merge/views/MiniMergeValueTagView.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeFieldInputSettings.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/input/MiniMergeLayers.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "mini_merge/install/MiniMergeInstaller.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "mini_merge/model/MiniMergeSideProductQueue.h"
#include "mini_merge/progress/IMiniMergeRewardSink.h"
#include "mini_merge/progress/MiniMergeProgressService.h"
#include "mini_merge/save/MiniMergePersistence.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeGridView.h"

#include "core/input/InteractionService.h"
#include "core/save/IPersistent.h"
#include "core/save/ISaveService.h"
#include "core/scenes/SceneInstallContext.h"
#include "core/scenes/SceneRegistry.h"
#include "data/localization/ILocalizationRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_screen/hints/HintMessagePanel.h"
#include "merge_screen/hints/HintMessageService.h"
#include "orders/hints/HintService.h"
#include "orders/hints/IHintMessageService.h"
#include "progress/IPlayerProgressService.h"
#include "mini_merge/service/IMiniMergeCollectHooks.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeAssetResolver.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "rewards/currency/EnergyStorage.h"
#include "merge_field/model/IMergeFieldAnimationConfig.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/windows/IWindowService.h"
#include "rewards/service/IRewardService.h"
#include "story/controllers/IStepControllerFactory.h"
#include "ui/factories/IInnerViewFactory.h"
#include "ui/factories/IWindowFactory.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "core/audio/ISoundService.h"
#include "mini_merge/animation/IMiniMergeCollectAnchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"

#include <climits>
#include <stdexcept>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

namespace {

constexpr const char* kNotActive =
    "MiniMergeScene (overlay) installed while the mini-merge event is not active — the entry badges + controller must gate loading.";
constexpr const char* kNoHintMessagePanel =
    "MiniMergeScene: the hint-message panel or view prefab is not assigned — rebuild the scene via Orchardy/MiniMerge/Build Event Scene.";
// The HUD's bands around the board, in canvas units of a 1080 x 1920 screen.
constexpr float kTopBand = 260;
constexpr float kBottomBand = 320;

// The shared consumables sheet, while static data stands and has it.
std::function<const MiniMergeSharedData*()> SharedDataOf(std::weak_ptr<Data::IStaticDataService> staticData) {
    // The service is held weakly and asked again on each call, so the sheet may appear or vanish
    // between calls. The pointer returned does not keep the data alive: use it at once and don't
    // store it.
    return [staticData]() -> const MiniMergeSharedData* {
        auto data = staticData.lock();
        if (!data) return nullptr;
        try {
            return &data->miniMergeShared().data();
        } catch (const std::exception&) {
            // A lookup that throws counts as having no sheet, so callers have just null to handle.
            return nullptr;
        }
    };
}

// Uses the aliasing constructor with an empty owner: the pointer can be handed to the container,
// but nothing is counted or deleted through it. The object must therefore outlive its users, and a
// weak_ptr made from the result is expired from the start.
template <class T>
std::shared_ptr<T> Borrowed(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

platform::ui::RectTransform* Stretched(platform::scene::Node& node, platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                       platform::Vector2 offsetMin, platform::Vector2 offsetMax) {
    auto* rect = node.AddComponent<platform::ui::RectTransform>();
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
    return rect;
}

template <class TFactory>
void AddRedirect(std::vector<MiniMergeSceneInstaller::FactoryRedirect>& redirects, std::shared_ptr<TFactory> factory) {
    // Factories that the container lacks are passed over. For the others the type is hidden behind
    // two closures, which share ownership of the factory, so HandleOnPostResolve and Teardown can
    // treat window, inner view and step factories alike.
    if (!factory) return;
    redirects.push_back({[factory](std::weak_ptr<di::Resolver> container) { factory->OverrideDiContainer(std::move(container)); },
                         [factory] { factory->ResetDiContainer(); }});
}

// Runs the installer's post-resolve step first among the scene's initialisers,
// so the snapshot is loaded before the grid and the field view start, and its
// teardown first when the scene's container goes, while the board still stands.
class SceneLifetime final : public di::IInitializable, public di::IDisposable {
public:
    // The installer is a component of the scene tree and the container owns this object, so either
    // may go first; the reference is checked before each use.
    explicit SceneLifetime(platform::scene::Ref<MiniMergeSceneInstaller> installer) : _installer(installer) {}
    void Initialize() override {
        if (MiniMergeSceneInstaller* installer = _installer.get()) installer->HandleOnPostResolve();
    }
    void Dispose() override {
        if (MiniMergeSceneInstaller* installer = _installer.get()) installer->Teardown();
    }

private:
    platform::scene::Ref<MiniMergeSceneInstaller> _installer;
};

} // namespace

void MiniMergeSceneInstaller::Register(Core::Scenes::SceneRegistry& registry, ContentSource source, std::filesystem::path artFolder,
                                       std::shared_ptr<platform::render::TextureCache> textures, StageContentSource stage) {
    // The pictures are drawn once for the app's run, over the content they were first read with.
    struct Art {
        std::shared_ptr<const Board::MiniMergeBoardContent> content;
        std::unique_ptr<MiniMergeBoardArt> sprites;
    };
    // The callback copies this shared pointer, so one Art serves every later opening of the scene
    // for as long as the registry keeps the callback.
    auto art = std::make_shared<Art>();
    registry.SetInstaller(Core::Scenes::SceneName::MiniMergeScene, [source, art, artFolder, textures, stage](Core::Scenes::SceneInstallContext& context) {
        std::shared_ptr<const Board::MiniMergeBoardContent> content = source ? source() : nullptr;
        if (!content) {
            platform::Log::Error("MiniMergeScene: the board's content did not load; the board cannot open");
            auto* installer = context.root.AddComponent<MiniMergeSceneInstaller>();
            installer->Fail("MiniMergeScene: no board content");
            return;
        }
        // Compared by address: the same content object reuses the pictures, a different one has
        // them made again. Art holds the content as well, because the sprites keep a pointer into
        // it.
        if (art->content != content) {
            art->content = content;
            art->sprites = std::make_unique<MiniMergeBoardArt>(&content->sprites, artFolder, textures);
        }
        Install(context, *content, art->sprites.get(), stage ? stage() : nullptr);
    });
    registry.AddEngineName(MiniMergeSceneResolver::DEFAULT_SCENE_NAME, Core::Scenes::SceneName::MiniMergeScene);
}

void MiniMergeSceneInstaller::Install(Core::Scenes::SceneInstallContext& context, const Board::MiniMergeBoardContent& content,
                                      const platform::render::ISpriteSource* sprites, const MiniMergeTravelerStageContent* stage) {
    // Added outside the try block, so the catch below has an installer to put the flag on.
    auto* installer = context.root.AddComponent<MiniMergeSceneInstaller>();
    // Set before InstallBindings, which passes it on to BuildTravelerScene.
    installer->_stage = stage;
    try {
        // Without drawn pictures the content's own sprites are used, so the pointer passed on is
        // not null.
        installer->InstallBindings(context, content, sprites ? sprites : &content.sprites);
    } catch (const std::exception& error) {
        // The scene still builds and announces itself; the window sees the flag and closes.
        installer->Fail(error.what());
    }
}

// Marks the install as failed for both readers: HandleOnPostResolve looks at _installFailed, the
// overlay side at the handoff's flag, which can be reached only once _event is set. It does not
// throw, so a caller that must stop throws for itself, and a second call merely logs again.
void MiniMergeSceneInstaller::Fail(const std::string& message) {
    _installFailed = true;
    if (_event && _event->overlayHandoff()) _event->overlayHandoff()->installFailed = true;
    platform::Log::Error("{}", message);
}

void MiniMergeSceneInstaller::InstallBindings(Core::Scenes::SceneInstallContext& context, const Board::MiniMergeBoardContent& content,
                                              const platform::render::ISpriteSource* sprites) {
    di::Container& c = context.container;
    _container = context.scene.containerAs<di::Container>();
    // Bound before anything can fail, so even a failed install gives the handoff back.
    c.Bind<SceneLifetime>().To<SceneLifetime, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().WithExecutionOrder(INT_MIN).FromMethod(
        [self = platform::scene::Ref<MiniMergeSceneInstaller>(this)](di::Resolver&) { return std::make_shared<SceneLifetime>(self); });
    auto directory = c.Resolve<MiniMergeEventDirectory>();
    _event = directory->active();
    // active() gives a bare pointer. The shared entry with the same address is kept in _eventRef,
    // which later steps lock to learn whether the event still exists; with no match it stays empty
    // and Teardown acts as if the event were gone.
    if (_event)
        for (const auto& candidate : c.ResolveAll<MiniMergeSpecialEventBase>())
            if (candidate.get() == _event) _eventRef = candidate;
    if (!_event) {
        _installFailed = true;
        throw std::logic_error(kNotActive);
    }
    // The config and the field data are used further down without another check, the field data by
    // dereference, so an event lacking either has to stop here.
    if (!_event->isActivated() || !_event->skinConfig() || !_event->fieldData()) {
        Fail(kNotActive);
        throw std::logic_error(kNotActive);
    }
    // Past the checks below exactly one of the two pointers is set, and the later choices between
    // tokens and traveler rely on it. A new kind of event needs its own HUD and bindings here,
    // otherwise it ends in the throw.
    auto* tokens = dynamic_cast<MiniMergeTokensEvent*>(_event);
    auto* traveler = tokens ? nullptr : dynamic_cast<MiniMergeTravelerEvent*>(_event);
    if (!tokens && !traveler)
        throw std::logic_error("MiniMergeScene: no scene bindings for event kind " + std::string(typeid(*_event).name()) + ".");
    // The energy binding, the reward sink and the tokens counter take this storage later without
    // asking whether a tokens event has one.
    if (tokens && !tokens->energy()) throw std::logic_error("MiniMergeScene: the tokens event has no tokens storage.");

    // Both layer registrations come before any node is created or mask is used.
    Board::MiniMergeLayers::Register();
    MiniMergeOverlayLayer::Register();
    platform::scene::Node& root = context.root;

    // The board's camera stays off until the overlay window has it shown.
    platform::scene::Node* cameraNode = root.CreateChild("MiniMergeCamera");
    cameraNode->setLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<platform::view::Camera>();
    camera->camera().clearColor = platform::Color::FromRgba8(0x7F, 0xB7, 0xC9);
    camera->camera().depth = kCameraDepth;
    // Only the board's own layer: the screen underneath keeps its cameras.
    camera->camera().cullingMask = MiniMergeOverlayLayer::Mask();
    camera->setEnabled(false);
    auto* boardCamera = cameraNode->AddComponent<Board::MiniMergeCamera>();

    platform::scene::Node* hud = root.CreateChild("Hud");
    hud->AddComponent<platform::ui::RectTransform>();
    hud->AddComponent<platform::ui::Canvas>()->setSortingOrder(kHudSortingOrder);
    auto* scaler = hud->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;
    platform::scene::Node* safe = hud->CreateChild("SafeArea");
    Stretched(*safe, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The board gets the strip between the two bands: on a canvas 1920 units high that is 1920 -
    // 260 - 320 = 1340 units, starting 320 above the lower edge. The board's camera receives this
    // rectangle through SetHud at the end of the install.
    platform::ui::RectTransform* fieldArea = Stretched(*safe->CreateChild("FieldArea"), {0, 0}, {1, 1}, {0, kBottomBand}, {0, -kTopBand});

    // The run's HUD: time left and the way back, the board's level bar and the tokens.
    platform::scene::Node* hudRoot = safe->CreateChild("HudRoot");
    Stretched(*hudRoot, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    platform::scene::Node* hudInstance = nullptr;
    if (tokens) {
        // Optional here: the window side (a container without window inputs).
        if (auto templates = c.TryResolve<platform::scene::TemplateRegistry>()) templates->Instantiate(kTokensHudTemplate, *hudRoot);
        // Throws when no child fits, so hudInstance can be used without a check. The marker also
        // proves that the progress bar exists, which the collect anchor binding needs; the counter
        // and the value tag may be absent and are tested in ConstructHud.
        hudInstance = FindHudRoot<MiniMergeProgressBarView>(*hudRoot, "MiniMergeProgressBarView");
        _hudView = hudInstance->GetComponentInChildren<MiniMergeHudView>(true);
        _progressBar = hudInstance->GetComponentInChildren<MiniMergeProgressBarView>(true);
        _tokensCounter = hudInstance->GetComponentInChildren<MiniMergeTokensCounterView>(true);
        _valueTag = hudInstance->GetComponentInChildren<MiniMergeValueTagView>(true);
    } else {
        // Must come first: it is given the HUD root, and the search on the next line looks among
        // that root's children.
        BuildTravelerScene(c, root, *hudRoot, _stage, sprites);
        hudInstance = FindHudRoot<MiniMergeTravelerItemsBar>(*hudRoot, "MiniMergeTravelerItemsBar");
        // Set for the traveler kind alone, so the activation in HandleOnPostResolve does not touch
        // a tokens HUD.
        _hudInstance = hudInstance;
    }
    // Checked before anything is bound: without them a full board would refuse
    // its generators with no word why.
    // Optional here: the window side (a container without window inputs).
    auto templates = c.TryResolve<platform::scene::TemplateRegistry>();
    // The message view's template is checked along with the panel's, as the panel would have
    // nothing to fill itself with. No templates at all gives null here too.
    platform::scene::Node* hintPanel =
        templates && templates->Get(kHintMessageViewTemplate) ? templates->Instantiate(kHintMessagePanelTemplate, *safe) : nullptr;
    // Getting past this line also means templates is not null, which the dereference in the call
    // to BindHints depends on.
    if (!hintPanel || !hintPanel->GetComponentInChildren<MergeScreen::HintMessagePanel>(true)) throw std::logic_error(kNoHintMessagePanel);
    _resBar = hudRoot->GetComponentInChildren<MiniMergeOverlayResBar>(true);
    // Unlike the hint panel, a missing bar is only logged and the install goes on.
    if (!_resBar)
        platform::Log::Error("MiniMergeScene: no MiniMergeOverlayResBar under the HUD canvas — consumable collects will grant currency without a flight.");
    // Has to be stored before BindCollect, which captures it by value, and before ConstructHud,
    // which hands it to the HUD views.
    _boardCamera = camera;
    // The progress bar belongs to the scene tree, so the container gets a pointer that does not
    // own it.
    if (tokens) c.Bind<Board::IMiniMergeCollectAnchor>().FromInstance(Borrowed<Board::IMiniMergeCollectAnchor>(_progressBar.get()));
    else BindTraveler(c, *traveler, *hudInstance, *hud, *boardCamera, sprites);

    platform::scene::Node* grid = root.CreateChild("MiniMergeGridView");
    // The grid and the field each get the stamping component, because the camera draws the
    // overlay's layer alone; item views made later would otherwise stay on their template's layer
    // and not be drawn.
    grid->AddComponent<MiniMergeOverlayLayer>();
    auto* gridView = grid->AddComponent<Board::MiniMergeGridView>();
    platform::scene::Node* field = root.CreateChild("MiniMergeFieldView");
    field->AddComponent<MiniMergeOverlayLayer>();
    auto* fieldView = field->AddComponent<Board::MiniMergeFieldView>();
    auto* interaction = root.CreateChild("MiniMergeFieldInteraction")->AddComponent<Board::MiniMergeFieldInteraction>();
    interaction->SetCamera(camera);

    // The board's own input, apart from the screen's, which the overlay holds off;
    // its cells are hit on the overlay's layer.
    c.BindInterfacesAndSelfTo<Core::Input::InteractionService>().AsSingle();
    auto inputSettings = std::make_shared<Board::MiniMergeFieldInputSettings>();
    inputSettings->raycastMask = MiniMergeOverlayLayer::Mask();
    inputSettings->interactThroughUiBaseTag = kPassthroughTag;
    c.BindInstance(inputSettings);
    // Null for a traveler event. The energy storage is then not bound from here, and the reward
    // sink below is built with a null one.
    std::shared_ptr<Rewards::EnergyStorage> energy = tokens ? tokens->energy() : nullptr;
    // The board hands it out as its energy too.
    if (energy) c.Bind<Rewards::EnergyStorage>().FromInstance(energy);
    // Bound without ownership, so the end of the scene's container does not destroy the event,
    // which was there before the board.
    c.Bind<MiniMergeSpecialEventBase>().FromInstance(Borrowed(_event));
    c.Bind<Board::IMiniMergeRewardSink>().AsSingle().FromMethod([energy](di::Resolver& r) -> std::shared_ptr<Board::IMiniMergeRewardSink> {
        return std::make_shared<MiniMergeRewardSink>(r.Resolve<Rewards::IRewardService>(), energy);
    });
    BindCollect(c, *hud);
    BindHints(c, fieldView, *hintPanel, *templates, camera);
    // A tokens board is stored under the event id alone. A traveler board's key is also built from
    // its current stage and run generation, so the key changes with either of them.
    const std::string contextKey =
        traveler ? TravelerContextKey(traveler->eventId(), traveler->currentStage(), traveler->runGeneration()) : _event->eventId();
    std::shared_ptr<const Board::MiniMergeEventConfig> skin = _event->skinConfig();
    // Bound as IPersistent too: that is how the ResolveAll call in HandleOnPostResolve finds it
    // among the records to load and save. The config and the key are captured now, so a later
    // change in the event does not move this board's record.
    c.Bind<Board::MiniMergePersistence>().To<Board::MiniMergePersistence, Core::IPersistent>().AsSingle().FromMethod(
        [skin, contextKey](di::Resolver& r) {
            // Optional here: scene services (bound only by the scene that holds them).
            return std::make_shared<Board::MiniMergePersistence>(r.Resolve<Board::MiniMergeFieldState>(),
                                                                 r.Resolve<Board::MiniMergeProgressService>(), skin,
                                                                 r.Resolve<Board::MiniMergeItemCreator>(), contextKey,
                                                                 r.TryResolve<Board::MiniMergeSideProductQueue>());
        });

    Board::MiniMergeInstaller board;
    board.SetRuntimeConfig(_event->skinConfig(), *_event->fieldData(), _event->eventId());
    // Set before the board's InstallBindings runs, as the runtime config is; an event without a
    // shared config leaves the source unset.
    if (_event->sharedSkinConfig()) board.SetAuxItemConfigSource(_event->sharedSkinConfig());
    Board::MiniMergeInstaller::Scene refs;
    refs.gridView = gridView;
    refs.fieldView = fieldView;
    refs.fieldInteraction = interaction;
    refs.renderingConfig = content.renderingConfig;
    refs.templates = &content.templates;
    refs.sprites = sprites;
    refs.palette = content.palette;
    board.InstallBindings(c, refs);

    boardCamera->SetRuntimeConfig(_event->skinConfig(), board.fieldData());
    boardCamera->SetHud(nullptr, fieldArea);

    // Optional here: the save (no preferences store); the window side (a container without window inputs).
    _saveService = c.TryResolve<Core::ISaveService>();
    _windowService = c.TryResolve<Core::IWindowService>();
    // Here the factories are just collected. They are switched in HandleOnPostResolve, so an
    // install that throws leaves them pointing where they were.
    AddRedirect(_factories, c.TryResolve<Core::IWindowFactory>());
    AddRedirect(_factories, c.TryResolve<Core::IInnerViewFactory>());
    AddRedirect(_factories, c.Resolve<Story::StepControllers::IStepControllerFactory>());
}

// Consumables ask before they are collected and pay into the player's balances.
void MiniMergeSceneInstaller::BindCollect(di::Container& c, platform::scene::Node& hud) {
    // Optional here: the tables (no resources folder).
    std::weak_ptr<Data::IStaticDataService> staticData = c.TryResolve<Data::IStaticDataService>();
    // One function is shared by the value source, the gate, the collector and the presenter, and
    // each of them reads the sheet through it when needed instead of holding a copy.
    MiniMergeSharedCollectValueSource::SharedData shared = SharedDataOf(staticData);
    c.Bind<Board::IMiniMergeCollectValueSource>().AsSingle().FromMethod([shared](di::Resolver&) -> std::shared_ptr<Board::IMiniMergeCollectValueSource> {
        return std::make_shared<MiniMergeSharedCollectValueSource>(shared);
    });
    c.Bind<MiniMergeConfirmationPrompt>().AsSingle().FromMethod([](di::Resolver& r) {
        // Optional here: the window side (a container without window inputs).
        return std::make_shared<MiniMergeConfirmationPrompt>(r.TryResolve<Core::IWindowService>(),
                                                             r.Resolve<Core::Input::InteractionService>());
    });
    c.Bind<Board::IMiniMergeCollectGate>().AsSingle().FromMethod([shared, staticData](di::Resolver& r) -> std::shared_ptr<Board::IMiniMergeCollectGate> {
        auto data = staticData.lock();
        const Core::ILocalizationRepository* localization = nullptr;
        // Localization may be missing or may throw while it is fetched; in both cases the gate is
        // built with a null pointer and the binding still succeeds.
        try {
            if (data) localization = &data->localization();
        } catch (const std::exception&) {
        }
        return std::make_shared<MiniMergeCollectConfirmationGate>(r.Resolve<MiniMergeConfirmationPrompt>(), localization,
                                                                  r.Resolve<Board::MiniMergeAssetResolver>(), shared,
                                                                  r.Resolve<Board::IMiniMergeCollectValueSource>());
    });
    c.Bind<MiniMergeCurrencyCollector>().AsSingle().FromMethod([shared](di::Resolver& r) {
        // The collector's lookup runs long after this factory returns, so it holds the currency
        // service weakly and finds the storage by name on each call. A service that has gone gives
        // null, the same as having no storage.
        std::weak_ptr<Rewards::ICurrencyService> currencies = r.Resolve<Rewards::ICurrencyService>();
        return std::make_shared<MiniMergeCurrencyCollector>(
            shared,
            [currencies](const std::string& name) -> std::shared_ptr<Rewards::ICurrencyStorage> {
                auto service = currencies.lock();
                return service ? service->TryGetStorageByCurrencyName(name) : nullptr;
            },
            r.Resolve<Rewards::IRewardService>());
    });
    // The captures are taken when this line runs, not when the presenter is made, so _resBar and
    // _boardCamera must be set before BindCollect is called. NonLazy creates the presenter with
    // the container, although no binding here asks for it.
    c.Bind<MiniMergeCurrencyCollectPresenter>().To<MiniMergeCurrencyCollectPresenter, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().FromMethod(
        [resBar = _resBar, camera = _boardCamera, parent = platform::scene::Ref<platform::scene::Node>(&hud), shared](di::Resolver& r) {
            MiniMergeCurrencyCollectPresenter::Flights flights;
            flights.resBar = resBar;
            flights.camera = camera;
            flights.parent = parent;
            // Optional here: scene services (bound only by the scene that holds them); the window side (a container
            // without window inputs); sound (no assets or no scene manager); the field's content (no content system).
            flights.assetResolver = r.TryResolve<Board::MiniMergeAssetResolver>();
            flights.animationConfig = r.TryResolve<MergeField::IMergeFieldAnimationConfig>();
            flights.soundService = r.TryResolve<Core::Audio::ISoundService>();
            flights.mergeFieldConfig = r.TryResolve<MergeField::MergeFieldConfig>();
            flights.sharedData = shared;
            return std::make_shared<MiniMergeCurrencyCollectPresenter>(r.Resolve<Board::MiniMergeFieldService>(),
                                                                       r.Resolve<MiniMergeCurrencyCollector>(), std::move(flights));
        });
}

// The first child of the HUD root that carries the board HUD and this kind's marker view.
template <class TMarker>
platform::scene::Node* MiniMergeSceneInstaller::FindHudRoot(platform::scene::Node& hudRoot, const char* markerName) {
    // Both views must sit below the same direct child. The first child that has them wins, and a
    // child with only one of the two is passed over.
    for (size_t i = 0; i < hudRoot.childCount(); ++i) {
        platform::scene::Node* child = hudRoot.GetChild(i);
        if (child->GetComponentInChildren<MiniMergeHudView>(true) && child->GetComponentInChildren<TMarker>(true)) return child;
    }
    // The flags are set before the throw, so the overlay side can see the failure even before
    // Install has caught the exception.
    _installFailed = true;
    if (_event && _event->overlayHandoff()) _event->overlayHandoff()->installFailed = true;
    throw std::logic_error(std::string("MiniMergeScene: no scene-resident HUD root carrying ") + markerName +
                           " under the HUD canvas's SafeArea — this scene does not carry this event KIND's HUD; copy the root from a "
                           "matching-kind event scene.");
}

void MiniMergeSceneInstaller::ConstructHud(di::Container& container) {
    // Optional here: sound (no assets or no scene manager).
    auto sounds = container.TryResolve<Core::Audio::ISoundService>();
    // Tokens and traveler boards fill different view references, so each is tested and the absent
    // ones are skipped.
    if (MiniMergeHudView* hud = _hudView.get()) hud->Construct(_event, sounds);
    // The static cast below is unchecked: it is correct only while _travelerHud is set for
    // traveler events and no other kind.
    if (MiniMergeTravelerHudView* travelerHud = _travelerHud.get()) {
        if (std::shared_ptr<MiniMergeSpecialEventBase> event = _eventRef.lock())
            travelerHud->Construct(std::static_pointer_cast<MiniMergeTravelerEvent>(event), &container);
        // The HUD canvas lies over the screen; the stack's badge follows the prop through the board's camera.
        if (auto* stack = travelerHud->pendingStack(); stack && _boardCamera.get()) stack->AssignBoardCamera(&_boardCamera->camera());
    }
    // Optional here: scene services (bound only by the scene that holds them); the window side (a container without
    // window inputs).
    if (MiniMergeProgressBarView* bar = _progressBar.get())
        bar->Construct(container.TryResolve<Board::MiniMergeProgressService>(), container.TryResolve<Core::IWindowService>(),
                       _boardCamera.get() ? &_boardCamera->camera() : nullptr, sounds);
    if (MiniMergeValueTagView* tag = _valueTag.get()) {
        // Optional here: the tables (no resources folder); scene services (bound only by the scene that holds them).
        std::weak_ptr<Data::IStaticDataService> staticData = container.TryResolve<Data::IStaticDataService>();
        // The tag shares the board's field service and state with the rest of the scene. The
        // optional ones may be null, and the camera is null once its node has gone.
        tag->Construct(container.TryResolve<Board::MiniMergeFieldService>(), container.TryResolve<Board::MiniMergeFieldState>(),
                       container.TryResolve<Board::IMiniMergeCollectValueSource>(), SharedDataOf(staticData),
                       _boardCamera.get() ? &_boardCamera->camera() : nullptr);
    }
    if (MiniMergeOverlayResBar* bar = _resBar.get()) bar->Construct(container.Resolve<Rewards::ICurrencyService>());
    // The counter shows the same storage that was bound as the board's energy, so spending and
    // display work on one object.
    if (MiniMergeTokensCounterView* counter = _tokensCounter.get())
        if (auto* tokens = dynamic_cast<MiniMergeTokensEvent*>(_event)) counter->Construct(tokens->energy());
}

// The board's idle hints on the game's hint scheduler, one of the board's own.
void MiniMergeSceneInstaller::BindHints(di::Container& c, Board::MiniMergeFieldView* fieldView, platform::scene::Node& hintPanel,
                                        const platform::scene::TemplateRegistry& templates,
                                        platform::view::Camera* camera) {
    // The board's floating messages ("Board Full") in a panel of its own over the board.
    auto messages = std::make_shared<MergeScreen::HintMessageService>();
    // One message service has three users: whoever resolves the interface, the panel connected on
    // the next line, and the presenter that reports a full board. A second instance would send
    // messages to no panel.
    c.Bind<Orders::IHintMessageService>().FromInstance(std::static_pointer_cast<Orders::IHintMessageService>(messages));
    MergeScreen::ConnectHintMessagePanel(hintPanel, messages, templates, kHintMessageViewTemplate, kHintMessagePoolSize);
    const platform::scene::Ref<platform::view::Camera> boardCamera(camera);
    // A single instance stands behind all three types, so the scheduler and the presenter below
    // work with the same binder.
    c.Bind<MiniMergeHintServiceBinder>().To<MiniMergeHintServiceBinder, Orders::IHintServiceBinder, di::IDisposable>().AsSingle().FromMethod(
        [](di::Resolver& r) {
            // Optional here: scene services (bound only by the scene that holds them).
            return std::make_shared<MiniMergeHintServiceBinder>(r.Resolve<Board::MiniMergeFieldService>(),
                                                                r.Resolve<Board::MiniMergeFieldState>(), r.TryResolve<MiniMergePendingStackView>());
        });
    c.Bind<Orders::HintService>().To<Orders::HintService, di::IDisposable>().AsSingle().FromMethod([](di::Resolver& r) {
        // Optional here: progress and its grants (they need the tables and the window inputs).
        return std::make_shared<Orders::HintService>(r.TryResolve<Progress::IPlayerProgressService>(), r.Resolve<MiniMergeHintServiceBinder>(),
                                                     MiniMergeHintPriorityList::Types());
    });
    // The presenter is made later, when the container resolves, so the lambda carries a checked
    // reference and not the bare pointer.
    const platform::scene::Ref<Board::MiniMergeFieldView> field(fieldView);
    c.Bind<MiniMergeHintPresenter>().To<MiniMergeHintPresenter, di::IInitializable, di::IDisposable>().AsSingle().NonLazy().FromMethod(
        [field, messages, boardCamera](di::Resolver& r) {
            // Optional here: the window side (a container without window inputs).
            auto presenter = std::make_shared<MiniMergeHintPresenter>(
                r.Resolve<Orders::HintService>(), r.Resolve<MiniMergeHintServiceBinder>(), r.Resolve<Board::MiniMergeFieldState>(), field.get(),
                r.Resolve<Core::Input::InteractionService>(), r.TryResolve<Core::IWindowService>());
            // Done before the presenter is handed out, so it knows the field service and the
            // message service when the container initialises it.
            presenter->ReportBoardFull(r.Resolve<Board::MiniMergeFieldService>(), messages,
                                       boardCamera.get() ? &boardCamera.get()->camera() : nullptr);
            return presenter;
        });
}

void MiniMergeSceneInstaller::HandleOnPostResolve() {
    // After a failed install the container may hold just part of the bindings, so nothing is
    // resolved from it and the factories stay untouched.
    if (_installFailed) return;
    std::shared_ptr<di::Container> container = _container.lock();
    if (!container) return;
    // From here on, windows, inner views and step controllers made by the shared factories are
    // built from the board's container, so the rewards window finds the board's progress service.
    // The container is passed weakly, so the factories do not hold the scene's objects.
    for (const auto& factory : _factories) factory.override(std::weak_ptr<di::Resolver>(container));
    // Behind the window's white cover still, so the screen underneath never flashes away.
    // A board scene loaded without the window is no visit: it is cleaned up, not shown.
    if (platform::scene::Scene* scene = node().scene(); scene && _event->overlayHandoff())
        _screenCover.Cover(scene->manager(), *scene, kHudSortingOrder);
    // Optional here: scene services (bound only by the scene that holds them).
    _stashRecomputer = container->TryResolve<MiniMergeTravelerStashRecomputer>();
    // Wired ahead of the load below, so the HUD's subscriptions are already in place when the
    // saved values arrive.
    ConstructHud(*container);
    if (platform::scene::Node* hudInstance = _hudInstance.get(); hudInstance && !hudInstance->activeSelf()) hudInstance->SetActive(true);
    std::shared_ptr<Core::ISaveService> saveService = _saveService.lock();
    if (!saveService) {
        platform::Log::Warning("MiniMergeScene: no save service; the board is neither loaded nor saved");
        return;
    }
    // The resolver is a member of the installer; a strong pointer inside it would hold the
    // container beyond its scene.
    std::weak_ptr<di::Container> weak = container;
    // The list is resolved anew on each request and covers whatever is bound as IPersistent at the
    // time; once the container is gone it is empty.
    _resolver.emplace(kResolverName, [weak]() -> std::vector<std::shared_ptr<Core::IPersistent>> {
        auto scene = weak.lock();
        return scene ? scene->ResolveAll<Core::IPersistent>() : std::vector<std::shared_ptr<Core::IPersistent>>{};
    });
    // Teardown passes this same object to SaveAllAndUnregister, so it has to stay in _resolver
    // until then.
    saveService->LoadAndRegister(*_resolver);
}

void MiniMergeSceneInstaller::OnDestroy() {
    Teardown();
    Component::OnDestroy();
}

void MiniMergeSceneInstaller::Teardown() {
    // Teardown is reached from the container's disposal and from OnDestroy. The flag is set before
    // any work, so the second caller does nothing, whichever comes first.
    if (_tornDown) return;
    _tornDown = true;
    _subscriptions.Dispose();
    _screenCover.Uncover();
    // At the game's end the project's objects may already be gone with the board still standing.
    std::shared_ptr<MiniMergeSpecialEventBase> event = _eventRef.lock();
    // Taken before the event drops its handoff on the next line; this copy keeps the origin's
    // container and unload flag readable for the return of the factories below.
    std::shared_ptr<MiniMergeOverlayHandoff> handoff = event ? event->overlayHandoff() : nullptr;
    if (event) event->SetOverlayHandoff(nullptr);
    std::shared_ptr<Core::ISaveService> saveService = _saveService.lock();
    // Everything below needs all three, and the resolver exists only after HandleOnPostResolve has
    // reached the load.
    if (!_resolver || !event || !saveService) return;
    // The board's windows show the board's state: none outlives the board.
    if (std::shared_ptr<Core::IWindowService> windows = _windowService.lock()) {
        windows->CloseFor<MiniMergeRewardsWindowData>(kTeardownCloseSource);
        // The traveler's windows come after the rewards window.
        windows->CloseFor<MiniMergeCollectionsWindowData>(kTeardownCloseSource);
        windows->CloseFor<MiniMergeOfferWindowData>(kTeardownCloseSource);
        windows->CloseFor<MiniMergeProgressOfferWindowData>(kTeardownCloseSource);
        windows->CloseFor<NewItemFoundWindowData>(kTeardownCloseSource);
        windows->CloseFor<Core::ConfirmationWindowData>(kTeardownCloseSource);
    }
    // The factories go back to the screen that opened the board only while its scene is loaded and
    // its container is alive. If the origin was unloaded, or there was no handoff, they are reset
    // to their own default.
    const bool backToOrigin = handoff && !handoff->originUnloaded && !handoff->originContainer.expired();
    for (const auto& factory : _factories) {
        if (backToOrigin) factory.override(handoff->originContainer);
        else factory.reset();
    }
    // The stash counts the board as it was left, before the records are written.
    if (_stashRecomputer) _stashRecomputer->Recompute();
    // The records are gathered through the container, so it must still be alive at this point;
    // that is why SceneLifetime has the teardown run first when the container goes. The resolver
    // is cleared after the save, not before.
    saveService->SaveAllAndUnregister(*_resolver);
    _resolver.reset();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
