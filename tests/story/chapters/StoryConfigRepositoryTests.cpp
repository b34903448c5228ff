/*
 * Feeds small JSON story configs to StoryConfigRepository and checks the chapters and typed steps
 * it builds from them. Each text goes in through TextFiles under the name "StoryConfig", the step
 * registry turns a type name into a step object, and the result is read by chapter name. The tests
 * draw a line between trouble that is only logged, such as an unknown step type or a null chapter,
 * and trouble that fails the load and leaves nothing behind. The last test runs the shipped config
 * through the same path.
 */
#include "TextFiles.h"

#include "story/engine/StepData.h"
#include "story/engine/StoryConfigRepository.h"
#include "story/engine/TowerRenovationStepData.h"
#include "story/engine/UnknownStepData.h"
#include "story/steps/MessengerStepData.h"
#include "story/steps/TowerCameraFocusStepData.h"
#include "story/steps/TowerCleanupStepData.h"
#include "story/steps/TowerIntroStepData.h"
#include "story/steps/TowerRoomUnlockStepData.h"
#include "story/steps/TowerStylingStepData.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Orchardy::Scripts::Story;
using namespace Orchardy::Scripts::Story::StepControllers::Data;

namespace {

// The argument is pasted in as raw JSON, so it may hold several chapters separated by commas, or a
// literal null.
std::string ConfigWith(const std::string& chapters) { return R"({"storyChaptersJsons": [)" + chapters + "]}"; }

// An exception from the load passes straight through. Tests that examine the repository after a
// failed load therefore build their own, since this one would be lost.
std::unique_ptr<StoryConfigRepository> Load(const std::string& text) {
    auto repository =
        std::make_unique<StoryConfigRepository>(TextFiles::With("StoryConfig", text), StepTypeRegistry::WithKnownKinds());
    repository->Load("StoryConfig");
    return repository;
}

// Throws when the chapter is missing, because gtest's ASSERT macros can't be used in a function
// that returns a value; gtest reports the exception as a failure of the test. The reference points
// into the repository, which has to outlive it.
const StoryChapterData& Chapter(const StoryConfigRepository& repository, const std::string& id) {
    auto it = repository.storyChapters().find(id);
    if (it == repository.storyChapters().end()) throw std::runtime_error("no chapter " + id);
    return it->second;
}

// The first step writes index 7 and id "written", and must still come out as index 0 and
// "intro_0". The second spells two of its keys in a different case, which shows that field names
// match without regard to case.
TEST(StoryConfigRepository, StepsGetTheirPositionAndComposedIdWhateverTheFileWrites) {
    auto repository = Load(ConfigWith(R"({"name": "intro", "text": [
        {"type": "BaseStep", "index": 7, "id": "written"},
        {"type": "MessengerStep", "SCENARIOID": "intro_arrival", "replayDependencyStepIndex": 0, "commitchapter": true},
        {"type": "BaseStep"}
    ]})"));

    const StoryChapterData& intro = Chapter(*repository, "intro");
    // Stops the test here if the count is wrong, so the indexing below stays in range.
    ASSERT_EQ(intro.steps.size(), 3u);
    for (size_t i = 0; i < intro.steps.size(); ++i) {
        EXPECT_EQ(intro.steps[i]->index, static_cast<int>(i));
        EXPECT_EQ(intro.steps[i]->id, "intro_" + std::to_string(i));
    }
    // Comparing typeid demands exactly StepData; a dynamic cast would also accept a step class
    // derived from it.
    EXPECT_EQ(typeid(*intro.steps[0]), typeid(StepData));
    EXPECT_EQ(intro.steps[0]->replayDependencyStepIndex, -1);
    EXPECT_FALSE(intro.steps[0]->commitChapter);
    EXPECT_FALSE(intro.steps[0]->condition().has_value());

    auto messenger = std::dynamic_pointer_cast<const MessengerStepData>(intro.steps[1]);
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->scenarioId, "intro_arrival");
    // 0 is a real step position and differs from the default of -1, so this proves the field was
    // read.
    EXPECT_EQ(messenger->replayDependencyStepIndex, 0);
    EXPECT_TRUE(messenger->commitChapter);
}

