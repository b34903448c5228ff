/*
 * Builds a complete running tower in one constructor: sheets and rig, component types, content,
 * merged state, the spawned world, injection and finally the rooms' set-up. Each stage needs the
 * ones before it, so their order matters. Afterwards a test scripts fingers through the backend,
 * places the camera, steps time and captures pictures. Time passes only when something steps the
 * loop in screen. Many members hold plain pointers to their neighbours, so the order of
 * declaration is part of the design.
 */
#pragma once
// The shipped tower world on a phone screen, for the tower's screenshot and
// scene tests: rooms set up from a state merged from the shipped
// configuration (Room_1 open, the others locked), styles and avatars loaded
// from the shipped content, the characters' rig and sheet beside the tower art.
#include "tower/camera/TowerCameraController.h"
#include "tower/camera/TowerInputComponents.h"
#include "tower/characters/CharacterSpot.h"
#include "tower/characters/TowerCharacters.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/input/TowerInteraction.h"
#include "tower/input/TowerOnTapVfx.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerComponents.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/tables/TowerConfigRepository.h"
#include "tower/view/TowerView.h"
#include "tower/view/TowerViewComponents.h"
#include "tower/walls/TowerRoomLockedView.h"

#include "data/content/ContentReference.h"
#include "progress/tables/CharactersConfigRepository.h"

#include "support/ScreenshotWorld.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include "platform/content/ContentSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/MaterialInstance.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/skeleton/SkeletonComponents.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/view/Camera.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace towerworld {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::Tower;
using Orchardy::Scripts::Core::ContentReference;
using platform::scene::Node;

// Inline, so that several test files can include this header and still share one definition.
inline const fs::path kAssets = testsupport::SourceDir() / "assets";

// A file that can't be opened gives an empty string; the error shows only where the text is
// parsed.
inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Only labels a screenshot's file name; the real screen size is the one given to TowerWorld's
// constructor.
struct Size {
    int width, height;
};

// Fingers are scripted; the tower's interaction is initialised as the
// scene's installer does, its camera set up on request as the tower view does.
struct TowerWorld {
    // Declared first because later members use its loop and textures; it is built before them and
    // destroyed after them.
    testsupport::ScreenshotWorld screen;
    platform::input::ScriptedInputBackend backend;
    platform::input::InputSystem input;
    platform::render::SpriteAtlas art;
    platform::render::SpriteAtlas characterSheet;
    platform::skeleton::SkeletonLibrary skeletons;
    // The particles of the tower and of the characters' teleports draw from both sheets.
    struct WorldSprites final : platform::render::ISpriteSource {
        // Both must be set before the first lookup, which uses them unchecked. The constructor
        // does so before it registers the particle components.
        const platform::render::ISpriteSource* first = nullptr;
        const platform::render::ISpriteSource* second = nullptr;
        const platform::render::Sprite* FindSprite(std::string_view name) const override {
            // A name present in both sheets comes from the first, the tower's art; one in neither
            // gives whatever the second answers.
            if (const auto* sprite = first->FindSprite(name)) return sprite;
            return second->FindSprite(name);
        }
    } worldSprites;
    std::shared_ptr<platform::content::ContentSystem> content;
    // Loaded during member initialisation, so it is ready for MergeState and for staticData
    // further down, which keeps a pointer to it.
    std::unique_ptr<TowerConfigRepository> config =
        testsupport::LoadTable<TowerConfigRepository>(ReadText(kAssets / "config" / "TowerConfig.json"));
    std::unique_ptr<Orchardy::Scripts::Progress::CharactersConfigRepository> characters =
        testsupport::LoadTable<Orchardy::Scripts::Progress::CharactersConfigRepository>(
            ReadText(kAssets / "config" / "CharactersListConfig.json"));
    TowerStateData state;
    TowerView* towerView = nullptr;
    // Filled from the spawned world, whose components these are; the map doesn't own them.
    std::map<std::string, TowerRoomView*> rooms;
    platform::view::Camera* camera = nullptr;
    Node* world = nullptr;
    TowerInteraction* interaction = nullptr;
    TowerCameraController* controller = nullptr;

