/*
 * Drives RoomClusterView through showing, previewing, preloading, committing, submitting, cleaning
 * up and holding a style. The fixture writes small style templates to a temporary directory,
 * points ContentReference at a content system over them, and adds an effect animator and a store
 * node where styles not on show are parked. Tests compare the view with the cluster's record,
 * which a preview leaves alone and a commit writes, and with the content reference counts, which
 * reveal a style loaded twice. Effects run over time, so tests step the loop with Frames() and
 * Seconds() before checking how one ended.
 */
#include "TowerClusterWorld.h"

#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerStyleSubmittedAnalyticMessage.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/model/TowerStateData.h"
#include "tower/tables/TowerConfigRepository.h"
#include "tower/view/TowerView.h"

#include "core/scenes/ISceneService.h"
#include "data/content/ContentReference.h"

#include "support/LogLines.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include "platform/content/ContentSystem.h"
#include "platform/json/AtomicFile.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace towertest {
namespace {

using namespace Orchardy::Scripts::Tower;
using Orchardy::Scripts::Core::ContentReference;
using Orchardy::Scripts::Core::Scenes::ESceneState;
using Orchardy::Scripts::Core::Scenes::SceneContext;
using Orchardy::Scripts::Core::Scenes::SceneName;

// R1_floor has four styles, but style 3 is not on the device; R1_hearth is single-style.
const char* kConfig = R"({"towerRooms":[{"towerRoomId":"Room_1","shortId":"R1","roomClusters":[
    {"clusterId":"R1_floor","styles":["Tower/R1/floor_0","Tower/R1/floor_1","Tower/R1/floor_2","Tower/R1/floor_3"]},
    {"clusterId":"R1_hearth","styles":["Tower/R1/hearth_0"],"isSingleStyle":true,"isStyleUpgrade":true}]}]})";

class TowerData final : public testsupport::StaticDataStub {
public:
    TowerData() { _tower = testsupport::LoadTable<TowerConfigRepository>(kConfig); }
    // The table is parsed once and owned here, so the reference is good for the life of this
    // object.
    const TowerConfigRepository& towerConfig() const override { return *_tower; }

private:
    std::unique_ptr<TowerConfigRepository> _tower;
};

class Scenes final : public Orchardy::Scripts::Core::Scenes::ISceneService {
public:
    const rx::IReadOnlyReactiveProperty<SceneContext>& currentScene() const override { return current; }
    // Loading and unloading finish at once and leave currentScene() as it was. A test that needs a
    // scene change sets `current` itself.
    task::Task<void> Load(SceneName, bool, bool) override { return task::CompletedTask(); }
    task::Task<void> Unload(SceneName) override { return task::CompletedTask(); }
    rx::ReactiveProperty<SceneContext> current{SceneContext{SceneName::TowerScene, ESceneState::Loaded}};
};

struct WhiteSprites final : platform::render::ISpriteSource {
    platform::render::Sprite white = WhiteSprite(20, 20);
    // The pointer leads into this object, so the source has to outlive the renderers that use the
    // sprite. Names other than "white" find nothing.
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        return name == "white" ? &white : nullptr;
    }
};

struct ClusterViews : TowerClusterWorld, ::testing::Test {
    testsupport::TempDir dir;
    task::Scheduler scheduler{loop};
    std::shared_ptr<platform::content::ContentSystem> content;
    WhiteSprites sprites;
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    // The scene manager belongs to the base world, so the deleter does nothing. With the default
    // deleter, the last shared_ptr to go would delete an object that was not made with new.
    std::shared_ptr<platform::scene::SceneManager> sharedScenes{&scenes, [](auto*) {}};
    std::shared_ptr<TowerData> data = std::make_shared<TowerData>();
    std::shared_ptr<Scenes> sceneService = std::make_shared<Scenes>();
    TowerView* towerView = nullptr;
    TowerClusterFxAnimator* fx = nullptr;
    platform::particles::ParticleSystem* particles = nullptr;
    // Style 1 is committed, not 0, so a view that ignored the record and fell back to the first
    // style would be caught.
    TowerClusterStateData floor{"R1_floor", 1, false, false, false};
    // What the game's container hands the views it injects: the tables, the scenes and the broker.
    std::shared_ptr<rx::MessageBroker> broker = std::make_shared<rx::MessageBroker>();
    di::Container game;

