#include "game/install/MainSceneContent.h"

#include "game/install/InstallerSupport.h"
#include "core/scenes/SceneRegistry.h"
#include "platform/core/Log.h"
#include "platform/di/IInitializable.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "rewards/grant/GrantRewardAnchorView.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/presentation/RewardCollectorView.h"
#include "rewards/records/RewardType.h"
#include "ui/collect/ICurrencyView.h"
#include "ui/hud/TopPanelView.h"
#include "ui/views/ViewBehaviour.h"
#include "ui/windows/WindowCanvas.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {

constexpr const char* kScreenTemplate = "ui/main/MainScreen";
constexpr const char* kTopPanelTemplate = "ui/hud/TopPanel";
constexpr const char* kWindowCanvasTemplate = "ui/main/WindowCanvas";
constexpr const char* kToastsTemplate = "ui/toasts/ToastsPresenter";
// Under the screen canvas, where the head-up display goes.
constexpr const char* kHudPath = "Hud";

// The reward types that land on the panel, by the panel's counter category.
struct Landing {
    const char* category;
    std::string_view rewardType;
};
constexpr Landing kLandings[] = {
    {"CoinCurrency", Rewards::RewardType::COIN_CURRENCY},
    {"GemCurrency", Rewards::RewardType::GEM_CURRENCY},
    {"EnergyCurrency", Rewards::RewardType::ENERGY_CURRENCY},
    {"XpCurrency", Rewards::RewardType::XP},
};

// The screen's templates, read from the shared registry when the scene first builds its display.
struct HudTemplates {
    std::shared_ptr<platform::scene::ComponentRegistry> components;
    std::shared_ptr<platform::scene::TemplateRegistry> shared;
};

std::shared_ptr<const platform::scene::ViewTemplate> TemplateOf(const HudTemplates& templates, const char* address) {
    auto view = templates.shared->Get(address);
    if (!view) platform::Log::Error("[MainScene] template '{}' is not usable", address);
    return view;
}

// Builds the main screen's head-up display once the scene's container has
// started, so every view is injected from it (and, through it, from the
// project container: the wallet, player progress, the presentation).
class MainSceneHud final : public di::IInitializable {
public:
    MainSceneHud(HudTemplates templates, platform::scene::Node& root, di::Container& scene)
        : _templates(std::move(templates)), _root(root), _scene(scene) {}

    void Initialize() override {
        const auto screenTemplate = TemplateOf(_templates, kScreenTemplate);
        const auto topPanelTemplate = TemplateOf(_templates, kTopPanelTemplate);
        if (!screenTemplate || !topPanelTemplate) return;
        platform::scene::TemplateRegistry instantiator(*_templates.components);
        instantiator.SetInjector([this](platform::scene::Component& component) {
            if (auto* view = platform::scene::CastComponent<ViewBehaviour>(component)) view->Construct(_scene);
        });
        platform::scene::Node* screen = instantiator.Instantiate(*screenTemplate, _root);
        platform::scene::Node* hud = screen ? screen->Find(kHudPath) : nullptr;
        if (!hud) {
            platform::Log::Error("[MainScene] the screen template has no \"{}\"; no top panel", kHudPath);
            return;
        }
        platform::scene::Node* panelNode = instantiator.Instantiate(*topPanelTemplate, *hud);
        auto* panel = panelNode ? panelNode->GetComponent<UI::TopPanelView>() : nullptr;
        if (!panel) {
            platform::Log::Error("[MainScene] the top panel template has no TopPanelView");
            return;
        }
        panel->Setup();
        AddRewardCollectors(*panel, _scene);
        EnsureWindowCanvas(instantiator);
    }

private:
    // Windows open on the first window canvas, which outlives the scene that
    // made it; the main screen is the first screen of gameplay, so it makes
    // one when there is none yet.
    // The toasts' overlay is made with it and outlives the scene the same way.
    void EnsureWindowCanvas(const platform::scene::TemplateRegistry& instantiator) {
        if (WindowCanvas::Current()) return;
        const auto windowCanvas = TemplateOf(_templates, kWindowCanvasTemplate);
        if (!windowCanvas) return;
        platform::scene::Scene* scene = _root.scene();
        platform::scene::Node* node = scene ? instantiator.Instantiate(*windowCanvas, *scene) : nullptr;
        if (!node) return;
        node->AddComponent<WindowCanvas>();
        const auto toasts = TemplateOf(_templates, kToastsTemplate);
        if (!toasts) return;
        if (platform::scene::Node* made = instantiator.Instantiate(*toasts, *scene)) scene->manager().DontDestroyOnLoad(made);
    }