    // `edit` changes the merged state before the rooms are set up from it.
    TowerWorld(int w, int h, const std::function<void(TowerStateData&)>& edit = {})
        : screen(w, h), input(backend, screen.loop, {static_cast<float>(w), static_cast<float>(h)}) {
        // The tower shows 26 world units of height: its art is rasterised for that.
        EXPECT_TRUE(art.Load(kAssets / "tower" / "art" / "tower.atlas.json", screen.textures, h / (26.0f * 50.0f)));
        EXPECT_TRUE(characterSheet.Load(kAssets / "skeletons" / "characters.atlas.json", screen.textures));
        const auto rig = skeletons.LoadFile("skeletons/characters", kAssets / "skeletons" / "characters.json", &characterSheet);
        EXPECT_TRUE(rig.data);
        worldSprites.first = &art;
        worldSprites.second = &characterSheet;
        platform::view::RegisterViewComponents(*screen.components, &art);
        platform::particles::RegisterParticleComponents(*screen.components, &worldSprites);
        platform::skeleton::RegisterSkeletonComponents(*screen.components, skeletons);
        platform::input::RegisterPhysicsComponents(*screen.components);
        RegisterTowerCharacterComponents(*screen.components);
        // The registry belongs to screen. The empty deleter lets it pass as a shared pointer
        // without being deleted, so holders of this pointer must not use it after screen is gone.
        std::shared_ptr<const platform::scene::TemplateRegistry> templates(&screen.templates, [](auto*) {});
        // Materials are named by path without extension: "tower/materials/TowerWall" is read from
        // that path under the assets with ".json" added.
        TowerArt towerArt{&art,
                          [](const std::string& path) {
                              return platform::render::MaterialInstance::FromJsonText(ReadText(kAssets / (path + ".json")));
                          },
                          templates};
        RegisterTowerWorldComponents(*screen.components, towerArt);
        RegisterTowerInputComponents(*screen.components);
        RegisterTowerViewComponents(*screen.components);
        EXPECT_TRUE(screen.templates.LoadFile("Tower/TowerWallCrack", kAssets / "tower" / "TowerWallCrack.json").ok());

        platform::content::ContentSettings settings;
        settings.appVersion = "1.126";
        settings.source = platform::content::CatalogueSource::Folder;
        settings.folder = "content";
        // dir is declared further down but already exists here, since the constructor's body runs
        // after all members are built. The system's data goes to that temporary folder.
        content = std::make_shared<platform::content::ContentSystem>(
            screen.loop, settings, kAssets, dir / "data",
            platform::content::ContentSystem::MakeTransport(settings, screen.loop, kAssets, nullptr));
        content->Initialize();
        // Loading goes on only while the loop is stepped. The limit of 600 steps turns content
        // that never gets ready into a failed expectation instead of a hang.
        for (int i = 0; i < 600 && !content->isInitialized(); ++i) screen.loop.Step(1);
        EXPECT_TRUE(content->isInitialized());
        // This setting is static and shared by the whole process, so two TowerWorlds alive at once
        // would overwrite each other's. The destructor clears it.
        ContentReference::Configure(
            {content, std::shared_ptr<platform::scene::TemplateRegistry>(&screen.templates, [](auto*) {}),
             std::shared_ptr<platform::scene::SceneManager>(&screen.scenes, [](auto*) {})});

        MergeState();
        // The last moment for changes to affect set-up. An empty function tests as false and is
        // skipped.
        if (edit) edit(state);
        world = screen.SpawnFile(kAssets / "tower" / "TowerWorld.json");
        EXPECT_TRUE(world);
        towerView = world->GetComponentInChildren<TowerView>();
        towerView->towerClusterFxAnimator = world->GetComponentInChildren<TowerClusterFxAnimator>();
        // Assigned and set up before the rooms, because each room receives this tower view in its
        // Setup.
        towerView->towerClusterFxAnimator->Setup();
        towerView->ddolInstances = TowerViewDdol::FindOrCreate(screen.scenes);
        camera = world->GetComponentInChildren<platform::view::Camera>();
        interaction = world->GetComponentInChildren<TowerInteraction>();
        controller = world->GetComponentInChildren<TowerCameraController>();
        auto* tapVfx = world->GetComponentInChildren<TowerOnTapVfx>();
        EXPECT_TRUE(interaction && controller && tapVfx) << "the world template's input, camera and tap effect";
        // A missing part has just been reported, and these guards let the constructor run on. The
        // controller is left without its set-up; a test that needs it calls SetupCamera.
        if (interaction) interaction->Initialize();
        // The services are bound before the container starts, and it starts before any cluster
        // view is injected.
        game.BindInstance<Orchardy::Scripts::Data::IStaticDataService>(staticData);
        game.BindInstance(broker);
        game.Start(screen.loop);
        for (TowerRoomView* room : world->GetComponentsInChildren<TowerRoomView>()) {
            rooms[room->towerRoomId] = room;
            // Clusters are injected before their room's Setup, so their services are in place if
            // the set-up reaches them.
            for (RoomClusterView* cluster : room->_clusters) game.Inject(*cluster);
            // The room gets a pointer to its record inside state, so state.towerRooms must not be
            // emplaced again or lose records while the rooms are in use. A room that the
            // configuration lacks would get a fresh empty record.
            room->Setup({&(*state.towerRooms)[room->towerRoomId], towerView});
        }
        if (tapVfx) tapVfx->Setup();
        screen.loop.Step(2);
    }
    // Runs before any member is destroyed, so the static references are dropped while the objects
    // they name still exist.
    ~TowerWorld() { ContentReference::Configure({}); }