    ClusterViews() {
        game.BindInstance<Orchardy::Scripts::Data::IStaticDataService>(data);
        game.BindInstance<Orchardy::Scripts::Core::Scenes::ISceneService>(sceneService);
        game.BindInstance(broker);
        // All three bindings are in place before the container starts, and MakeView() injects from
        // it later.
        game.Start(loop);
        const auto builtin = dir / "assets";
        // Files exist for styles 0 to 2 only. Style 3 is listed in kConfig with nothing behind it,
        // and the failure and preload tests depend on that gap.
        for (int i = 0; i < 3; ++i) WriteStyle("Tower/R1/floor_" + std::to_string(i), i);
        WriteStyle("Tower/R1/hearth_0", 0);
        content = std::make_shared<platform::content::ContentSystem>(loop, platform::content::ContentSettings{},
                                                                     builtin, dir / "data", nullptr);
        // The style templates name SpriteRenderer and ClusterStyleView, so both have to be known
        // before the first style is instantiated.
        platform::view::RegisterViewComponents(*components, &sprites);
        components->Register<ClusterStyleView>("ClusterStyleView");
        // This configuration is static and outlives the fixture unless it is reset, which the
        // destructor does.
        ContentReference::Configure({content, std::make_shared<platform::scene::TemplateRegistry>(*components), sharedScenes});

        Node* viewNode = scene.CreateNode("TowerView");
        towerView = viewNode->AddComponent<TowerView>();
        fx = scene.CreateNode("TowerClusterFxAnimator")->AddComponent<TowerClusterFxAnimator>();
        fx->_clusterDissolveFxMaterial = platform::render::MaterialInstance::Create("Effects/SpreadDissolve");
        fx->_clusterCondenseFxMaterial = platform::render::MaterialInstance::Create("Effects/SpreadCondense");
        fx->_clusterHoldFxMaterial = platform::render::MaterialInstance::Create("Effects/SpreadHighlight");
        auto system = std::make_unique<platform::particles::ParticleSystem>();
        // With no play on awake, particles seen playing in the submit test were started by the
        // submit.
        system->main.playOnAwake = false;
        system->main.looping = false;
        // The submit test waits 0.6 seconds for this half-second run to end. A longer duration
        // needs longer waits there, and a looping system would not end by itself.
        system->main.duration = 0.5f;
        particles = static_cast<platform::particles::ParticleSystem*>(
            scene.CreateNode("Sparkles")->AddComponent(std::move(system)));
        fx->_afterRenovationFx = particles;
        fx->Setup();
        towerView->towerClusterFxAnimator = fx;
        towerView->ddolInstances = TowerViewDdol::FindOrCreate(scenes);
    }
    // Drops the content system, templates and scene manager held by the static configuration, so
    // the next test cannot reach objects of this one.
    ~ClusterViews() override { ContentReference::Configure({}); }

