/*
 * Runs the upgrade tutorial in the booted app with small chapters in place of the game's own. The
 * chapter files are put in place before boot, the tutorial is activated through its service, and
 * two generators are then created on the field one after the other. The second one should start
 * the tutorial and queue both chapters, whose marker tutorials turn active as proof that they ran.
 */
#include "FixtureChapters.h"
#include "MergeScreenApp.h"
#include "support/TempDir.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "story/service/IStoryService.h"
#include "story/tutorial/FieldTutorials.h"
#include "story/tutorial/ITutorialService.h"

#include <iterator>

namespace {

namespace Story = Orchardy::Scripts::Story;
namespace Field = Orchardy::Scripts::MergeField;

// Stand-ins for the two chapters the upgrade tutorial queues: each activates
// a marker tutorial, so the test sees that both ran, from the chapter file,
// through the game's own step controllers.
const char* const FIXTURE_CHAPTERS[] = {
    R"({"name": "tutorial_generator_upgrade", "text": [
        {"type": "TutorialActivationStep", "tutorialId": "fixture_upgrade_ran", "condition": {"sceneName": "MergeScreenScene"}}
    ]})",
    R"({"name": "tutorial_produce_mushrooms", "text": [
        {"type": "TutorialActivationStep", "tutorialId": "fixture_mushrooms_ran"}
    ]})"};

struct TutorialApp : appscreens::MergeScreenApp {
    using MergeScreenApp::MergeScreenApp;

    // Call this before booting. Both names are first taken off the list of chapters played before,
    // because a chapter counted as played could not show that the tutorial ran it. The inner call
    // is qualified since this method hides the free function of the same name.
    void UseFixtureChapters(const std::filesystem::path& content) {
        std::erase(chaptersPlayedBefore, "tutorial_generator_upgrade");
        std::erase(chaptersPlayedBefore, "tutorial_produce_mushrooms");
        appscreens::UseFixtureChapters(assetsDir, content, {std::begin(FIXTURE_CHAPTERS), std::end(FIXTURE_CHAPTERS)});
    }
    Story::ETutorialState StateOf(const std::string& id) {
        return boot->container().Resolve<Story::ITutorialService>()->GetTutorialState(id).Value();
    }
    // Creates the item straight through the scene's item creator, with no pointer input. It
    // returns void because ASSERT_NE needs that, so callers wrap it to stop on its failure.
    void PlaceOnAnEmptyCell(const std::string& itemId) {
        Field::HexCell* cell = state().TryGetFirstEmptyCell();
        ASSERT_NE(cell, nullptr);
        sceneContainer().Resolve<Field::MergeScreenItemCreator>()->CreateItemAt(*cell, itemId);
    }
};

TEST(TutorialsInTheApp, TheSecondUpgradedPlantGeneratorOnTheMergeScreenPlaysTheUpgradeChaptersFromTheChapterFile) {
    // Declared before the app so that the directory outlives it.
    testsupport::TempDir content;
    TutorialApp app({1080, 1920});
    ASSERT_NO_FATAL_FAILURE(app.UseFixtureChapters(content.path()));
    ASSERT_NO_FATAL_FAILURE(app.BootToMergeScreen());
    ASSERT_NE(app.sceneContainer().TryResolve<Story::UpgradeGeneratorTutorial>(), nullptr)
        << "the merge screen's container holds the field watchers";
    ASSERT_NE(app.sceneContainer().TryResolve<Story::PendingGeneratorTutorial>(), nullptr);

    app.boot->container().Resolve<Story::ITutorialService>()->ActivateTutorial(Story::UpgradeGeneratorTutorial::ID);
    ASSERT_NO_FATAL_FAILURE(app.PlaceOnAnEmptyCell("PlantGenerator4"));
    app.StepFrames(5);
    EXPECT_EQ(app.StateOf(Story::UpgradeGeneratorTutorial::ID), Story::ETutorialState::Active) << "one is not enough";

    ASSERT_NO_FATAL_FAILURE(app.PlaceOnAnEmptyCell("PlantGenerator4"));
    // No frame is stepped in between: the state must already have changed when the second item's
    // creation returns.
    EXPECT_EQ(app.StateOf(Story::UpgradeGeneratorTutorial::ID), Story::ETutorialState::Started);
    // Waits on the marker of the second chapter; the first chapter's marker is then read once,
    // without a further wait.
    EXPECT_TRUE(app.StepUntil([&] { return app.StateOf("fixture_mushrooms_ran") == Story::ETutorialState::Active; }, 20))
        << "both queued chapters ran";
    EXPECT_EQ(app.StateOf("fixture_upgrade_ran"), Story::ETutorialState::Active);
    app.EndRun();
}

} // namespace
