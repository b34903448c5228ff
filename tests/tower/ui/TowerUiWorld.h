/*
 * Supplies the interface tests with a ready canvas, spawning helpers and scripted taps on top of
 * the tower world. The constructor goes from camera to sprites, component registration, event
 * system and canvas, and templates are spawned after that because they depend on all of these. A
 * tap runs from a widget's corners to a world point, then to a screen position, then through the
 * event queue, which is emptied on the spot without a frame passing. Tests call Layout() first
 * whenever something has moved or appeared, since the tap trusts the corners it reads.
 */
#pragma once
// The shipped tower world with the tower screen's interface over it: a
// canvas placed by the tower camera (so its corners share the tower's world
// units), the event system for scripted taps, the tower interface sheet, and
// the world's own camera controller, set up as the tower view does it.
#include "tower/camera/TowerCameraController.h"
#include "tower/ui/ITowerCameraController.h"
#include "tower/ui/TowerUiComponents.h"
#include "tower/world/TowerWorld.h"

#include "quests/familiar/IFamiliarQuestService.h"

#include "support/RecordingSounds.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace toweruitest {

using namespace towerworld;

// The tower camera controller as the marker and the familiar take it.
class CameraControllerFace final : public ITowerCameraController {
public:
    // Keeps a reference and owns nothing, so the controller has to outlive this object.
    explicit CameraControllerFace(TowerCameraController& controller) : _controller(controller) {}
    Node& transform() const override { return _controller.node(); }
    platform::view::Camera& cam() const override { return _controller.cam(); }
    // Passes the arguments on unchanged and returns the controller's own task, so awaiting it here
    // is awaiting the real camera move.
    task::Task<void> Fit(platform::Vector2 origin, platform::Rect bounds, bool isZoomIn, bool isImmediately,
                         bool isIgnoreZoomValidation, float duration) override {
        return _controller.Fit(origin, bounds, isZoomIn, isImmediately, isIgnoreZoomValidation, duration);
    }

private:
    TowerCameraController& _controller;
};

// The familiar quest as the tower reads it: its state, set by the test.
class FamiliarQuest final : public Orchardy::Scripts::Quests::IFamiliarQuestService {
public:
    void ActivateFamiliarQuest() override {}
    const Orchardy::Scripts::Quests::FamiliarQuestStageData* currentStageData() const override { return nullptr; }
    const rx::IReadOnlyReactiveProperty<Orchardy::Scripts::Quests::FamiliarStateData>& familiarStateData() const override { return state; }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }
    // This flag and the ready-to-collect flag below are the same property: setting `active` raises
    // or clears both at once.
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return active; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return stages.AsObservable(); }
    int currentStageIndex() const override { return 0; }
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>, std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IFieldItemStorage>, std::shared_ptr<Orchardy::Scripts::MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    rx::ReactiveProperty<Orchardy::Scripts::Quests::FamiliarStateData> state;
    rx::ReactiveProperty<bool> active{false};
    rx::Subject<rx::Unit> stages;
};

struct TowerUiWorld : TowerWorld {
    platform::render::SpriteAtlas towerUi, progress;
    // Asks the sources in order and returns the first hit, so a name found in an earlier atlas
    // hides the same name in a later one. Null means that no source has it. The pointers are
    // borrowed, and the sources must live as long as the lookups.
    struct UiSprites final : platform::render::ISpriteSource {
        std::vector<const platform::render::ISpriteSource*> sources;
        const platform::render::Sprite* FindSprite(std::string_view name) const override {
            for (const auto* source : sources)
                if (const auto* sprite = source->FindSprite(name)) return sprite;
            return nullptr;
        }
    } uiSprites;
    Node* canvas = nullptr;
    platform::ui::EventSystem* events = nullptr;
    // Initialised before the constructor body runs, so `controller` must already be valid when the
    // base class is done, ahead of SetupCamera().
    CameraControllerFace cameraController{*controller};
    std::shared_ptr<testsupport::RecordingSounds> sounds = std::make_shared<testsupport::RecordingSounds>();

    TowerUiWorld(int w = 1080, int h = 1920) : TowerWorld(w, h) {
        SetupCamera();
        EXPECT_TRUE(towerUi.Load(kAssets / "tower" / "ui" / "TowerUiSpriteAtlas.json", screen.textures, screen.scale()));
        EXPECT_TRUE(progress.Load(kAssets / "progress" / "ProgressSpriteAtlas.json", screen.textures, screen.scale()));
        // The tower's interface atlas wins over the screen's own sprites, and the progress atlas
        // comes last.
        uiSprites.sources = {&towerUi, &screen.sprites, &progress};
        screen.ui.SetSprites(&uiSprites);
        // Has to precede the first spawn, as the templates name these components.
        RegisterTowerUiComponents(*screen.components);
        events = screen.scene.CreateNode("EventSystem")->AddComponent<platform::ui::EventSystem>();
        canvas = screen.scene.CreateNode("TowerCanvas");
        canvas->AddComponent<platform::ui::RectTransform>();
        auto* c = canvas->AddComponent<platform::ui::Canvas>();
        c->setRenderMode(platform::ui::RenderMode::ScreenSpaceCamera);
        // The canvas is placed by the tower camera, so moving or zooming that camera moves the
        // widgets' world corners too.
        c->setWorldCamera(&camera->camera());
        c->setSortingOrder(100);
        auto* scaler = canvas->AddComponent<platform::ui::CanvasScaler>();
        scaler->uiScaleMode = platform::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        // A 720 x 1280 screen is two thirds of this on both axes and a 360 x 640 one is a third,
        // so width and height ask for the same factor. The even match below makes a difference
        // only on screens of another shape.
        scaler->referenceResolution = {1080, 1920};
        scaler->matchWidthOrHeight = 0.5f;
    }

    // A template of the tower interface, made under the canvas so its anchors hold.
    Node* SpawnUi(const std::string& name) { return SpawnUnderCanvas(kAssets / "tower" / "ui" / (name + ".json")); }
    // The template is named after the file without its extension. A failed load is reported as a
    // test failure that does not stop the test, and the caller gets null.
    Node* SpawnUnderCanvas(const fs::path& file) {
        const auto loaded = screen.templates.LoadFile(file.stem().string(), file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? screen.templates.Instantiate(*loaded.value, *canvas) : nullptr;
    }
    // Steps a frame first and lays out second, so that what the components changed in that frame
    // is already placed when the test reads it.
    void Layout() {
        screen.loop.Step(1);
        screen.ui.UpdateLayout();
    }
    // A finger down and up on the widget's centre, through the tower camera and the event system.
    void Tap(const Node& widget) {
        platform::Vector3 c[4];
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (1, 2) and (5, 4)
        // give (3, 3).
        widget.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        TapWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    }
    void TapWorld(platform::Vector2 worldPoint) {
        platform::ui::PointerInput input;
        input.position = camera->camera().WorldToScreenPoint(worldPoint);
        input.touch = true;
        input.pointerId = 0;
        // Each phase is processed before the next is queued, at one unchanged position and with
        // the same pointer id, so the pair reads as a click and not as a drag.
        for (auto phase : {platform::ui::PointerInput::Phase::Down, platform::ui::PointerInput::Phase::Up}) {
            input.phase = phase;
            events->Enqueue(input);
            events->ProcessQueued();
        }
    }
};

} // namespace toweruitest
