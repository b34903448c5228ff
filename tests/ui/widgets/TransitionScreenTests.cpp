#include "WidgetWorld.h"

#include "ui/widgets/TransitionScreen.h"

#include "core/scenes/SceneTransitionService.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::TransitionScreen;

class TransitionScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.Spawn(nlohmann::json::parse(R"({
          "name": "Transition",
          "components": [
            {"type": "RectTransform"},
            {"type": "TransitionScreen", "toMergeScreenStencil": "MergeMask", "toTowerScreenStencil": "TowerMask",
             "toMergeScreenStencilMaxSize": 12, "toTowerScreenStencilMaxSize": 8, "duration": 0.5, "ease": "Linear"}
          ],
          "children": [
            {"name": "MergeMask", "components": [{"type": "RectTransform"}]},
            {"name": "TowerMask", "components": [{"type": "RectTransform"}]}
          ]})"));
        ASSERT_NE(root, nullptr);
        screen = root->GetComponent<TransitionScreen>();
        merge = root->Find("MergeMask");
        tower = root->Find("TowerMask");
    }

    WidgetWorld world;
    platform::scene::Node* root = nullptr;
    platform::scene::Node* merge = nullptr;
    platform::scene::Node* tower = nullptr;
    TransitionScreen* screen = nullptr;
};

TEST_F(TransitionScreenTest, StartsHiddenAndCoversWithBothMasksClosed) {
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(merge->activeSelf());
    EXPECT_FALSE(tower->activeSelf());

    screen->CoverScreen();
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FALSE(merge->activeSelf());
    EXPECT_FALSE(tower->activeSelf());
}

TEST_F(TransitionScreenTest, OpeningGrowsItsOwnMaskThenHidesTheScreen) {
    struct Case {
        const char* name;
        task::Task<void> (TransitionScreen::*play)();
        bool merge;
        float maxSize;
    };
    const Case cases[] = {{"merge", &TransitionScreen::PlayToMergeScreenOpening, true, 12},
                          {"tower", &TransitionScreen::PlayToTowerScreenOpening, false, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::scene::Node* mask = c.merge ? merge : tower;
        platform::scene::Node* other = c.merge ? tower : merge;
        screen->CoverScreen();
        auto opening = (screen->*c.play)();
        EXPECT_TRUE(mask->activeSelf());
        EXPECT_FALSE(other->activeSelf());
        EXPECT_EQ(mask->localScale().x, 0.0f) << "the mask starts closed";

        world.Step(15);
        EXPECT_NEAR(mask->localScale().x, c.maxSize / 2, 0.01f) << "halfway on a linear ease";
        EXPECT_TRUE(root->activeSelf());
        EXPECT_FALSE(opening.IsCompleted());

        world.Step(15);
        EXPECT_TRUE(opening.IsCompletedSuccessfully());
        EXPECT_FLOAT_EQ(mask->localScale().y, c.maxSize);
        EXPECT_FALSE(root->activeSelf()) << "the screen hides once open";
    }
}

TEST_F(TransitionScreenTest, DestroyedMidOpeningEndsTheWaitCanceled) {
    screen->CoverScreen();
    auto opening = screen->PlayToMergeScreenOpening();
    world.Step(5);
    platform::scene::Object::Destroy(root);
    world.Step(2);
    EXPECT_TRUE(opening.IsCanceled());
}

// The scene transition service sees the widget only through its face; the
// node keeps owning it, so the service gets a pointer that deletes nothing.
TEST_F(TransitionScreenTest, SceneTransitionServiceCoversAndOpensThroughTheWidget) {
    using Orchardy::Scripts::Core::Scenes::ITransitionScreen;
    using Orchardy::Scripts::Core::Scenes::SceneName;
    using Orchardy::Scripts::Core::Scenes::SceneTransitionService;
    SceneTransitionService service(std::shared_ptr<ITransitionScreen>(std::shared_ptr<void>(), screen));

    service.CoverScreen(SceneName::MainScene);
    EXPECT_FALSE(root->activeSelf()) << "scenes without a transition are not covered";

    service.CoverScreen(SceneName::TowerScene);
    EXPECT_TRUE(root->activeSelf());
    auto opening = service.PlayOpeningTransition(SceneName::TowerScene);
    EXPECT_TRUE(tower->activeSelf());
    EXPECT_FALSE(merge->activeSelf());
    world.Step(15);
    EXPECT_FALSE(opening.IsCompleted()) << "the service waits for the mask";
    world.Step(15);
    EXPECT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(tower->localScale().x, 8);
    EXPECT_FALSE(root->activeSelf());

    service.CoverScreen(SceneName::MergeScreenScene);
    auto toMerge = service.PlayOpeningTransition(SceneName::MergeScreenScene);
    world.Step(30);
    EXPECT_TRUE(toMerge.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(merge->localScale().x, 12);
    EXPECT_FALSE(root->activeSelf());
}

TEST(TransitionScreenDefaults, MissingMaskHidesAtOnceAndTheDefaultEaseIsInQuad) {
    WidgetWorld world;
    auto* root = world.Spawn(nlohmann::json::parse(R"({
      "name": "Transition",
      "components": [{"type": "RectTransform"}, {"type": "TransitionScreen", "toMergeScreenStencil": "MergeMask"}],
      "children": [{"name": "MergeMask", "components": [{"type": "RectTransform"}]}]})"));
    ASSERT_NE(root, nullptr);
    auto* screen = root->GetComponent<TransitionScreen>();

    screen->CoverScreen();
    auto tower = screen->PlayToTowerScreenOpening();
    EXPECT_TRUE(tower.IsCompletedSuccessfully());
    EXPECT_FALSE(root->activeSelf());

    screen->CoverScreen();
    auto merge = screen->PlayToMergeScreenOpening();
    world.Step(15);
    EXPECT_NEAR(root->Find("MergeMask")->localScale().x, 0.25f, 0.01f) << "in-quad: a quarter at half time";
    world.Step(15);
    EXPECT_TRUE(merge.IsCompletedSuccessfully());
}

} // namespace
