/*
 * Follows GameplayGameState through the three ways it can start: with left rewards, with a
 * promised chapter, or with nothing waiting. GameplayWorld builds the state over fakes that share
 * one journal, and the tests step its frame loop and compare the whole journal. Because entries
 * are compared in order, an added, missing or moved call fails the test.
 */
#include "StateFakes.h"

#include "game/states/GameplayGameState.h"
#include "platform/task/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace statefakes;
using namespace Orchardy::Scripts::Core::States;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// Member order matters here: the fakes take a reference to the journal in their initializers, so
// the journal has to be declared before them.
struct GameplayWorld {
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    Journal journal;
    std::shared_ptr<FakeSceneService> scenes = std::make_shared<FakeSceneService>(journal);
    std::shared_ptr<NiceMock<MockStory>> story = std::make_shared<NiceMock<MockStory>>();
    std::shared_ptr<NiceMock<MockRewards>> rewards = std::make_shared<NiceMock<MockRewards>>();
    std::shared_ptr<FakeOrchestrator> queue = std::make_shared<FakeOrchestrator>(journal);
    // Holds the callback the state passed to story.Run, so that a test decides when the story
    // reports that it is ready. It is empty when Run was called without one.
    std::function<void()> storyReady;

    GameplayWorld(bool promised, bool missed, bool promisedChapter) {
        // The fakes wait with DelayFrame, which takes no loop argument, so the loop that the tests
        // step is made the current one first.
        platform::FrameLoop::SetCurrent(&loop);
        ON_CALL(*story, isAnyPromisedChapter()).WillByDefault(Return(promisedChapter));
        ON_CALL(*story, Run(_)).WillByDefault([this](std::function<void()> onReady) {
            journal.push_back(onReady ? "story.Run(ready)" : "story.Run");
            storyReady = std::move(onReady);
        });
        ON_CALL(*rewards, isAnyMissedRewards()).WillByDefault(Return(missed));
        ON_CALL(*rewards, GrantMissedRewards()).WillByDefault([this]() -> task::Task<> {
            journal.push_back("rewards.GrantMissed");
            co_return;
        });
        state = std::make_shared<GameplayGameState>(std::make_shared<FakeLoadingWindow>(journal));
        state->Construct(scenes, story, std::make_shared<FakePromisedGrant>(journal, promised), rewards, queue);
    }
    // Declared last, so this reference is dropped before the loop, the journal and the fakes go.
    std::shared_ptr<GameplayGameState> state;
};

// window.Destroy is not part of this list because it follows only after the fade, and other
// entries such as story.Run can come in between.
const std::vector<std::string> kRemoval = {"window.FullFill(0.000)", "window.FadeOut(0.3)", "queue.HandlePreInitEvents"};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

// Either kind of left reward alone leads to both grants. A chapter is promised in both cases too,
// yet the story runs without a ready callback, so left rewards take precedence.
TEST(GameplayGameState, LeftRewardsLoadTheTowerThenGrantThenRunTheStory) {
    struct Case {
        bool promised, missed;
        std::vector<std::string> grants;
    };
    const Case cases[] = {
        {true, false, {"grant.Promised(true,gameplay_game_state,true,0)", "grant.PromisedDone", "rewards.GrantMissed"}},
        {false, true, {"grant.Promised(true,gameplay_game_state,true,0)", "grant.PromisedDone", "rewards.GrantMissed"}},
    };
    for (const Case& c : cases) {
        GameplayWorld world(c.promised, c.missed, true);
        world.state->OnEnter();
        world.loop.Step(40);
        const auto expected = Concat(Concat(Concat({"queue.Enable", "Load(TowerScene,true,false)", "Loaded(TowerScene)"}, kRemoval),
                                            c.grants),
                                     {"story.Run", "window.Destroy"});
        EXPECT_EQ(world.journal, expected) << "promised " << c.promised << ", missed " << c.missed;
    }
}

TEST(GameplayGameState, APromisedChapterLetsTheStoryRemoveTheWindow) {
    GameplayWorld world(false, false, true);
    world.state->OnEnter();
    world.loop.Step(5);
    // No removal entry appears however many frames pass, as the window waits for the callback.
    EXPECT_EQ(world.journal, (std::vector<std::string>{"queue.Enable", "story.Run(ready)"}));

    world.storyReady();
    world.loop.Step(30);
    EXPECT_EQ(world.journal, Concat(Concat({"queue.Enable", "story.Run(ready)"}, kRemoval), {"window.Destroy"}));
}

TEST(GameplayGameState, NothingWaitingStartsTheStoryBeforeTheTowerSceneIsThere) {
    GameplayWorld world(false, false, false);
    world.state->OnEnter();
    // Compared before any step of the loop: all three entries are written inside OnEnter itself.
    EXPECT_EQ(world.journal, (std::vector<std::string>{"queue.Enable", "story.Run", "Load(TowerScene,true,false)"}))
        << "the scene load is not waited for";

    world.loop.Step(5);
    // Five frames cover the fake's three frame load and the start of the fade, but not its end, so
    // window.Destroy is still absent.
    EXPECT_EQ(world.journal, Concat(Concat({"queue.Enable", "story.Run", "Load(TowerScene,true,false)", "Loaded(TowerScene)"},
                                           kRemoval),
                                    {}));
    world.loop.Step(20);
    EXPECT_EQ(world.journal.back(), "window.Destroy") << "0.3 s after the fade started";
}
