#pragma once
#include "tower/camera/TowerCameraController.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/input/TowerInteraction.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerComponents.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "core/input/InputFakes.h"

#include "platform/core/FrameLoop.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/OutputSize.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <string>

namespace towerinput {

using namespace Orchardy::Scripts::Tower;
using platform::Vector2;
using platform::scene::Node;

// Windows the camera asks about; only its open-windows dictionary matters.
using OpenWindows = inputtest::FakeWindowService;

// A 1080 x 1920 screen whose main camera sits at the world origin with 100
// pixels a world unit (world (0, 0) at screen (540, 960)), 60 frames a
// second. The tower interaction over it is initialised as the scene's
// installer does. One room, "Room_1", holds the interactable cluster "Sofa"
// (2 x 2 units around (-2, 0)) and the cluster "Lamp" (around (2, 0)) that
// is not interactable yet; the locked "Room_2" above shows its wall (4 x 2
// around (0, 5)), whose right half hides behind a collider on another layer.
struct TowerInputWorld {
    static constexpr float kPixelsPerUnit = 100;
    static constexpr Vector2 kScreen{1080, 1920};

    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::tween::TweenManager tweens{&loop};
    task::Scheduler scheduler{loop};
    platform::ui::UiSystem uiSystem{loop};
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input;
    platform::scene::Scene& scene = scenes.CreateScene("TowerScene");
    platform::view::Camera* camera = nullptr;
    TowerInteraction* interaction = nullptr;
    TowerRoomStateData room1;
    TowerRoomStateData room2;
    TowerRoomView* room = nullptr;
    TowerRoomLockedView* wall = nullptr;
    Node* blocker = nullptr;

    explicit TowerInputWorld(Vector2 screen = kScreen) : input(backend, loop, screen) {
        platform::FrameLoop::SetCurrent(&loop);
        DefineTowerLayers();
        platform::render::OutputSize::Of(loop.world()).Set(screen);
        uiSystem.MakeCurrent();
        uiSystem.SetScreenSize(screen);
        Node* cameraNode = scene.CreateNode("Camera");
        cameraNode->setTag(std::string(platform::view::Camera::kMainCameraTag));
        camera = cameraNode->AddComponent<platform::view::Camera>();
        camera->camera().orthographicSize = screen.y / kPixelsPerUnit / 2;

        room = MakeRoom(room1, "Room_1", "R1", false, {0, 0});
        Node* sofa = Cluster(room->node(), "Sofa", {-2, 0});
        Cluster(room->node(), "Lamp", {2, 0});
        (*room1.roomClusters)["R1_Sofa"] = TowerClusterStateData{"R1_Sofa", 0, false, true, false};
        (*room1.roomClusters)["R1_Lamp"] = TowerClusterStateData{"R1_Lamp", 0, false, false, false};
        (void)sofa;
        TowerRoomView* locked = MakeRoom(room2, "Room_2", "R2", true, {0, 5});
        Node* wallNode = scene.CreateNode("Wall", &locked->node());
        wallNode->AddComponent<platform::input::BoxCollider2D>()->size = {4, 2};
        wall = wallNode->AddComponent<TowerRoomLockedView>();
        locked->_towerRoomLockedView = wall;
        blocker = scene.CreateNode("Banner");
        blocker->setLayer(kTowerDecorLayer);
        blocker->setLocalPosition({1.5f, 5, -1});
        blocker->AddComponent<platform::input::BoxCollider2D>()->size = {1, 2};

        room->node().SetActive(true);
        locked->node().SetActive(true);
        room->Setup({&room1, nullptr});
        locked->Setup({&room2, nullptr});

        Node* interactionNode = scene.CreateNode("TowerInteraction");
        interaction = interactionNode->AddComponent<TowerInteraction>();
        interaction->Initialize();
        interaction->ConnectWalls(*wallNode->parent());
        loop.Step(1);
    }
    ~TowerInputWorld() { platform::FrameLoop::SetCurrent(nullptr); }

    TowerRoomView* MakeRoom(TowerRoomStateData& record, const std::string& id, const std::string& shortId, bool locked,
                            Vector2 at) {
        record.towerRoomId = id;
        record.shortId = shortId;
        record.isLocked = locked;
        record.roomClusters.emplace();
        Node* root = scene.CreateNode(id);
        root->SetActive(false);
        root->setLocalPosition({at.x, at.y, 0});
        auto* view = root->AddComponent<TowerRoomView>();
        view->towerRoomId = id;
        view->_roomBounds = {-4, -3, 8, 6};
        view->_clustersContent = scene.CreateNode("Inside", root);
        return view;
    }

    Node* Cluster(Node& roomNode, const std::string& name, Vector2 at) {
        Node* n = scene.CreateNode(name, roomNode.Find("Inside"));
        n->setLayer(kTowerDecorLayer);
        n->setLocalPosition({at.x, at.y, 0});
        n->AddComponent<platform::input::BoxCollider2D>()->size = {2, 2};
        n->AddComponent<RoomClusterView>();
        return n;
    }

    // Where a world point is on the screen while the camera has not moved.
    static Vector2 ToScreen(Vector2 world) {
        return {kScreen.x / 2 + world.x * kPixelsPerUnit, kScreen.y / 2 + world.y * kPixelsPerUnit};
    }

    void RunScript() {
        while (!backend.empty()) loop.Step(1);
    }
    void Seconds(double s) { loop.Step(static_cast<int>(s * 60 + 0.5)); }

    // Scripted gestures of one finger.
    void Tap(Vector2 at) {
        backend.FingerDown(1, at).NextFrame().FingerUp(1).NextFrame();
        RunScript();
    }
    void Hold(Vector2 at) {
        backend.FingerDown(1, at).NextFrame(45).FingerUp(1).NextFrame();
        RunScript();
    }
    // Down at `from`, then one step to each point, released at the last.
    void Drag(Vector2 from, std::initializer_list<Vector2> steps) {
        backend.FingerDown(1, from).NextFrame();
        for (Vector2 p : steps) backend.FingerMove(1, p).NextFrame();
        backend.FingerUp(1).NextFrame();
        RunScript();
    }
    // Two fingers 400 px apart around `centre`, moving apart by each step
    // (half each, after the 1 px that begins the pinch); both lift after.
    void Pinch(Vector2 centre, std::initializer_list<float> steps, bool lift = true) {
        Vector2 first{centre.x - 200, centre.y};
        Vector2 second{centre.x + 200, centre.y};
        backend.FingerDown(1, first).NextFrame().FingerDown(2, second).NextFrame();
        second.x += 1;
        backend.FingerMove(2, second).NextFrame();
        for (float step : steps) {
            first.x -= step / 2;
            second.x += step / 2;
            backend.FingerMove(1, first).FingerMove(2, second).NextFrame();
        }
        if (lift) backend.FingerUp(2).NextFrame().FingerUp(1).NextFrame();
        RunScript();
    }
};

} // namespace towerinput