// One step of each short tower type, with the camera focus given twice: once bare to show the
// defaults, once with every option written.
TEST(StoryConfigRepository, TheTowerKindsReadTheirFieldsAndRenovationsAlwaysPlayInTheTower) {
    auto repository = Load(ConfigWith(R"({"name": "tower", "text": [
        {"type": "TowerIntroStep"},
        {"type": "TowerRoomUnlockStep", "roomId": "Room_2"},
        {"type": "TowerStylingStep", "roomId": "Room_1", "clusterId": "R1_floor",
         "condition": {"sceneName": "MergeScreenScene"}},
        {"type": "TowerCleanupStep", "roomId": "Room_1", "clusterId": "ignored", "clusterIds": ["R1_clutter", "R1_floor"]},
        {"type": "TowerCameraFocusStep", "targetName": "Room_3"},
        {"type": "TowerCameraFocusStep", "targetName": "Room_1", "isImmediately": true, "duration": 2}
    ]})"));

    const StoryChapterData& tower = Chapter(*repository, "tower");
    ASSERT_EQ(tower.steps.size(), 6u);
    EXPECT_EQ(typeid(*tower.steps[0]), typeid(TowerIntroStepData));
    auto unlock = std::dynamic_pointer_cast<const TowerRoomUnlockStepData>(tower.steps[1]);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->roomId, "Room_2");
    auto styling = std::dynamic_pointer_cast<const TowerStylingStepData>(tower.steps[2]);
    ASSERT_TRUE(styling);
    EXPECT_EQ(styling->roomId, "Room_1");
    EXPECT_EQ(styling->clusterId, "R1_floor");
    ASSERT_TRUE(styling->condition());
    EXPECT_EQ(styling->condition()->sceneName, SceneName::TowerScene) << "whatever scene the file names";
    auto cleanup = std::dynamic_pointer_cast<const TowerCleanupStepData>(tower.steps[3]);
    ASSERT_TRUE(cleanup);
    // The list comes from clusterIds and keeps its order; the single clusterId beside it adds
    // nothing to it.
    EXPECT_EQ(cleanup->clusterIds, (std::vector<std::string>{"R1_clutter", "R1_floor"}));
    // The tower scene replaces the scene of a condition that was written; it doesn't create a
    // condition where there was none.
    EXPECT_FALSE(cleanup->condition()) << "no condition written, none read";
    auto byDefault = std::dynamic_pointer_cast<const TowerCameraFocusStepData>(tower.steps[4]);
    auto written = std::dynamic_pointer_cast<const TowerCameraFocusStepData>(tower.steps[5]);
    ASSERT_TRUE(byDefault && written);
    EXPECT_EQ(byDefault->targetName, "Room_3");
    EXPECT_FALSE(byDefault->isImmediately);
    EXPECT_FLOAT_EQ(byDefault->duration, 0.5f);
    EXPECT_TRUE(written->isImmediately);
    EXPECT_FLOAT_EQ(written->duration, 2.0f);
}

// Names and numbers may be mixed within one object: "Block" stands next to 1, which reads as
// Unblock, and scene 4 reads as MiniMergeScene. The keys of the input map are enumeration names as
// well.
TEST(StoryConfigRepository, ConditionTakesEnumerationsByNameOrNumber) {
    auto repository = Load(ConfigWith(R"({"name": "c", "text": [
        {"type": "BaseStep", "condition": {"sceneName": "MergeScreenScene",
                                           "inputAlterationData": {"Interaction": "Block", "EventSystem": 1}}},
        {"type": "BaseStep", "condition": {"SceneName": 4}}
    ]})"));

    const StoryChapterData& chapter = Chapter(*repository, "c");
    const auto& first = chapter.steps[0]->condition();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->sceneName, SceneName::MergeScreenScene);
    const std::map<EInputType, EAlterAction> expected{{EInputType::Interaction, EAlterAction::Block},
                                                      {EInputType::EventSystem, EAlterAction::Unblock}};
    EXPECT_EQ(first->inputAlterationData, expected);
    ASSERT_TRUE(chapter.steps[1]->condition().has_value());
    EXPECT_EQ(chapter.steps[1]->condition()->sceneName, SceneName::MiniMergeScene);
    // Leaving out the input map gives an empty one and is not an error.
    EXPECT_TRUE(chapter.steps[1]->condition()->inputAlterationData.empty());
}