    void MergeState() {
        // Starts from an empty map, so a further call would discard earlier edits and the records
        // the rooms point to.
        state.towerRooms.emplace();
        for (const auto& [id, room] : config->towerRooms()) {
            TowerRoomStateData& record = (*state.towerRooms)[id];
            record.towerRoomId = id;
            record.shortId = room.shortId;
            // Just Room_1 starts open; a test that needs other rooms open changes this through
            // edit.
            record.isLocked = id != "Room_1";
            // The clusters are optional in the record, so the map must be created before the loop
            // writes through it. Their values are given by position and follow the field order of
            // the record.
            record.roomClusters.emplace();
            for (const auto& cluster : room.roomClusters)
                (*record.roomClusters)[cluster.clusterId] = {cluster.clusterId, 0, false, true, cluster.isSingleStyle};
        }
    }

    // The room must be one of the world's: indexing with an unknown id adds a null entry, which is
    // then dereferenced.
    RoomClusterView* Cluster(const std::string& room, const std::string& id) { return rooms[room]->GetClusterBy(id); }
    // The camera's borders are the rooms' bounds together, then its set-up.
    void SetupCamera() {
        platform::Rect tower;
        // Keeps the default rectangle out of the union; otherwise the borders would also stretch
        // to wherever that one lies.
        bool first = true;
        for (const auto& [id, room] : rooms) {
            const platform::Vector3 at = room->node().position();
            const platform::Rect b = room->roomBounds();
            // Bounds are relative to the room's node. A room at (0, 8) with bounds x -5, y 0,
            // width 10, height 8 covers x -5 to 5 and y 8 to 16.
            const platform::Rect r{at.x + b.x, at.y + b.y, b.width, b.height};
            tower = first ? r
                          : platform::Rect::MinMax({std::min(tower.x, r.x), std::min(tower.y, r.y)},
                                                   {std::max(tower.max().x, r.max().x), std::max(tower.max().y, r.max().y)});
            first = false;
        }
        // The arguments go top, bottom, right, left. The borders are placed before Setup.
        controller->UpdateBorderAnchorsPositions(tower.y + tower.height, tower.y, tower.x + tower.width, tower.x);
        controller->Setup();
    }
    // Screen pixels of a world point through the tower camera.
    platform::Vector2 ToScreen(platform::Vector2 world) { return camera->camera().WorldToScreenPoint(world); }
    // Runs the scripted fingers to their end.
    void RunScript() {
        while (!backend.empty()) screen.loop.Step(1);
    }
    // Sets the camera's node and size directly and bypasses the controller, so it needs no
    // SetupCamera first. As in Cluster, the room id must exist.
    void Frame(const std::string& room, float size) {
        const platform::Vector2 anchor = rooms[room]->GetCameraAnchorPosition();
        camera->node().setLocalPosition({anchor.x, anchor.y, 0});
        camera->camera().orthographicSize = size;
    }
    // Whole frames of 1/60 s, rounded to the nearest: 0.5 s gives 30 steps, 0.01 s gives 1, and
    // 0.005 s gives none.
    void Seconds(double s) { screen.loop.Step(static_cast<int>(s * 60 + 0.5), 1.0 / 60.0); }
    void Shot(const std::string& name, const Size& size) {
        // One more frame, so that changes made just before the call are in the picture.
        screen.loop.Step(1);
        // "rooms" at 1080 by 2340 is saved as "rooms_1080x2340.png". A failed capture leaves only
        // this function; the test itself goes on.
        ASSERT_TRUE(screen.presenter.Capture(testsupport::ScreenshotPath(
            name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")));
    }

    testsupport::TempDir dir;
    // The cluster views read the configuration through the static data, the characters view the characters'.
    struct Data final : testsupport::StaticDataStub {
        // Plain pointers to tables owned by the world. Both are dereferenced unchecked, so they
        // must be set before anyone asks for a table.
        const TowerConfigRepository* tower = nullptr;
        const Orchardy::Scripts::Progress::CharactersConfigRepository* people = nullptr;
        const TowerConfigRepository& towerConfig() const override { return *tower; }
        const Orchardy::Scripts::Progress::CharactersConfigRepository& charactersConfig() const override { return *people; }
    };
    // Runs during member initialisation and reads config and characters, so it must stay declared
    // below them.
    std::shared_ptr<Data> staticData = [this] {
        auto d = std::make_shared<Data>();
        d->tower = config.get();
        d->people = characters.get();
        return d;
    }();
    // What the game's container hands the cluster views it injects: the tables and the broker.
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    // Declared last and so destroyed first, while the tables and the broker bound to it still
    // exist.
    di::Container game;
};

} // namespace towerworld
