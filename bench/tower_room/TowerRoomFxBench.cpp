// A software-rendered frame of the shipped tower's first room while a style
// switch and while a cleanup plays, each as a ratio to the same room with no
// effect, measured in the same run. Goal: at most 2.

#include "tower/camera/TowerInputComponents.h"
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
#include "tower/view/TowerViewComponents.h"

#include "data/content/ContentReference.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/PhysicsComponents.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/ViewComponents.h"
#include "support/Report.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Orchardy::Scripts::Tower;
using Clock = std::chrono::steady_clock;

const fs::path kAssets = fs::path(FENNWICK_SOURCE_DIR) / "assets";
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// A file that cannot be opened gives an empty string and no error here, so a wrong path shows up
// only where the text is used.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Which effect Room::Drive keeps going; None leaves the room plain and is the baseline.
enum class Fx { None, Switch, Cleanup };

// The table is read and parsed as the object is made, so Room's constructor can walk its rooms and
// clusters straight away.
struct TowerData final : testsupport::StaticDataStub {
    std::unique_ptr<TowerConfigRepository> tower =
        testsupport::LoadTable<TowerConfigRepository>(ReadText(kAssets / "config" / "TowerConfig.json"));
    const TowerConfigRepository& towerConfig() const override { return *tower; }
};

// Room_1 of the shipped tower as the tower scene shows it, styles from the shipped content.
struct Room {
    // The order of the members matters: the loop comes first because the scheduler, tweens, scenes
    // and presenter are built on it, and as members are destroyed in reverse it also outlives
    // them.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    std::shared_ptr<platform::scene::SceneManager> scenes = std::make_shared<platform::scene::SceneManager>(loop);
    platform::scene::Scene& scene = scenes->CreateScene("TowerScene");
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas art;
    platform::scene::ComponentRegistry components;
    std::shared_ptr<platform::scene::TemplateRegistry> templates =
        std::make_shared<platform::scene::TemplateRegistry>(components);
    platform::view::SceneRenderer sceneRenderer{*scenes};
    platform::render::SoftwareDevice device{kWidth, kHeight};
    // Being a member, the presenter is there for every step of the loop, so the drawing to the
    // device is part of each timed frame.
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    std::shared_ptr<platform::content::ContentSystem> content;
    std::shared_ptr<TowerData> data = std::make_shared<TowerData>();
    TowerStateData state;
    TowerView* towerView = nullptr;
    TowerRoomView* room = nullptr;

    Room() {
        // The last argument is 960 / 750 = 1.28 and follows kHeight; the float factors keep the
        // division from being cut to a whole number.
        art.Load(kAssets / "tower" / "art" / "tower.atlas.json", textures, kHeight / (15.0f * 50.0f));
        // The component types are registered before the world template is instantiated further
        // down, because the template registry was built on this component registry.
        platform::view::RegisterViewComponents(components, &art);
        platform::particles::RegisterParticleComponents(components, &art);
        platform::input::RegisterPhysicsComponents(components);
        components.Register<CharacterSpot>("CharacterSpot");
        RegisterTowerWorldComponents(components, {&art,
                                                  [](const std::string& path) {
                                                      // The path comes without its extension and relative
                                                      // to the assets folder, so "a/b" reads a/b.json
                                                      // there.
                                                      return platform::render::MaterialInstance::FromJsonText(
                                                          ReadText(kAssets / (path + ".json")));
                                                  },
                                                  templates});
        RegisterTowerInputComponents(components);
        RegisterTowerViewComponents(components);
        templates->LoadFile("Tower/TowerWallCrack", kAssets / "tower" / "TowerWallCrack.json");
        platform::content::ContentSettings settings;
        settings.appVersion = "1.126";
        settings.source = platform::content::CatalogueSource::Folder;
        settings.folder = "content";
        content = std::make_shared<platform::content::ContentSystem>(
            loop, settings, kAssets, fs::temp_directory_path() / "fennwick-bench-tower",
            platform::content::ContentSystem::MakeTransport(settings, loop, kAssets, nullptr));
        content->Initialize();
        // Initialisation is given frames to finish in, 600 at most, and the wait ends as soon as
        // it reports done.
        for (int i = 0; i < 600 && !content->isInitialized(); ++i) loop.Step(1);
        Orchardy::Scripts::Core::ContentReference::Configure({content, templates, scenes});

        // The map has to exist before records go into it. Each configured room gets one, with the
        // last flag true for all but Room_1, and its clusters differ only in their id and
        // isSingleStyle.
        state.towerRooms.emplace();
        for (const auto& [id, config] : data->tower->towerRooms()) {
            TowerRoomStateData& record = (*state.towerRooms)[id];
            record = {id, config.shortId, std::map<std::string, TowerClusterStateData>{}, id != "Room_1"};
            for (const auto& c : config.roomClusters) (*record.roomClusters)[c.clusterId] = {c.clusterId, 0, false, true, c.isSingleStyle};
        }
        const auto world = templates->LoadFile("TowerWorld", kAssets / "tower" / "TowerWorld.json");
        platform::scene::Node* root = templates->Instantiate(*world.value, scene);
        towerView = root->GetComponentInChildren<TowerView>();
        towerView->towerClusterFxAnimator = root->GetComponentInChildren<TowerClusterFxAnimator>();
        towerView->towerClusterFxAnimator->Setup();
        towerView->ddolInstances = TowerViewDdol::FindOrCreate(*scenes);
        for (TowerRoomView* r : root->GetComponentsInChildren<TowerRoomView>()) {
            for (RoomClusterView* cluster : r->_clusters) cluster->Construct(data, nullptr);
            // Setup receives the address of the record inside state, so the records are filled in
            // beforehand and state must live as long as the views. The clusters have been given
            // their table data by now.
            r->Setup({&(*state.towerRooms)[r->towerRoomId], towerView});
            // All rooms are set up, but only Room_1 is kept: the camera, the preloading and Drive
            // work on it.
            if (r->towerRoomId == "Room_1") room = r;
        }
        auto* camera = root->GetComponentInChildren<platform::view::Camera>();
        const platform::Vector2 anchor = room->GetCameraAnchorPosition();
        camera->node().setLocalPosition({anchor.x, anchor.y, 0});
        camera->camera().orthographicSize = 7.5f;
        // Every style of the room loaded once, as the first visit leaves them.
        for (RoomClusterView* cluster : room->_clusters) cluster->PreloadStyles();
        loop.Step(2);
    }
    // The configuration is static and not owned by this room. The destructor's body runs before
    // the members go, so it is reset while the loop and scenes still exist, and the next Room can
    // set its own.
    ~Room() { Orchardy::Scripts::Core::ContentReference::Configure({}); }

