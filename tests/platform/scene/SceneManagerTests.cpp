/*
 * Drives the scene manager through loading, replacing, unloading and searching scenes. A load of a
 * registered scene is only a request: LoadScene returns an operation, and the next step of the
 * loop runs the installer and then starts and ticks the new components in the same frame. The
 * fixture records component hooks in one list and the manager's loaded and unloaded signals in
 * another, so that the tests can compare order as well as outcome. The search tests then show how
 * active state, base classes and creation order decide what is found.
 */
#include "SceneTestSupport.h"

#include "platform/scene/LiveComponentTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace scenetest;
using platform::scene::LoadSceneMode;
using platform::scene::SceneLoadOperation;
using ::testing::ElementsAre;

// The id tells search results apart; the fixture sets it to the name of the scene that built the
// marker.
struct Marker : Component {
    explicit Marker(std::string id = {}) : id(std::move(id)) {}
    std::string id;
};

// A manager with three registered scenes that each build one node named
// after the scene, with a recorder and a marker.
struct ManagerFixture {
    // Declared before the manager and so destroyed after it: hooks that run while the manager's
    // last nodes go still have a journal to write to.
    std::vector<std::string> journal;
    std::vector<std::string> events;
    platform::FrameLoop loop;
    SceneManager manager{loop};
    // Both connections come after the manager and events, so they are destroyed before the manager
    // they came from and the list their callbacks fill.
    platform::scene::Connection loaded = manager.OnSceneLoaded([this](Scene& s, LoadSceneMode mode) {
        events.push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    platform::scene::Connection unloaded =
        manager.OnSceneUnloaded([this](const std::string& name) { events.push_back("unloaded " + name); });

    ManagerFixture() {
        // The installers run long after this loop. Each captures name by value, a pointer to a
        // string literal, which stays valid.
        for (const char* name : {"Main", "Tower", "Board"})
            manager.Register(name, [this, name](Scene& scene) {
                Node* node = scene.CreateNode(name);
                node->AddComponent<Recorder>(&journal, name);
                node->AddComponent<Marker>(name);
            });
    }

    // Steps the one frame in which the request runs, so the operation is done on return. That
    // frame also ticks components already alive, which counts of Update have to allow for. Tests
    // that look at the state in between call LoadScene themselves.
    std::shared_ptr<SceneLoadOperation> Load(const char* name, LoadSceneMode mode = LoadSceneMode::Single) {
        auto op = manager.LoadScene(name, mode);
        loop.Step(1);
        return op;
    }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < manager.sceneCount(); ++i) names.push_back(manager.GetSceneAt(i)->name());
        return names;
    }
};

TEST(SceneManager, LoadRunsAtTheNextFrameAndReportsProgress) {
    ManagerFixture f;
    auto op = f.manager.LoadScene("Main");
    std::vector<float> progress;
    op->OnProgress([&](float p) { progress.push_back(p); });
    bool completed = false;
    // Stores succeeded() and not just true, so the later check fails for a failed load as well as
    // for a callback that did not come.
    op->OnCompleted([&](const SceneLoadOperation& done) { completed = done.succeeded(); });
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(f.manager.sceneCount(), 0u);

    f.loop.Step(1);
    EXPECT_TRUE(completed);
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(op->scene()->name(), "Main");
    EXPECT_EQ(f.manager.activeScene(), op->scene());
    EXPECT_TRUE(op->scene()->isLoaded());
    EXPECT_THAT(progress, ElementsAre(0.0f, 1.0f));
    // The loaded scene's components start and tick in the same frame.
    EXPECT_THAT(f.journal, ElementsAre("Main.Awake", "Main.OnEnable", "Main.Start", "Main.Update", "Main.LateUpdate"));
}

TEST(SceneManager, SingleReplacesAdditiveAddsUnloadRemoves) {
    ManagerFixture f;
    f.Load("Main");
    f.Load("Board", LoadSceneMode::Additive);
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Main", "Board"}));
    EXPECT_EQ(f.manager.activeScene()->name(), "Main") << "additive keeps the active scene";

    auto op = f.Load("Tower");
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Tower"}));
    EXPECT_NEAR(op->progress(), 1.0f, 1e-6f);
    f.Load("Board", LoadSceneMode::Additive);
    auto unload = f.manager.UnloadScene("Board");
    f.loop.Step(1);
    EXPECT_TRUE(unload->succeeded());
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Tower"}));
    // The single load of Tower clears both old scenes, in the order they were loaded, before Tower
    // itself is announced. The last entry is the explicit unload of the second Board.
    EXPECT_THAT(f.events, ElementsAre("loaded Main single", "loaded Board additive", "unloaded Main",
                                      "unloaded Board", "loaded Tower single", "loaded Board additive",
                                      "unloaded Board"));
    // Exactly one: replacing the scene destroys its component, and the later loads do not destroy
    // it again.
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "Main.OnDestroy"), 1);
}

TEST(SceneManager, FailuresAreReportedNotThrown) {
    ManagerFixture f;
    // A name that was not registered fails within the call, with no frame stepped. Broken below
    // fails only when its installer runs.
    auto unknown = f.manager.LoadScene("Nowhere");
    EXPECT_TRUE(unknown->isDone());
    EXPECT_FALSE(unknown->succeeded());
    EXPECT_THAT(unknown->error(), ::testing::HasSubstr("Nowhere"));

    // Creates a node before it throws, so there is something for the manager to clear away.
    f.manager.Register("Broken", [](Scene& scene) {
        scene.CreateNode("half built");
        throw std::runtime_error("missing binding");
    });
    f.Load("Main");
    auto broken = f.Load("Broken", LoadSceneMode::Additive);
    EXPECT_FALSE(broken->succeeded());
    EXPECT_THAT(broken->error(), ::testing::HasSubstr("missing binding"));
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Main"})) << "the half-built scene is gone";

    // Tower is registered but not loaded here, and that already makes the unload fail.
    auto notLoaded = f.manager.UnloadScene("Tower");
    f.loop.Step(1);
    EXPECT_FALSE(notLoaded->succeeded());
}