    HudTemplates _templates;
    platform::scene::Node& _root;
    di::Container& _scene;
};

} // namespace

// Each counter becomes the landing place of its reward type while the
// scene is shown; the collectors unregister as the scene goes.
void AddRewardCollectors(UI::TopPanelView& panel, di::Container& scene) {
    // Optional here: the window side (a container without window inputs).
    auto presentation = scene.TryResolve<Rewards::IRewardPresentationService>();
    if (!presentation) {
        platform::Log::Warning("[MainScene] no reward presentation; rewards do not fly to the top panel");
        return;
    }
    for (const Landing& landing : kLandings) {
        auto* counter = dynamic_cast<platform::scene::Component*>(panel.GetCurrencyAnchorByItemCategory(landing.category));
        if (!counter) continue;
        const nlohmann::json settingsJson = {{"rewardType", std::string(landing.rewardType)}};
        platform::scene::ComponentSettings settings(settingsJson, counter->node().path(), nullptr);
        auto* collector = counter->node().template AddComponent<Rewards::RewardCollectorView>(settings);
        collector->Construct(presentation);
    }
}

void AddPendingRewardLanding(platform::scene::Node& node, di::Container& scene) {
    const nlohmann::json settingsJson = {{"rewardType", "General"}};
    // Optional here: the window side (a container without window inputs); progress and its grants (they need the
    // tables and the window inputs).
    if (auto presentation = scene.TryResolve<Rewards::IRewardPresentationService>()) {
        platform::scene::ComponentSettings settings(settingsJson, node.path(), nullptr);
        node.AddComponent<Rewards::RewardCollectorView>(settings)->Construct(presentation);
    }
    if (auto grants = scene.TryResolve<Rewards::IGrantRewardService>()) {
        platform::scene::ComponentSettings settings(settingsJson, node.path(), nullptr);
        node.AddComponent<Rewards::GrantRewardAnchorView>(settings)->Construct(grants);
    }
}

std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const ViewServices& views, const std::string& assetsFolder,
                                                                   const char* address) {
    if (!views.components || assetsFolder.empty()) return nullptr;
    auto& shared = views.sharedTemplates;
    if (!shared) shared = std::make_shared<platform::scene::TemplateRegistry>(*views.components);
    if (!shared->Has(address)) shared->Declare(address, std::filesystem::path(assetsFolder) / (std::string(address) + ".json"));
    return shared;
}

std::shared_ptr<platform::scene::TemplateRegistry> SharedTemplates(const BootstrapInstaller& installer, const char* address) {
    return SharedTemplates(installer.views, installer.assetsFolder, address);
}

void InstallMainSceneContent(Scenes::SceneRegistry& registry, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer) || installer.assetsFolder.empty()) {
        platform::Log::Warning("[BootstrapInstaller] no view inputs or assets folder; \"MainScene\" stays empty");
        return;
    }
    // Named now, read from the built-in folder when the scene is first built.
    HudTemplates templates{installer.views.components, nullptr};
    for (const char* address : {kScreenTemplate, kTopPanelTemplate, kWindowCanvasTemplate, kToastsTemplate})
        templates.shared = SharedTemplates(installer, address);
    Scenes::SceneContentInstaller content = [templates](Scenes::SceneInstallContext& context) {
        platform::scene::Node* root = &context.root;
        di::Container* scene = &context.container;
        context.container.Bind<MainSceneHud>().To<MainSceneHud, di::IInitializable>().AsSingle().NonLazy().FromMethod(
            [templates, root, scene](di::Resolver&) { return std::make_shared<MainSceneHud>(templates, *root, *scene); });
    };
    registry.SetInstaller(Scenes::SceneName::MainScene, content);
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