    // Keeps the effect running: a new one starts as the last one ends.
    void Drive(Fx fx, int frame) {
        TowerClusterFxAnimator& animator = *towerView->towerClusterFxAnimator;
        // The one check serves both effects: while it is true nothing is started, which lets the
        // caller call Drive before every frame.
        if (fx == Fx::None || animator.isSwitchRunning()) return;
        if (fx == Fx::Switch) {
            for (const char* id : {"R1_floor", "R1_window", "R1_shelves"}) {
                RoomClusterView* cluster = room->GetClusterBy(id);
                // Style 1 goes to 2 and any other goes to 1, so the style asked for always differs
                // from tempStyle() and repeated switches alternate between the two. The ids must
                // exist in the room, since the result is used unchecked.
                cluster->TryNewStyle(cluster->tempStyle() == 1 ? 2 : 1);
            }
            return;
        }
        std::vector<ClusterStyleView*> styles;
        for (const char* id : {"R1_floor", "R1_clutter", "R1_hearth"})
            styles.push_back(room->GetClusterBy(id)->currentStyleView());
        const platform::Vector2 at = room->GetCameraAnchorPosition();
        // Taking off half of 8 and half of 6 centres the area on the camera's anchor: for an
        // anchor at (10, 5) it starts at (6, 2).
        animator.PlayCleanup(styles, {at.x - 4, at.y - 3, 8, 6}, 1.5f, nullptr);
        (void)frame;
    }
};

// Builds a fresh Room for each measurement, so the effect and the baseline start from the same
// state. Construction and the 30 warm-up frames, half a second of game time, stay outside the
// clock.
double FrameNanos(Fx fx, benchmark::IterationCount iterations) {
    Room room;
    int frame = 0;
    for (int warm = 0; warm < 30; ++warm) {
        room.Drive(fx, frame++);
        // The step is fixed and not taken from the wall clock, so a slow machine plays the same
        // frames of the effect as a fast one.
        room.loop.Step(1, 1.0 / 60.0);
    }
    const auto start = Clock::now();
    for (benchmark::IterationCount i = 0; i < iterations; ++i) {
        // Drive is inside the timed part, so the cost of starting an effect is spread over the
        // frames along with that of playing it.
        room.Drive(fx, frame++);
        room.loop.Step(1, 1.0 / 60.0);
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(iterations);
}

void Measure(benchmark::State& state, Fx fx) {
    benchmark::IterationCount iterations = 0;
    // The library's loop only counts here and does no work, so the time it prints for the
    // benchmark says nothing about a frame; the counters carry the result.
    for (auto _ : state) ++iterations;
    // The effect and the plain room run the same number of frames, one after the other.
    const double withFx = FrameNanos(fx, iterations);
    // The first Room is destroyed before this one is built, so the two never share the static
    // content configuration.
    const double plain = FrameNanos(Fx::None, iterations);
    // Both values are already means per frame, so the count stays at its default of 1. With 12 ms
    // against 8 ms the ratio is 1.5.
    fwbench::ReportRatio(state, {"frame_ns", withFx}, {"plain_room_ns", plain}, "ratio_vs_plain_room");
}

void BM_RoomFrameDuringStyleSwitch(benchmark::State& state) { Measure(state, Fx::Switch); }
void BM_RoomFrameDuringCleanup(benchmark::State& state) { Measure(state, Fx::Cleanup); }

// The count is fixed because the counting loop takes almost no time: left to itself the library
// would raise the iterations enormously, and each one becomes a real frame in both rooms. 240
// frames are four seconds of game time.
BENCHMARK(BM_RoomFrameDuringStyleSwitch)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_RoomFrameDuringCleanup)->Unit(benchmark::kMillisecond)->Iterations(240);

} // namespace

BENCHMARK_MAIN();
