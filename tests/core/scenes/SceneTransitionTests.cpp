/*
 * Checks which scenes get a cover and an opening animation, how the returned opening task follows
 * the screen, and how scene messages compare and print. The transition service is driven directly
 * against a fake screen that writes each call into a journal owned by the test, so one expected
 * list fixes both which calls were made and their order. The message checks are plain value
 * comparisons and need no service.
 */
#include "SceneFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace scenestest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct TransitionCase {
    SceneName scene;
    // Journal lines in call order; an empty list means neither the cover nor the opening reached
    // the screen.
    std::vector<std::string> expected;
};

class SceneTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(SceneTransitionTest, OnlyTheMergeScreenAndTheTowerHaveATransition) {
    std::vector<std::string> journal;
    auto screen = std::make_shared<FakeTransitionScreen>(journal);
    SceneTransitionService service(screen);

    service.CoverScreen(GetParam().scene);
    auto opening = service.PlayOpeningTransition(GetParam().scene);

    // Scenes without a transition must also hand back a finished task, so code waiting on it goes
    // on at once.
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_EQ(journal, GetParam().expected);
}

// The trailing lambda names each case after its scene. GoogleTest needs unique names within a
// suite, so a second case for the same scene would need another naming scheme.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTransitionTest,
    ::testing::Values(TransitionCase{SceneName::BaseScene, {}}, TransitionCase{SceneName::MainScene, {}},
                      TransitionCase{SceneName::MiniMergeScene, {}},
                      TransitionCase{SceneName::MergeScreenScene, {"cover", "open merge"}},
                      TransitionCase{SceneName::TowerScene, {"cover", "open tower"}}),
    [](const auto& info) { return std::string(SceneNames::ToName(info.param.scene)); });

TEST(SceneTransitionServiceTest, WithoutATransitionScreenNothingIsShownAndOpeningsEndAtOnce) {
    SceneTransitionService service(nullptr);
    service.CoverScreen(SceneName::TowerScene);
    EXPECT_TRUE(service.PlayOpeningTransition(SceneName::TowerScene).IsCompletedSuccessfully());
    EXPECT_TRUE(service.PlayOpeningTransition(SceneName::MergeScreenScene).IsCompletedSuccessfully());
}

TEST(SceneTransitionServiceTest, OpeningEndsWhenTheScreenFinishes) {
    std::vector<std::string> journal;
    auto screen = std::make_shared<FakeTransitionScreen>(journal);
    // Set before the opening is played: the fake otherwise finishes at once, and the pending state
    // could not be observed.
    screen->holdOpenings = true;
    SceneTransitionService service(screen);

    auto opening = service.PlayOpeningTransition(SceneName::MergeScreenScene);
    EXPECT_FALSE(opening.IsCompleted());
    screen->ReleaseOpening();
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
}

TEST(SceneMessagesTest, EqualOnlyWithEqualMembers) {
    EXPECT_EQ(ScenePreloadMessage(SceneName::TowerScene, false), ScenePreloadMessage(SceneName::TowerScene, false));
    EXPECT_NE(ScenePreloadMessage(SceneName::TowerScene, false), ScenePreloadMessage(SceneName::TowerScene, true));
    EXPECT_NE(SceneUnloadMessage(SceneName::TowerScene), SceneUnloadMessage(SceneName::MainScene));
    EXPECT_EQ(SceneInitializedMessage(SceneName::MiniMergeScene).sceneName(), SceneName::MiniMergeScene);
}

TEST(SceneMessagesTest, TextFormNamesTheRecordAndItsMembers) {
    // The text form writes the scene by name and booleans with a capital letter.
    EXPECT_EQ(ScenePreloadMessage(SceneName::TowerScene, false).ToString(),
              "ScenePreloadMessage { sceneName = TowerScene, isAdditive = False }");
    EXPECT_EQ(ScenePreloadMessage(SceneName::MiniMergeScene, true).ToString(),
              "ScenePreloadMessage { sceneName = MiniMergeScene, isAdditive = True }");
    EXPECT_EQ(SceneUnloadMessage(SceneName::BaseScene).ToString(), "SceneUnloadMessage { sceneName = BaseScene }");
    EXPECT_EQ(SceneInitializedMessage(SceneName::MergeScreenScene).ToString(),
              "SceneInitializedMessage { sceneName = MergeScreenScene }");
}

} // namespace
