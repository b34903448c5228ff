/*
 * Feeds small JSON texts to the characters table and checks which entries it keeps, which it drops
 * with a log line and which make the whole load fail. Character() builds one entry and
 * ListConfig() wraps entries and a fallback into a full asset, which LoadTable or TableLoadError
 * then reads. Further tests cover the random draw of regular clients, and the last one loads the
 * shipped asset. Log lines are counted, so the shared log has to be emptied before a load whose
 * lines matter.
 */
#include "ShippedFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts::Progress;
using testing::HasSubstr;

// The extra text lands inside the object after the last field, so it must begin with a comma.
// Nothing is escaped: a quote in an id would break the JSON.
std::string Character(const std::string& id, const std::string& nameKey, bool regular, const std::string& extra = "") {
    return R"({"id":")" + id + R"(","localizationNameKey":")" + nameKey + R"(","isRegularClient":)" +
           (regular ? "true" : "false") + extra + "}";
}

// Holds just what a fallback needs. Leaving out the id, the name key or the animator reference
// gets it rejected, as the fallback cases show.
const std::string kFallback = R"({"id":"villager","localizationNameKey":"n","avatarAnimatorReference":"Avatars/v"})";

// Takes the entries already joined by commas, without the brackets. The fallback is raw JSON, so
// passing "null" writes a JSON null and not a string.
std::string ListConfig(const std::string& characters, const std::string& fallback = kFallback) {
    return R"({"charactersConfig":[)" + characters + R"(],"fallbackCharacterConfig":)" + fallback + "}";
}

class CharactersConfigRepositoryTest : public testing::Test {
protected:
    // The recent log is shared by the whole process; lines left by an earlier test would spoil the
    // exact counts.
    void SetUp() override { platform::Log::ClearRecent(); }
};

// Four entries go in and one stays: the second "wren" replaces the first, and the entries without
// an id or a name key are dropped. The load itself still succeeds.
TEST_F(CharactersConfigRepositoryTest, KeepsValidConfigsByIdWithTheLaterOfTwoWinning) {
    // The two wrens differ in name key and in the regular flag, so the checks below can tell a
    // full replacement from a merge of those fields.
    auto repository = testsupport::LoadTable<CharactersConfigRepository>(ListConfig(
        Character("wren", "first", false, R"(,"towerAvatarAnimatorReference":"Avatars/wren_tower","choreAvatarSprite":"S/w")") +
        "," + Character("wren", "second", true) + "," + Character("", "nameless", true) + "," + Character("moss", "", true)));
    const auto& characters = repository->charactersConfig();
    ASSERT_EQ(characters.size(), 1u);
    EXPECT_EQ(characters.at("wren").localizationNameKey, "second");
    EXPECT_TRUE(characters.at("wren").isRegularClient);
    EXPECT_EQ(testsupport::LogLinesWith("CharactersConfigRepository validation failed. Config has empty ID field"), 1);
    EXPECT_EQ(testsupport::LogLinesWith(
                  "CharactersConfigRepository validation failed. Config with id: moss has empty localizationNameKey"),
              1);
    // Has to hold before the dereference on the next line.
    ASSERT_TRUE(repository->fallbackCharacterConfig());
    EXPECT_EQ(repository->fallbackCharacterConfig()->id, "villager");
    // The fallback is kept apart from the list, so looking up its id among the characters finds
    // nothing.
    EXPECT_FALSE(characters.contains("villager"));
}

