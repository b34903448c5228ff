#include "tower/characters/CharacterSpot.h"
#include "tower/clusters/ClusterStyleView.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerComponents.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/tables/TowerConfigRepository.h"
#include "tower/view/TowerView.h"
#include "tower/walls/TowerRoomLockedView.h"
#include "tower/walls/TowerWallAnimator.h"
#include "tower/walls/TowerWallCrackView.h"

#include "data/content/ContentReference.h"

#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include "platform/content/ContentSystem.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/rx/Subject.h"
#include "platform/view/Camera.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::Tower;
using Orchardy::Scripts::Core::ContentReference;
using platform::scene::Node;

const fs::path kAssets = testsupport::SourceDir() / "assets";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Size {
    int width, height;
};

// The shipped tower world on a phone screen: rooms set up from a state
// merged from the shipped configuration (Room_1 open, the others locked),
// styles loaded from the shipped content.
struct TowerWorld {
    testsupport::ScreenshotWorld screen;
    platform::render::SpriteAtlas art;
    std::shared_ptr<platform::content::ContentSystem> content;
    std::unique_ptr<TowerConfigRepository> config =
        testsupport::LoadTable<TowerConfigRepository>(ReadText(kAssets / "config" / "TowerConfig.json"));
    TowerStateData state;
    rx::Subject<TowerRoomLockedView*> wallHits;
    TowerView* towerView = nullptr;
    std::map<std::string, TowerRoomView*> rooms;
    platform::view::Camera* camera = nullptr;

    TowerWorld(int w, int h) : screen(w, h) {
        // The tower shows 26 world units of height: its art is rasterised for that.
        EXPECT_TRUE(art.Load(kAssets / "tower" / "art" / "tower.atlas.json", screen.textures, h / (26.0f * 50.0f)));
        platform::view::RegisterViewComponents(*screen.components, &art);
        platform::particles::RegisterParticleComponents(*screen.components, &art);
        platform::input::RegisterPhysicsComponents(*screen.components);
        screen.components->Register<CharacterSpot>("CharacterSpot");
        std::shared_ptr<const platform::scene::TemplateRegistry> templates(&screen.templates, [](auto*) {});
        TowerArt towerArt{&art,
                          [](const std::string& path) {
                              return platform::render::MaterialInstance::FromJsonText(ReadText(kAssets / (path + ".json")));
                          },
                          templates};
        RegisterTowerWorldComponents(*screen.components, towerArt);
        EXPECT_TRUE(screen.templates.LoadFile("Tower/TowerWallCrack", kAssets / "tower" / "TowerWallCrack.json").ok());

        platform::content::ContentSettings settings;
        settings.appVersion = "1.126";
        settings.source = platform::content::CatalogueSource::Folder;
        settings.folder = "content";
        content = std::make_shared<platform::content::ContentSystem>(
            screen.loop, settings, kAssets, dir / "data",
            platform::content::ContentSystem::MakeTransport(settings, screen.loop, kAssets, nullptr));
        content->Initialize();
        for (int i = 0; i < 600 && !content->isInitialized(); ++i) screen.loop.Step(1);
        EXPECT_TRUE(content->isInitialized());
        ContentReference::Configure(
            {content, std::shared_ptr<platform::scene::TemplateRegistry>(&screen.templates, [](auto*) {}),
             std::shared_ptr<platform::scene::SceneManager>(&screen.scenes, [](auto*) {})});

        MergeState();
        Node* world = screen.SpawnFile(kAssets / "tower" / "TowerWorld.json");
        EXPECT_TRUE(world);
        towerView = world->GetComponentInChildren<TowerView>();
        towerView->towerClusterFxAnimator = world->GetComponentInChildren<TowerClusterFxAnimator>();
        towerView->towerClusterFxAnimator->Setup();
        towerView->ddolInstances = TowerViewDdol::FindOrCreate(screen.scenes);
        camera = world->GetComponentInChildren<platform::view::Camera>();
        for (TowerRoomView* room : world->GetComponentsInChildren<TowerRoomView>()) {
            rooms[room->towerRoomId] = room;
            for (RoomClusterView* cluster : room->_clusters) cluster->Construct(staticData, nullptr);
            if (room->_towerRoomLockedView) room->_towerRoomLockedView->SetWallHits(wallHits.AsObservable());
            room->Setup({&(*state.towerRooms)[room->towerRoomId], towerView});
        }
        screen.loop.Step(2);
    }
    ~TowerWorld() { ContentReference::Configure({}); }

    void MergeState() {
        state.towerRooms.emplace();
        for (const auto& [id, room] : config->towerRooms()) {
            TowerRoomStateData& record = (*state.towerRooms)[id];
            record.towerRoomId = id;
            record.shortId = room.shortId;
            record.isLocked = id != "Room_1";
            record.roomClusters.emplace();
            for (const auto& cluster : room.roomClusters)
                (*record.roomClusters)[cluster.clusterId] = {cluster.clusterId, 0, false, true, cluster.isSingleStyle};
        }
    }

