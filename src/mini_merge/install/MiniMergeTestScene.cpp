/*
 * Builds a complete playable board in code: first the nodes for camera, input events, HUD and
 * board views, then a container that ties them together. The order matters, because the installer
 * is handed pointers to components that must exist by then, and the camera is set up last from
 * what the installer settled on. The caller receives the container together with plain pointers to
 * the scene's objects, so the container's lifetime is in the caller's hands.
 */
#include "mini_merge/install/MiniMergeTestScene.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/input/MiniMergeFieldInteraction.h"
#include "mini_merge/input/MiniMergeLayers.h"
#include "mini_merge/install/MiniMergeBoardContent.h"
#include "mini_merge/install/MiniMergeDebugOverlay.h"
#include "mini_merge/install/MiniMergeInstaller.h"
#include "mini_merge/install/MiniMergeTestInstaller.h"
#include "mini_merge/scene/MiniMergeCamera.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeGridView.h"
#include "rewards/currency/EnergyStorage.h"

#include "platform/di/Container.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"
#include "core/reporting/GlobalEventSystem.h"

namespace Orchardy::Scripts::MiniMerge {

namespace {

// Adds the rect that ties a node to its parent by anchors. Offsets are distances from those
// anchors, so a positive minimum and a negative maximum shrink the area inwards.
platform::ui::RectTransform* Stretched(platform::scene::Node& node, platform::Vector2 anchorMin, platform::Vector2 anchorMax,
                                       platform::Vector2 offsetMin, platform::Vector2 offsetMax) {
    auto* rect = node.AddComponent<platform::ui::RectTransform>();
    rect->setAnchorMin(anchorMin);
    rect->setAnchorMax(anchorMax);
    rect->setOffsetMin(offsetMin);
    rect->setOffsetMax(offsetMax);
    return rect;
}

} // namespace

// The HUD nodes are nested so that the field area is measured inside the safe area. Templates, and
// sprites unless replaced, are passed on as pointers into `content`, so it has to outlive whatever
// still uses them.
MiniMergeTestScene::Built MiniMergeTestScene::Build(platform::scene::Scene& scene, const MiniMergeBoardContent& content,
                                                    di::Container* parent, const HostHook& host,
                                                    const platform::render::ISpriteSource* sprites) {
    // Comes before the field node asks for its MergeField layer further down.
    MiniMergeLayers::Register();
    Built built;
    built.root = scene.CreateNode(kName);
    platform::scene::Node* root = built.root;

    platform::scene::Node* cameraNode = root->CreateChild("MiniMergeCamera");
    cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
    cameraNode->setLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<platform::view::Camera>();
    camera->camera().clearColor = platform::Color::FromRgba8(0x7F, 0xB7, 0xC9);
    built.camera = cameraNode->AddComponent<MiniMergeCamera>();

    platform::scene::Node* events = root->CreateChild("EventSystem");
    auto* eventSystem = events->AddComponent<platform::ui::EventSystem>();
    // The test installer later looks this component up on the same node, so it has to be added
    // before the bindings are made.
    events->AddComponent<Core::GlobalEventSystem>()->SetReferences(eventSystem, nullptr);

    platform::scene::Node* hud = root->CreateChild("Hud");
    hud->AddComponent<platform::ui::RectTransform>();
    hud->AddComponent<platform::ui::Canvas>();
    // The HUD is laid out for a 1080 x 1920 phone and scales with the screen's height.
    auto* scaler = hud->AddComponent<platform::ui::CanvasScaler>();
    scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 1;
    platform::scene::Node* safe = hud->CreateChild("SafeArea");
    Stretched(*safe, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // At the reference height of 1920 units the bands leave 1920 - 320 - 260 = 1340 units for the
    // field.
    built.fieldArea = Stretched(*safe->CreateChild("FieldArea"), {0, 0}, {1, 1}, {0, kBottomBand}, {0, -kTopBand});

    platform::scene::Node* grid = root->CreateChild("MiniMergeGridView");
    built.grid = grid->AddComponent<MiniMergeGridView>();
    platform::scene::Node* field = root->CreateChild("MiniMergeFieldView");
    field->setLayer(MiniMergeLayers::MergeField());
    built.field = field->AddComponent<MiniMergeFieldView>();
    built.interaction = root->CreateChild("MiniMergeFieldInteraction")->AddComponent<MiniMergeFieldInteraction>();
    built.interaction->SetCamera(camera);

    // The test bindings go in first, then the host hook runs, and the board installer comes last.
    // That way the hook's own bindings and settings are in place before the board fills in
    // defaults for what is left out.
    built.container = parent ? parent->CreateChild() : std::make_unique<di::Container>();
    MiniMergeTestInstaller::InstallBindings(*built.container, events);
    MiniMergeInstaller board;
    board.SetSceneConfig(content.testSkin, content.testLayoutJson);
    // The hook is optional; an empty std::function would throw if called.
    if (host) host(*built.container, board);
    MiniMergeInstaller::Scene refs;
    refs.gridView = built.grid;
    refs.fieldView = built.field;
    refs.fieldInteraction = built.interaction;
    refs.renderingConfig = content.renderingConfig;
    refs.templates = &content.templates;
    refs.sprites = sprites ? sprites : &content.sprites;
    refs.palette = content.palette;
    board.InstallBindings(*built.container, refs);
    // Follows all the bindings and precedes the first Resolve in this function.
    built.container->Start();

    // Both values are read after installation because a host may have replaced the test skin, and
    // the layout in use is known only once InstallBindings has run.
    built.camera->SetRuntimeConfig(built.container->Resolve<MiniMergeEventConfig>(), board.fieldData());
#ifdef FENNWICK_DEV_TOOLS
    // The panel keeps its size in screen pixels, as a development overlay does.
    platform::scene::Node* debugCanvas = root->CreateChild("DebugCanvas");
    debugCanvas->AddComponent<platform::ui::RectTransform>();
    debugCanvas->AddComponent<platform::ui::Canvas>()->setSortingOrder(100);
    // A null panel, or a panel without the overlay component, leaves `debugOverlay` null, and the
    // scene is still built.
    if (platform::scene::Node* panel = content.templates.Instantiate(MiniMergeBoardContent::kDebugOverlay, *debugCanvas)) {
        built.debugOverlay = panel->GetComponent<MiniMergeDebugOverlay>();
        if (built.debugOverlay)
            built.debugOverlay->Construct(built.container->Resolve<MiniMergeFieldService>(), built.container->Resolve<MiniMergeFieldState>(),
                                          built.container->Resolve<Rewards::EnergyStorage>());
    }
#endif
    built.camera->SetHud(nullptr, built.fieldArea);
    return built;
}

} // namespace Orchardy::Scripts::MiniMerge