TEST_F(CharactersConfigRepositoryTest, AFallbackThatFailsAnyCheckIsNotUsed) {
    struct Case {
        const char* name;
        std::string fallback;
        const char* message;
    };
    const Case cases[] = {
        {"absent", "null", "CharactersConfigRepository validation failed. Fallback config is null"},
        {"no id", R"({"localizationNameKey":"n","avatarAnimatorReference":"A"})", "Config has empty ID field"},
        {"no name key", R"({"id":"v","avatarAnimatorReference":"A"})", "Config with id: v has empty localizationNameKey"},
        {"no order avatar", R"({"id":"v","localizationNameKey":"n"})",
         "CharactersConfigRepository validation failed. Fallback config has null avatarAnimatorReference"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case; clearing here makes each count belong to
        // its own load.
        platform::Log::ClearRecent();
        auto repository = testsupport::LoadTable<CharactersConfigRepository>(ListConfig(Character("a", "n", true), c.fallback));
        EXPECT_FALSE(repository->fallbackCharacterConfig());
        // Some messages are only the tail of the logged line, so the match is on a part of it.
        EXPECT_EQ(testsupport::LogLinesWith(c.message), 1);
        // Losing the fallback does not cost the list: the valid character "a" is still loaded.
        EXPECT_EQ(repository->charactersConfig().size(), 1u);
    }
}

// Wrong structure is treated more harshly than missing content: an empty field drops one entry,
// but a value of the wrong JSON kind fails the whole load.
TEST_F(CharactersConfigRepositoryTest, UnreadableAssetsFailNamingTheAssetAndTheEntry) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // Entries are numbered from zero: the bad flag is on "b", the second entry, so the message
    // says charactersConfig[1]. "b" has no name key either, but the flag is what gets reported.
    const Case cases[] = {
        {"not JSON", "{", "CharactersListConfig 'table': not valid JSON"},
        {"not an object", "[]", "CharactersListConfig 'table': not a JSON object"},
        {"list of the wrong kind", R"({"charactersConfig":{}})", "'charactersConfig' is not a list"},
        {"flag of the wrong kind", ListConfig(Character("a", "n", true) + R"(,{"id":"b","isRegularClient":"yes"})"),
         "charactersConfig[1]: 'isRegularClient' is not true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<CharactersConfigRepository>(c.text), HasSubstr(c.message));
    }
}

// Three regular clients and one who is not. "story" must never be drawn, not even when every
// regular client is excepted.
TEST_F(CharactersConfigRepositoryTest, RandomClientsSkipTheExceptedUnlessNoneIsLeft) {
    auto repository = testsupport::LoadTable<CharactersConfigRepository>(ListConfig(
        Character("a", "n", true) + "," + Character("b", "n", true) + "," + Character("c", "n", true) + "," +
        Character("story", "n", false)));
    // A fixed seed makes the draws the same on every run.
    platform::Random random(7);
    std::set<std::string> drawnWithAllExcepted;
    // With three candidates drawn evenly, 64 rounds miss one of them with a chance of roughly one
    // in a hundred billion, so the sets below can be compared exactly.
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(repository->GetRandomCharacter({"a", "b"}, random)->id, "c");
        // With all three excepted nobody would be left, so the exceptions are dropped and all
        // three can come up again.
        drawnWithAllExcepted.insert(repository->GetRandomCharacter({"a", "b", "c"}, random)->id);
    }
    EXPECT_EQ(drawnWithAllExcepted, (std::set<std::string>{"a", "b", "c"}));
    // Ids compare exactly: "A" excepts nothing.
    std::set<std::string> drawn;
    for (int i = 0; i < 64; ++i) drawn.insert(repository->GetRandomCharacter({"A"}, random)->id);
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}));
}

TEST_F(CharactersConfigRepositoryTest, NoRegularClientDrawsNothing) {
    auto repository = testsupport::LoadTable<CharactersConfigRepository>(ListConfig(Character("story", "n", false)));
    platform::Random random(1);
    EXPECT_FALSE(repository->GetRandomCharacter({}, random));
}

TEST_F(CharactersConfigRepositoryTest, ShippedAssetLoadsEveryCharacterAndTheFallbackWithoutErrors) {
    auto repository = LoadShippedAsset<CharactersConfigRepository>("CharactersListConfig");
    // This text is common to the messages for dropped entries and for a rejected fallback, so one
    // count covers both.
    EXPECT_EQ(testsupport::LogLinesWith("validation failed"), 0);
    EXPECT_TRUE(repository->fallbackCharacterConfig());
    // The story's speakers must be known characters.
    EXPECT_TRUE(repository->charactersConfig().contains("wren"));
    EXPECT_TRUE(repository->charactersConfig().contains("bramble"));
    platform::Random random(3);
    // Holds only if the shipped list has at least one regular client.
    EXPECT_TRUE(repository->GetRandomCharacter({}, random));
}

} // namespace