    RoomClusterView* Cluster(const std::string& room, const std::string& id) { return rooms[room]->GetClusterBy(id); }
    void Frame(const std::string& room, float size) {
        const platform::Vector2 anchor = rooms[room]->GetCameraAnchorPosition();
        camera->node().setLocalPosition({anchor.x, anchor.y, 0});
        camera->camera().orthographicSize = size;
    }
    void Seconds(double s) { screen.loop.Step(static_cast<int>(s * 60 + 0.5), 1.0 / 60.0); }
    void Shot(const std::string& name, const Size& size) {
        screen.loop.Step(1);
        ASSERT_TRUE(screen.presenter.Capture(testsupport::ScreenshotPath(
            name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")));
    }

    testsupport::TempDir dir;
    // The cluster views read the configuration through the static data.
    struct Data final : testsupport::StaticDataStub {
        const TowerConfigRepository* tower = nullptr;
        const TowerConfigRepository& towerConfig() const override { return *tower; }
    };
    std::shared_ptr<Data> staticData = [this] {
        auto d = std::make_shared<Data>();
        d->tower = config.get();
        return d;
    }();
};

class TowerScreens : public ::testing::TestWithParam<Size> {};

TEST_P(TowerScreens, TheTowerWithItsLockedRooms) {
    TowerWorld tower(GetParam().width, GetParam().height);
    EXPECT_TRUE(tower.rooms["Room_2"]->_towerRoomLockedView->node().activeSelf());
    EXPECT_FALSE(tower.rooms["Room_1"]->_towerRoomLockedView);
    ASSERT_TRUE(tower.Cluster("Room_1", "R1_floor"));
    EXPECT_TRUE(tower.Cluster("Room_1", "R1_floor")->currentStyleView()) << "style 0 shown from the shipped content";
    EXPECT_FALSE(tower.rooms["Room_2"]->_clustersContent->activeSelf());
    tower.Shot("tower_locked_walls", GetParam());
}

TEST_P(TowerScreens, ARoomMidSwitchAndMidCleanup) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_1", 7.5f);
    RoomClusterView* floor = tower.Cluster("Room_1", "R1_floor");
    RoomClusterView* window = tower.Cluster("Room_1", "R1_window");
    floor->TryNewStyle(2);
    tower.Seconds(0.2);
    window->TryNewStyle(3);
    tower.Seconds(0.2);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->isSwitchRunning());
    tower.Shot("room_mid_switch", GetParam());

    tower.Seconds(1);
    RoomClusterView* clutter = tower.Cluster("Room_1", "R1_clutter");
    ClusterStyleView* cleaned = nullptr;
    ASSERT_TRUE(clutter->CleanupCluster(cleaned));
    const platform::Rect bounds = tower.rooms["Room_1"]->roomBounds();
    const platform::Vector2 at = tower.rooms["Room_1"]->GetCameraAnchorPosition();
    TowerViewDdol* store = tower.towerView->ddolInstances;
    tower.towerView->towerClusterFxAnimator->PlayCleanup(
        {cleaned}, {at.x - bounds.width / 2, at.y - bounds.height / 2, bounds.width, bounds.height}, 1.5f,
        [store](const std::vector<ClusterStyleView*>& styles) {
            for (ClusterStyleView* s : styles) store->EvacuateClusterStyleView(s);
        });
    tower.Seconds(1.35);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->_afterRenovationFx->isPlaying());
    tower.Shot("room_mid_cleanup", GetParam());
    tower.Seconds(1.5);
    EXPECT_FALSE(cleaned->node().activeSelf()) << "parked after the cleanup";
}

TEST_P(TowerScreens, ACrackedWallWithItsClickHint) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_2", 7.5f);
    TowerRoomView* room = tower.rooms["Room_2"];
    auto* animator = room->_towerRoomLockedView->node().GetComponent<TowerWallAnimator>();
    ASSERT_EQ(animator->_windowsSr.size(), 4u);
    room->SetReadyToUnlock();
    task::Task<void> crack = room->CrackWallAndWaitClick();
    tower.Seconds(2.6);
    TowerWallCrackView* view = room->_towerRoomLockedView->node().GetComponentInChildren<TowerWallCrackView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->node().Find("ClickHint")->activeSelf());
    EXPECT_FALSE(crack.IsCompleted()) << "waiting for the tap";
    for (auto* window : animator->_windowsSr) EXPECT_EQ(window->node().localScale().x, 0) << "the windows have gone";
    tower.Shot("cracked_wall_hint", GetParam());
    tower.wallHits.OnNext(room->_towerRoomLockedView);
    EXPECT_TRUE(crack.IsCompletedSuccessfully());
}

TEST_P(TowerScreens, AHoldHighlight) {
    TowerWorld tower(GetParam().width, GetParam().height);
    tower.Frame("Room_1", 7.5f);
    RoomClusterView* shelves = tower.Cluster("Room_1", "R1_shelves");
    platform::Bounds b;
    ASSERT_TRUE(shelves->TryGetCurrentStyleBounds(b));
    shelves->PlayHoldFx({b.center.x, b.center.y + 0.6f});
    tower.Seconds(0.5);
    EXPECT_TRUE(tower.towerView->towerClusterFxAnimator->isHoldRunning());
    tower.Shot("hold_highlight", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Phones, TowerScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
