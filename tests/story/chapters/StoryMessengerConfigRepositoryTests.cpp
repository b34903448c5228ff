/*
 * Feeds messenger config text through StoryMessengerConfigRepository and checks the scenario
 * records and picture map that come out, and how a bad text is refused. The first two tests give
 * the text in memory through TextFiles::With, so they need no asset on disk; the last reads the
 * shipped config through TextFiles::Shipped. A repository owns its text source and is filled by
 * one Load call, which either leaves both maps readable or throws with a message that names the
 * bad place.
 */
#include "TextFiles.h"

#include "story/messenger/StoryMessengerConfigRepository.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Story::Messenger;

namespace {

// The repository takes ownership of the text source, so the pointer returned is the one thing a
// test must keep. A text that can't be read throws out of here and fails the calling test.
std::unique_ptr<StoryMessengerConfigRepository> Load(const std::string& text) {
    auto repository = std::make_unique<StoryMessengerConfigRepository>(TextFiles::With("StoryMessengerConfig", text));
    repository->Load("StoryMessengerConfig");
    return repository;
}

TEST(StoryMessengerConfigRepository, ReadsScenarioRecordsAndPictures) {
    // Key case is mixed on purpose of the check: "ID", "CONTENTID" and the capital S of
    // "StoryMessengerScenarios" must reach the same fields as the usual spelling. The side of a
    // message is given once by name and once as a number, where 1 has to come out as RightPhrase.
    auto repository = Load(R"({
        "StoryMessengerScenarios": [
            {"id": "meet", "locationId": "hall",
             "participants": [{"ID": "wren", "animation": "wave", "dontAwaitAnimation": true}],
             "messages": [
                {"type": "LeftPhrase", "characterName": "wren", "emotionId": "happy", "phrase": "Hi!", "isAloud": true},
                {"type": 1, "CONTENTID": "story-img-opening"}],
             "postLocationId": "garden", "postParticipants": [{"id": "bramble", "animation": "bow"}]},
            {"id": "later", "locationId": "hall"},
            {"id": "later", "locationId": "garden"}
        ],
        "messengerContent": {"story-img-opening": {"assetRef": "StoryImages/opening"}}
    })");

    // Three records go in and two come out, because "later" appears twice and the map keeps one
    // entry for an id.
    ASSERT_EQ(repository->scenarioConfigs().size(), 2u);
    EXPECT_EQ(repository->scenarioConfigs().at("later").locationId, "garden") << "a later scenario replaces one of its id";
    const StoryMessengerScenario& scenario = repository->scenarioConfigs().at("meet");
    EXPECT_EQ(scenario.locationId, "hall");
    ASSERT_EQ(scenario.participants.size(), 1u);
    EXPECT_EQ(scenario.participants[0].id, "wren");
    EXPECT_EQ(scenario.participants[0].animation, "wave");
    EXPECT_TRUE(scenario.participants[0].dontAwaitAnimation);
    ASSERT_EQ(scenario.messages.size(), 2u);
    EXPECT_EQ(scenario.messages[0].type, EStoryMessangerType::LeftPhrase);
    EXPECT_EQ(scenario.messages[0].characterName, "wren");
    EXPECT_EQ(scenario.messages[0].emotionId, "happy");
    EXPECT_EQ(scenario.messages[0].phrase, "Hi!");
    EXPECT_TRUE(scenario.messages[0].isAloud);
    // Fields the text leaves out must stay empty or false; the second message and the "bramble"
    // participant below check the same for their flags.
    EXPECT_TRUE(scenario.messages[0].contentId.empty());
    EXPECT_EQ(scenario.messages[1].type, EStoryMessangerType::RightPhrase);
    EXPECT_EQ(scenario.messages[1].contentId, "story-img-opening");
    EXPECT_FALSE(scenario.messages[1].isAloud);
    EXPECT_EQ(scenario.postLocationId, "garden");
    ASSERT_EQ(scenario.postParticipants.size(), 1u);
    EXPECT_FALSE(scenario.postParticipants[0].dontAwaitAnimation);

    EXPECT_EQ(repository->imageSprites().at("story-img-opening"), "StoryImages/opening");
}

TEST(StoryMessengerConfigRepository, UnreadableScenarioFailsTheLoadNamingIt) {
    struct Case {
        const char* what;
        std::string text;
        // A part of the error text that must be present. Positions count from zero, so "scenario
        // 1: messages[0]" points at the first message of the second scenario, "b".
        std::string named;
    };
    const std::vector<Case> cases{
        {"not JSON", "{", "StoryMessengerConfig"},
        {"unknown side", R"({"storyMessengerScenarios": [{"id": "a"}, {"id": "b", "messages": [{"type": "Up"}]}]})",
         "scenario 1: messages[0]: type"},
        {"flag of the wrong kind", R"({"storyMessengerScenarios": [{"id": "a", "participants": [{"dontAwaitAnimation": "yes"}]}]})",
         "participants[0]: field 'dontAwaitAnimation'"},
        {"picture without entry", R"({"messengerContent": {"pic": "StoryImages/pic"}})", "picture 'pic'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoryMessengerConfigRepository repository(TextFiles::With("StoryMessengerConfig", c.text));
        try {
            repository.Load("StoryMessengerConfig");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "the load did not fail";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_FALSE(repository.isLoaded());
    }
}

TEST(StoryMessengerConfigRepository, ShippedConfigHoldsTheScenariosTheChaptersPlay) {
    StoryMessengerConfigRepository repository(TextFiles::Shipped());
    repository.Load("StoryMessengerConfig");

    ASSERT_EQ(repository.scenarioConfigs().count("intro_arrival"), 1u);
    for (const auto& message : repository.scenarioConfigs().at("intro_arrival").messages) {
        // A message without a picture has nothing to look up in the sprite map.
        if (message.contentId.empty()) continue;
        EXPECT_EQ(repository.imageSprites().count(message.contentId), 1u) << message.contentId;
    }
}

} // namespace