TEST(SceneManager, DontDestroyOnLoadSurvivesSingleLoads) {
    ManagerFixture f;
    f.Load("Main");
    Node* keeper = f.manager.GetSceneByName("Main")->Find("Main");
    Node* child = keeper->CreateChild("child");
    f.manager.DontDestroyOnLoad(child); // not top level: refused
    EXPECT_EQ(child->scene()->name(), "Main");

    keeper->setLocalPosition({3, 4, 0});
    f.manager.DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), &f.manager.persistentScene());
    // The child moves along with its parent, although the request for the child alone was refused.
    EXPECT_EQ(child->scene(), &f.manager.persistentScene());
    f.Load("Tower");
    EXPECT_FALSE(keeper->destroyed());
    EXPECT_EQ(keeper->localPosition(), (platform::Vector3{3, 4, 0}));
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "Main.OnDestroy"), 0);
    // One update from the frame that loaded Main and one from the frame that loaded Tower make 2.
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "Main.Update"), 2) << "it keeps ticking";
}

TEST(SceneManager, FindObjectsAcrossLoadedScenes) {
    ManagerFixture f;
    f.Load("Main");
    f.Load("Board", LoadSceneMode::Additive);
    // Main's marker now lives in the persistent scene and Board's is inactive. The default search
    // therefore finds one, and passing true finds both.
    f.manager.DontDestroyOnLoad(f.manager.GetSceneByName("Main")->Find("Main"));
    f.manager.GetSceneByName("Board")->Find("Board")->SetActive(false);

    EXPECT_EQ(f.manager.FindFirstObjectOfType<Marker>()->id, "Main");
    EXPECT_EQ(f.manager.FindObjectsOfType<Marker>().size(), 1u);
    ASSERT_EQ(f.manager.FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(f.manager.FindObjectsOfType<Marker>(true)[0]->id, "Board") << "loaded scenes before the persistent one";
}

TEST(SceneManager, LoadAskedForDuringALoadWaitsForTheNextFrame) {
    ManagerFixture f;
    // The installer asks for another load while its own is still running. The first step must end
    // with Chain alone, and the second adds Tower.
    f.manager.Register("Chain", [&f](Scene&) { f.manager.LoadScene("Tower", LoadSceneMode::Additive); });
    f.Load("Chain");
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Chain"}));
    f.loop.Step(1);
    EXPECT_EQ(f.SceneNames(), (std::vector<std::string>{"Chain", "Tower"}));
}

// Searches by type answer from the census of living components when nothing
// can match; these check that the census never hides one that lives.
struct Shape : Component {};
// Round and Square share the base Shape, so a search by base can be told from a search by exact
// type.
struct Round : Shape {
    explicit Round(int n = 0) : n(n) {}
    int n;
};
struct Square : Shape {};
// No test here creates one, so a search for it has to answer null.
struct NeverMade : Component {};

TEST(SceneManager, SearchesByTypeFindWhatLivesAndNothingOnceItWent) {
    ManagerFixture f;
    f.Load("Main");
    Scene& scene = *f.manager.GetSceneByName("Main");
    // LiveCount takes no manager, and Main's own recorder and marker already live, so later counts
    // are compared with this value and not with zero.
    const uint64_t before = platform::scene::live_types::LiveCount();
    EXPECT_EQ(f.manager.FindFirstObjectOfType<NeverMade>(), nullptr);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Shape>(), nullptr);

    Node* a = scene.CreateNode("A");
    Round* older = a->AddComponent<Round>(1);
    Round* newer = scene.CreateNode("B")->AddComponent<Round>(2);
    EXPECT_EQ(platform::scene::live_types::LiveCount(), before + 2);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Shape>(), older) << "found through its base";
    EXPECT_EQ(f.manager.FindObjectsOfType<Round>().size(), 2u);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Square>(), nullptr);

    // The newest of a type goes: the census has no whole one of it left to
    // try a cast on, and the walk must still find the older one.
    platform::scene::Object::DestroyImmediate(newer);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Round>(), older);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Shape>(), older);

    // An inactive component still lives. The default search passes over it, while the search with
    // true must still get past the census and find it.
    a->SetActive(false);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Round>(), nullptr);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Round>(true), older);
    // Destroying the node takes its Round along. Two were made and two are gone, so the count is
    // back at its starting value.
    platform::scene::Object::DestroyImmediate(a);
    EXPECT_EQ(platform::scene::live_types::LiveCount(), before);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Round>(true), nullptr);
    EXPECT_TRUE(f.manager.FindObjectsOfType<Shape>(true).empty());

    // A type seen before and gone is found again once one lives again.
    Square* square = scene.CreateNode("C")->AddComponent<Square>();
    Round* again = scene.CreateNode("D")->AddComponent<Round>(3);
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Round>(), again);
    // Both are Shapes; the Square comes first because its node C was created before D.
    EXPECT_EQ(f.manager.FindFirstObjectOfType<Shape>(), square);
}

} // namespace