// This kind has no short step type. The first entry uses the full dotted name and is recognised;
// the second uses the bare class name and becomes an unknown step, while the chapter still loads.
TEST(StoryConfigRepository, TowerRenovationStepsAlwaysPlayInTheTowerAndAreNamedOnlyByFullName) {
    auto repository = Load(ConfigWith(R"({"name": "tower", "text": [
        {"type": "Orchardy.Scripts.Story.StepControllers.Data.TowerRenovationStepData", "roomId": "hall",
         "clusterId": "stairs", "condition": {"sceneName": "MergeScreenScene"}},
        {"type": "TowerRenovationStepData"}
    ]})"));

    const StoryChapterData& tower = Chapter(*repository, "tower");
    auto renovation = std::dynamic_pointer_cast<const TowerRenovationStepData>(tower.steps[0]);
    ASSERT_NE(renovation, nullptr);
    EXPECT_EQ(renovation->roomId, "hall");
    EXPECT_EQ(renovation->clusterId, "stairs");
    ASSERT_TRUE(renovation->condition().has_value());
    // The file asks for MergeScreenScene, and the tower scene replaces it.
    EXPECT_EQ(renovation->condition()->sceneName, SceneName::TowerScene);
    EXPECT_NE(std::dynamic_pointer_cast<const UnknownStepData>(tower.steps[1]), nullptr);
}

TEST(StoryConfigRepository, UnknownTypeIsReportedAndKeepsItsSlotSoLaterIdsStayAsWritten) {
    // Created before the load so that the lines logged during it are caught.
    ErrorLines errors;
    auto repository = Load(ConfigWith(R"({"name": "day2", "text": [
        {"type": "BaseStep"},
        {"type": "NoSuchStep", "condition": {"sceneName": "TowerScene"}, "commitChapter": true},
        {"type": "MessengerStep", "scenarioId": "after"}
    ]})"));

    EXPECT_TRUE(repository->isLoaded());
    const StoryChapterData& chapter = Chapter(*repository, "day2");
    ASSERT_EQ(chapter.steps.size(), 3u);
    auto unknown = std::dynamic_pointer_cast<const UnknownStepData>(chapter.steps[1]);
    ASSERT_NE(unknown, nullptr);
    // The name from the file is kept on the placeholder step, so it can still be reported later.
    EXPECT_EQ(unknown->unknownType, "NoSuchStep");
    EXPECT_EQ(unknown->id, "day2_1");
    EXPECT_FALSE(unknown->condition().has_value()) << "a step that completes at once waits for no scene";
    // The condition is dropped but the commit flag is kept, so a chapter commit placed on an
    // unknown step is not lost.
    EXPECT_TRUE(unknown->commitChapter);
    // Had the unknown step been left out, this one would have become "day2_1", and anything that
    // refers to steps by id would point at the wrong one.
    EXPECT_EQ(chapter.steps[2]->id, "day2_2");
    EXPECT_EQ(chapter.steps[2]->index, 2);

    EXPECT_TRUE(errors.Contains("Couldn't find type: NoSuchStep"));
    EXPECT_TRUE(errors.Contains("Unknown step type: NoSuchStep"));
    // Of the three lines, this is the one that tells where in the config to look.
    EXPECT_TRUE(errors.Contains("Chapter 'day2' step 1: unknown step type 'NoSuchStep'"));
}