    // Style i is a 2-unit body at x = 3 i.
    void WriteStyle(const std::string& address, int i) {
        const auto path = dir / "assets" / (address + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The node takes the last part of the address: "Tower/R1/floor_2" gives "floor_2", with
        // its body at x = 6 covering 5..7. An address without a slash is used whole, since npos +
        // 1 wraps to 0.
        const std::string json = R"({"name": ")" + address.substr(address.rfind('/') + 1) +
                                 R"(", "components": [{"type": "ClusterStyleView"}], "children": [
            {"name": "Body", "position": [)" + std::to_string(3 * i) + R"(, 0], "components": [{"type": "SpriteRenderer", "sprite": "white", "sortingOrder": )" +
                                 std::to_string(i) + R"(}]}]})";
        // A failed write is recorded as fatal but returns only from this helper, so the fixture's
        // constructor carries on.
        ASSERT_TRUE(platform::json::AtomicFile::Write(path, json));
    }

    // The view gets the record's address, not a copy, so the record has to outlive the view and
    // each sees the other's changes. Injection comes before Setup(), which already needs the
    // configuration to find the style to show.
    RoomClusterView* MakeView(TowerClusterStateData& record) {
        Node* node = scene.CreateNode("Cluster_" + record.clusterId);
        auto* view = node->AddComponent<RoomClusterView>();
        game.Inject(*view);
        view->Setup({&record, towerView});
        return view;
    }
    // Zero means the address is not loaded. One means a single load, however often the style has
    // been parked and shown since.
    int Instances(const std::string& address) const { return content->ReferenceCount(address); }
};

TEST_F(ClusterViews, SetUpShowsTheCommittedStyleAtOnceWithoutAnEffect) {
    RoomClusterView* view = MakeView(floor);
    ASSERT_TRUE(view->currentStyleView());
    EXPECT_EQ(view->currentStyleView()->node().parent(), &view->node());
    EXPECT_EQ(view->tempStyle(), 1);
    EXPECT_FALSE(fx->isSwitchRunning());
    EXPECT_EQ(Instances("Tower/R1/floor_1"), 1);
    EXPECT_EQ(Instances("Tower/R1/floor_0"), 0) << "only what is shown is loaded";
    platform::Bounds bounds;
    ASSERT_TRUE(view->TryGetCurrentStyleBounds(bounds));
    // Each style's body sits at its own x, so the centre tells which one was measured: style 1
    // gives 3, style 0 would give 0.
    EXPECT_EQ(bounds.center, platform::Vector3(3, 0, 0));
    EXPECT_FALSE(view->isStyleUpgrade());
}

TEST_F(ClusterViews, ACleanedUpClusterShowsNothingWhateverItsStyle) {
    // The flag outranks currentStyle, which still says 1 here: nothing is shown and nothing is
    // loaded.
    floor.isCleanedUp = true;
    RoomClusterView* view = MakeView(floor);
    EXPECT_EQ(view->currentStyleView(), nullptr);
    EXPECT_EQ(Instances("Tower/R1/floor_1"), 0);
    platform::Bounds bounds;
    EXPECT_FALSE(view->TryGetCurrentStyleBounds(bounds));

    // A later preview condenses out of nothing.
    view->TryNewStyle(2);
    // The effect runs even with no outgoing style, and the new one is already current while it
    // plays.
    EXPECT_TRUE(fx->isSwitchRunning());
    EXPECT_EQ(view->currentStyleView()->node().name(), "floor_2");
}

TEST_F(ClusterViews, PreviewSwitchesWithTheEffectParksTheOldAndCommitsOnlyWhenAsked) {
    RoomClusterView* view = MakeView(floor);
    ClusterStyleView* first = view->currentStyleView();
    view->TryNewStyle(1);
    EXPECT_FALSE(fx->isSwitchRunning()) << "the style already shown";

    view->TryNewStyle(2);
    EXPECT_TRUE(fx->isSwitchRunning());
    EXPECT_EQ(view->tempStyle(), 2);
    EXPECT_EQ(floor.currentStyle, 1) << "a preview leaves the record";
    // The old style is checked in the store only after the switch has had time to finish, and 1.1
    // seconds covers it.
    Seconds(1.1);
    EXPECT_FALSE(fx->isSwitchRunning());
    EXPECT_EQ(first->node().parent(), &towerView->ddolInstances->node());
    EXPECT_FALSE(first->node().activeSelf());

    // Back to style 1: from the store, not loaded again.
    view->TryNewStyle(1);
    EXPECT_EQ(view->currentStyleView(), first);
    EXPECT_TRUE(first->node().activeSelf());
    EXPECT_EQ(Instances("Tower/R1/floor_1"), 1);
    view->CommitStyle();
    EXPECT_EQ(floor.currentStyle, 1);
    EXPECT_FALSE(floor.isCleanedUp);
}

TEST_F(ClusterViews, AFailedPreviewKeepsThePreviousStyleSoACommitWritesIt) {
    RoomClusterView* view = MakeView(floor);
    ClusterStyleView* shown = view->currentStyleView();
    // The log is not assumed to be empty at this point, so the test compares counts before and
    // after.
    const int before = testsupport::LogLinesWith("[Tower] style not on device: cluster R1_floor style 3 (");
    view->TryNewStyle(3);
    EXPECT_EQ(testsupport::LogLinesWith("[Tower] style not on device: cluster R1_floor style 3 ("), before + 1);
    EXPECT_EQ(view->currentStyleView(), shown);
    // A failed load leaves the previewed index at the style still on screen, so index and picture
    // stay in step.
    EXPECT_EQ(view->tempStyle(), 1);
    view->TryNewStyle(9);
    EXPECT_EQ(view->tempStyle(), 1) << "an index past the styles keeps the look too";
    EXPECT_GT(testsupport::LogLinesWith("[Tower] cluster R1_floor has no style 9"), 0);
    // Changing the record by hand makes the commit visible: it has to put 1 back over the 0.
    // Without this line the record would read 1 whether or not the commit wrote anything.
    floor.currentStyle = 0;
    view->CommitStyle();
    EXPECT_EQ(floor.currentStyle, 1);
}

TEST_F(ClusterViews, PreloadingSkipsStyleZeroAndThePastTheEndAndParksWhatItLoads) {
    RoomClusterView* view = MakeView(floor);
    // Style 0 is refused although its file exists, and the count below confirms that no load took
    // place.
    EXPECT_FALSE(view->PreloadStyle(0));
    EXPECT_EQ(Instances("Tower/R1/floor_0"), 0);
    // The floor has styles 0 to 3, so 4 is the first index past the end.
    EXPECT_FALSE(view->PreloadStyle(4));
    EXPECT_TRUE(view->PreloadStyle(1)) << "already in the store";
    EXPECT_TRUE(view->PreloadStyle(2));
    EXPECT_FALSE(view->PreloadStyle(3)) << "not on the device";
    ClusterStyleView* parked = nullptr;
    // Looking a style up this way leaves it parked: it is still inactive and under the store node
    // afterwards.
    ASSERT_TRUE(towerView->ddolInstances->TryGetClusterStyleView("R1_floor", 2, parked, false));
    EXPECT_FALSE(parked->node().activeSelf());
    EXPECT_EQ(parked->node().parent(), &towerView->ddolInstances->node());
    // Styles 1 and 2 are already in the store, so going over them again must not raise their
    // counts.
    view->PreloadStyles();
    EXPECT_EQ(Instances("Tower/R1/floor_2"), 1) << "each style once";

    platform::Bounds combined;
    // Style 1 covers x 2..4 and style 2 covers 5..7, which together make 2..7. Style 0 was not
    // loaded; with it the left edge would be -1.
    ASSERT_TRUE(view->TryGetCombinedStylesBounds(combined));
    EXPECT_EQ(combined.min().x, 2);
    EXPECT_EQ(combined.max().x, 7);
}

TEST_F(ClusterViews, ReEnteringTheTowerShowsTheCommittedStyleFromTheStoreWithoutALoad) {
    RoomClusterView* view = MakeView(floor);
    ClusterStyleView* shown = view->currentStyleView();
    // The shown style is a child of the view's node and would be destroyed along with it. On
    // Unloading the view moves it to the store, so this state has to be set before the node is
    // destroyed.
    sceneService->current.SetValue({SceneName::TowerScene, ESceneState::Unloading});
    EXPECT_EQ(shown->node().parent(), &towerView->ddolInstances->node()) << "parked before the unload";
    platform::scene::Object::Destroy(&view->node());
    Frames(1);
    sceneService->current.SetValue({SceneName::TowerScene, ESceneState::Loaded});

    RoomClusterView* again = MakeView(floor);
    // The same pointer comes back, which shows that the new view took the parked instance and did
    // not build another.
    EXPECT_EQ(again->currentStyleView(), shown);
    EXPECT_EQ(Instances("Tower/R1/floor_1"), 1);
    EXPECT_FALSE(fx->isSwitchRunning());
}

TEST_F(ClusterViews, SubmittingPlaysTheParticlesAndCommitsOnlyWhenAsked) {
    std::vector<TowerStyleSubmittedAnalyticMessage> sent;
    auto sub = broker->Receive<TowerStyleSubmittedAnalyticMessage>().Subscribe(
        [&](const TowerStyleSubmittedAnalyticMessage& m) { sent.push_back(m); });
    RoomClusterView* view = MakeView(floor);
    view->TryNewStyle(2);
    // Lets the preview's switch effect finish, so the submit starts from a settled style.
    Seconds(1.1);
    // Without a commit the particles still play and the task still completes, but the record keeps
    // style 1.
    task::Task<void> noCommit = view->SubmitStyle(false);
    Frames(2);
    EXPECT_TRUE(particles->isPlaying());
    Seconds(0.6);
    EXPECT_TRUE(noCommit.IsCompletedSuccessfully());
    EXPECT_EQ(floor.currentStyle, 1);
    task::Task<void> commit = view->SubmitStyle(true);
    // The task stays open while the particles run, so the record is read only after the wait.
    EXPECT_FALSE(commit.IsCompleted());
    Seconds(0.6);
    EXPECT_TRUE(commit.IsCompletedSuccessfully());
    EXPECT_EQ(floor.currentStyle, 2);
    // Both submits send a message, the uncommitted one included. The second carries the previewed
    // style 2.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (TowerStyleSubmittedAnalyticMessage{"R1_floor", 2}));
    // Ends the subscription before the last submit, so that one is not collected.
    sub.Dispose();

    // Nothing shown (cleaned up, and the chosen style failed): no effect to play, so it commits at once.
    ClusterStyleView* cleaned = nullptr;
    ASSERT_TRUE(view->CleanupCluster(cleaned));
    EXPECT_TRUE(floor.isCleanedUp);
    task::Task<void> bare = view->SubmitStyle(true);
    // No frame has run since the call: with no style on show the submit completes inside it, and
    // the commit also clears the cleaned-up flag.
    EXPECT_TRUE(bare.IsCompletedSuccessfully());
    EXPECT_FALSE(floor.isCleanedUp);
}

TEST_F(ClusterViews, AClusterWithoutConfigurationLogsAndKeepsItsLook) {
    TowerClusterStateData stray{"R9_ghost", 0, false, false, false};
    const int before = testsupport::LogLinesWith("[Tower] no configuration for cluster R9_ghost");
    RoomClusterView* view = MakeView(stray);
    EXPECT_EQ(view->currentStyleView(), nullptr);
    EXPECT_FALSE(view->PreloadStyle(1));
    EXPECT_FALSE(view->isStyleUpgrade());
    // Three calls run into the missing configuration but only two lines are expected, so not every
    // one of them logs. Adding or removing a message in any of them changes this number.
    EXPECT_EQ(testsupport::LogLinesWith("[Tower] no configuration for cluster R9_ghost"), before + 2);

    TowerClusterStateData hearth{"R1_hearth", 0, false, false, true};
    EXPECT_TRUE(MakeView(hearth)->isStyleUpgrade());
}

TEST_F(ClusterViews, HoldHighlightsTheShownStyle) {
    RoomClusterView* view = MakeView(floor);
    // The point is the middle of style 1's body, which covers x 2..4.
    view->PlayHoldFx({3, 0});
    EXPECT_TRUE(fx->isHoldRunning());
    EXPECT_EQ(fx->currentStyle(), view->currentStyleView());
    view->CancelHoldFx();
    EXPECT_FALSE(fx->isHoldRunning());
    // Cancelling takes the highlight off again. These sprites started with no material, so their
    // default is null.
    EXPECT_EQ(view->currentStyleView()->renderers()[0]->sharedMaterialInstance(), nullptr);
}

} // namespace
} // namespace towertest
