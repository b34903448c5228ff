/*
 * Loads avatar tables through PlayerProfileConfigRepository and checks the parsed list, the load
 * errors and the real asset. The first two tests feed inline JSON to the testsupport helpers, one
 * giving back a loaded repository and the other the error text. The last test reads the asset
 * through the content address, so it fails when the data is edited wrongly even if the parser
 * still works.
 */
#include "ShippedFiles.h"
#include "progress/tables/PlayerProfileConfigRepository.h"
#include "support/TableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Progress;
using testing::HasSubstr;

TEST(PlayerProfileConfigRepositoryTest, ReadsAvatarsInSlotOrderAndAnAvatarWithoutLockFlagStartsLocked) {
    auto repository = testsupport::LoadTable<PlayerProfileConfigRepository>(R"({"avatars":[
        {"id":"Willow","sprite":"S/willow","isDefault":true,"isLocked":false,"description":"Keeper"},
        {"id":"Acorn"}
    ]})");
    const auto& avatars = repository->playerProfileConfig().avatars;
    ASSERT_EQ(avatars.size(), 2u);
    EXPECT_EQ(avatars[0].id, "Willow");
    EXPECT_EQ(avatars[0].sprite, "S/willow");
    EXPECT_TRUE(avatars[0].isDefault);
    EXPECT_FALSE(avatars[0].isLocked);
    EXPECT_EQ(avatars[0].description, "Keeper");
    EXPECT_EQ(avatars[1].id, "Acorn");
    // Acorn names neither flag and the two defaults differ: isDefault falls back to false,
    // isLocked to true.
    EXPECT_FALSE(avatars[1].isDefault);
    EXPECT_TRUE(avatars[1].isLocked);
}

TEST(PlayerProfileConfigRepositoryTest, BrokenAvatarsFailNamingTheAssetAndTheSlot) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no id", R"({"avatars":[{"id":"a"},{"sprite":"S/b"}]})", "PlayerProfileConfig 'table': avatars[1]: 'id' is empty"},
        {"null slot", R"({"avatars":[null]})", "avatars[0]: not an avatar object"},
        {"default as text", R"({"avatars":[{"id":"a","isDefault":"true"}]})", "avatars[0]: 'isDefault' is not true or false"},
        {"avatars not a list", R"({"avatars":"Willow"})", "'avatars' is not a list"},
    };
    // In the first case slot 0 is valid, so the expected avatars[1] shows that slots count from
    // zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<PlayerProfileConfigRepository>(c.text), HasSubstr(c.message));
    }
}

TEST(PlayerProfileConfigRepositoryTest, ShippedAssetMarksWillowAsTheOnlyDefault) {
    auto repository = LoadShippedAsset<PlayerProfileConfigRepository>("PlayerProfileConfig");
    // Counting catches what comparing ids cannot: no default at all leaves 0, and Willow marked
    // twice gives 2.
    int defaults = 0;
    for (const ProfileAvatarConfig& avatar : repository->playerProfileConfig().avatars) {
        EXPECT_FALSE(avatar.sprite.empty()) << avatar.id;
        if (avatar.isDefault) {
            ++defaults;
            EXPECT_EQ(avatar.id, "Willow");
        }
    }
    EXPECT_EQ(defaults, 1);
}

} // namespace