// Two kinds of null are covered: a null entry in the chapter list, and a named chapter whose text
// is null. Neither stops the chapters after it from loading.
TEST(StoryConfigRepository, NullChapterIsLoggedAndTheOthersLoadWithTheLaterOfTwoNamesKept) {
    ErrorLines errors;
    auto repository = Load(ConfigWith(R"(
        {"name": "intro", "text": [{"type": "BaseStep"}]},
        null,
        {"name": "missing", "text": null},
        {"name": "intro", "text": [{"type": "BaseStep"}, {"type": "BaseStep", "commitChapter": true}]})"));

    EXPECT_TRUE(errors.Contains("Story chapter JSON is null"));
    // A chapter with null text is left out altogether, not stored with zero steps.
    EXPECT_EQ(repository->storyChapters().count("missing"), 0u);
    const StoryChapterData& intro = Chapter(*repository, "intro");
    // The later "intro" replaces the earlier one whole: two steps, not the three that joining them
    // would give.
    ASSERT_EQ(intro.steps.size(), 2u);
    EXPECT_TRUE(intro.steps[1]->commitChapter);
}

// In each case the message must contain every string in `named`, so that whoever edits the config
// can find the spot. The list gets more exact as the damage gets more local: file, then key, then
// chapter, step and field.
TEST(StoryConfigRepository, BrokenFileFailsTheLoadNamingWhereItBroke) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> named;
    };
    // An unknown scene fails the load, whereas an unknown step type is only logged. The last case
    // writes "0" in quotes: text is not accepted where a number is expected.
    const std::vector<Case> cases{
        {"not JSON", "{\"storyChaptersJsons\": [", {"StoryConfig"}},
        {"no chapter list", "{}", {"StoryConfig", "storyChaptersJsons"}},
        {"chapter not an array", ConfigWith(R"({"name": "intro", "text": {"type": "BaseStep"}})"), {"intro"}},
        {"field of the wrong kind",
         ConfigWith(R"({"name": "intro", "text": [{"type": "BaseStep"}, {"type": "MessengerStep", "scenarioId": 5}]})"),
         {"intro", "step 1", "scenarioId"}},
        {"unknown scene", ConfigWith(R"({"name": "day3", "text": [{"type": "BaseStep", "condition": {"sceneName": "Moon"}}]})"),
         {"day3", "step 0", "Moon"}},
        {"replay index not a number",
         ConfigWith(R"({"name": "day4", "text": [{"type": "BaseStep", "replayDependencyStepIndex": "0"}]})"),
         {"day4", "replayDependencyStepIndex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh repository for each case, so chapters from one can't hide a failure in the next.
        StoryConfigRepository repository(TextFiles::With("StoryConfig", c.text), StepTypeRegistry::WithKnownKinds());
        try {
            repository.Load("StoryConfig");
            // Doesn't end the test, so the checks below and the remaining cases still run.
            ADD_FAILURE() << "the load did not fail";
        } catch (const std::runtime_error& e) {
            for (const std::string& part : c.named) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_FALSE(repository.isLoaded());
        // A failed load leaves no partial result: in the wrong-kind case step 0 is valid, and
        // still no chapter is kept.
        EXPECT_TRUE(repository.storyChapters().empty());
    }
}

// A kind can be created by its short step type or by its full name. A name that isn't registered,
// the empty one included, gives null and doesn't throw.
TEST(StepTypeRegistry, ResolvesFullNamesAndStepTypesAndRefusesDuplicates) {
    StepTypeRegistry registry = StepTypeRegistry::WithKnownKinds();
    EXPECT_EQ(typeid(*registry.Create("BaseStep")), typeid(StepData));
    EXPECT_EQ(typeid(*registry.Create(StepData::FULL_NAME)), typeid(StepData));
    EXPECT_EQ(registry.Create("basestep"), nullptr) << "step types match exactly";
    EXPECT_EQ(registry.Create(""), nullptr);

    // Either name alone is enough to clash: here the full name is new but the step type is taken,
    // and in the next line the full name itself is repeated.
    EXPECT_THROW(registry.Register<StepData>("Other.Name", "BaseStep"), std::logic_error);
    EXPECT_THROW(registry.Register<StepData>(StepData::FULL_NAME), std::logic_error);
}

// Guards the config that ships with the game: a step type missing from the registry would be
// logged as an error and fail this test.
TEST(StoryConfigRepository, ShippedChaptersUseOnlyKnownStepTypes) {
    ErrorLines errors;
    StoryConfigRepository repository(TextFiles::Shipped(), StepTypeRegistry::WithKnownKinds());
    repository.Load("StoryConfig");

    EXPECT_TRUE(repository.isLoaded());
    EXPECT_EQ(repository.storyChapters().count("intro"), 1u);
    // The streamed front() is evaluated only when the expectation fails, which means the list has
    // at least one line.
    EXPECT_TRUE(errors.lines().empty()) << errors.lines().front();
}

} // namespace
