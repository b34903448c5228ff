/*
 * Checks how the registry builds scenes when they are loaded straight through the scene manager,
 * without the scene service. A load takes effect when the loop is stepped: the installer runs, the
 * scene's container starts, and then the ready message goes out. The tests read that order from
 * the fixture's journal, and also cover late installers, throwing installers and the scene name
 * table.
 */
#include "SceneFixture.h"

#include "core/scenes/SceneInitializedPublisher.h"

#include "platform/di/IInitializable.h"
#include "platform/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace scenestest;
using ::testing::ElementsAre;

struct ProjectThing {
    int id = 7;
};

// Notes when its scene container initialises, so the test can tell that it
// happened before the scene announced itself ready.
class InitNote final : public di::IInitializable {
public:
    explicit InitNote(std::vector<std::string>* journal) : journal_(journal) {}
    void Initialize() override { journal_->push_back("scene container initialised"); }

private:
    std::vector<std::string>* journal_;
};

class SceneRegistryTest : public ::testing::TestWithParam<SceneName> {};

// The story and the boot loop wait for scenes by their ready message, so
// every scene must send it, filled or not.
TEST_P(SceneRegistryTest, EveryRegisteredSceneBuildsItsRootAndAnnouncesItselfReady) {
    SceneServiceFixture f;
    const std::string name(SceneNames::ToName(GetParam()));
    ASSERT_TRUE(f.manager.IsRegistered(name));

    // The service is bypassed, so the journal gets no preload message and no state change, just
    // the ready message.
    f.manager.LoadScene(name);
    f.loop.Step(1);

    platform::scene::Scene* scene = f.manager.GetSceneByName(name);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->Find(name), nullptr);
    EXPECT_NE(scene->Find(name)->GetComponent<SceneInitializedPublisher>(), nullptr);
    EXPECT_THAT(f.journal, ElementsAre("SceneInitializedMessage { sceneName = " + name + " }"));
}

// The scene name becomes the test's suffix, as in
// AllScenes/SceneRegistryTest.EveryRegisteredSceneBuildsItsRootAndAnnouncesItselfReady/TowerScene.
INSTANTIATE_TEST_SUITE_P(AllScenes, SceneRegistryTest, ::testing::ValuesIn(SceneNames::kAll),
                         [](const auto& info) { return std::string(SceneNames::ToName(info.param)); });

TEST(SceneRegistryInstallTest, InstallerGetsAStartedChildOfTheProjectContainerBeforeTheReadyMessage) {
    // Lends its broker and journal; the loop, manager, project and registry under test are the
    // local ones below.
    SceneServiceFixture f;
    // A fresh fixture has a started project; make one with a binding instead.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::scene::SceneManager manager{loop};
    di::Container project;
    // Bound before Start, so the project container already has the binding when it starts.
    project.BindInstance(std::make_shared<ProjectThing>());
    project.Start(loop);
    // Publishing on the fixture's broker is what brings the ready message into f.journal, next to
    // the entries of the installer.
    SceneRegistry registry{&project, &f.broker};
    registry.SetInstaller(SceneName::TowerScene, [&](SceneInstallContext& context) {
        f.journal.push_back("installed " + context.scene.name());
        context.root.CreateChild("Camera");
        // Bound as IInitializable so that starting the scene container calls Initialize. Its note
        // must fall after the installer's and before the ready message.
        context.container.BindInstance(std::make_shared<InitNote>(&f.journal)).To<di::IInitializable>();
        EXPECT_EQ(context.container.Resolve<ProjectThing>()->id, 7) << "resolves through the project container";
        EXPECT_EQ(context.container.parent(), &project);
    });
    registry.RegisterScenes(manager);

    manager.LoadScene("TowerScene");
    loop.Step(1);

    platform::scene::Scene* scene = manager.GetSceneByName("TowerScene");
    ASSERT_NE(scene, nullptr);
    // The path starts at the scene's root node, which carries the scene's name; Camera is the
    // child the installer created under it.
    EXPECT_NE(scene->Find("TowerScene/Camera"), nullptr);
    ASSERT_NE(scene->containerAs<di::Container>(), nullptr);
    EXPECT_TRUE(scene->containerAs<di::Container>()->started());
    EXPECT_THAT(f.journal, ElementsAre("installed TowerScene", "scene container initialised",
                                       "SceneInitializedMessage { sceneName = TowerScene }"));
}

TEST(SceneRegistryInstallTest, AnInstallerSetAfterRegistrationIsUsedByTheNextBuild) {
    SceneServiceFixture f;
    int builds = 0;
    // The fixture's constructor has already registered the scenes, so this passes only if the
    // installer is looked up when the scene is built, not when it is registered.
    f.registry.SetInstaller(SceneName::MainScene, [&](SceneInstallContext&) { ++builds; });
    EXPECT_TRUE(f.registry.HasInstaller(SceneName::MainScene));
    EXPECT_FALSE(f.registry.HasInstaller(SceneName::TowerScene));

    f.manager.LoadScene("MainScene");
    f.loop.Step(1);
    EXPECT_EQ(builds, 1);
}

TEST(SceneRegistryInstallTest, ThrowingInstallerFailsTheLoadAndSendsNoReadyMessage) {
    SceneServiceFixture f;
    f.registry.SetInstaller(SceneName::TowerScene, [](SceneInstallContext&) { throw std::runtime_error("wiring"); });
    auto op = f.manager.LoadScene("TowerScene");
    // The exception does not come out of Step; it shows as an unsuccessful operation, and no
    // half-built scene stays in the manager.
    f.loop.Step(2);

    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(f.manager.GetSceneByName("TowerScene"), nullptr);
    EXPECT_TRUE(f.journal.empty());
}

TEST(SceneNamesTest, NamesRoundTrip) {
    for (SceneName scene : SceneNames::kAll) EXPECT_EQ(SceneNames::FromName(SceneNames::ToName(scene)), scene);
    EXPECT_EQ(SceneNames::ToName(SceneName::MergeScreenScene), "MergeScreenScene");
    // The lookup is case-sensitive, and an unknown name gives an empty optional instead of some
    // default scene.
    EXPECT_EQ(SceneNames::FromName("towerscene"), std::nullopt);
}

} // namespace
