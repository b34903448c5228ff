/*
 * Loads small inline JSON tables through the table fixture, which gives back either a loaded
 * repository or the text of its load error, and checks the resulting reward-to-tooltip map. The
 * last test replaces the inline text with a file provider over the source tree's config folder, so
 * it depends on the shipped asset as well as on the parser.
 */
#include "data/static_data/FolderFileReader.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"
#include "ui/tooltips/TooltipConfigRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Core;
using testing::HasSubstr;

TEST(TooltipConfigRepositoryTest, MapsRewardIdsToTemplatesWithTheLaterEntryWinning) {
    auto repository = testsupport::LoadTable<TooltipConfigRepository>(R"({"tooltips":[
        {"rewardId":"CoinCraze","tooltip":"T/first"},
        {"rewardId":"pack_1","tooltip":"T/pack"},
        {"rewardId":"CoinCraze","tooltip":"T/second"}
    ]})");
    // Comparing the whole map also shows that the duplicate id leaves a single entry: three rows
    // go in, two come out, and T/second has replaced T/first.
    EXPECT_EQ(repository->tooltips(),
              (std::map<std::string, TooltipAssetRef>{{"CoinCraze", {"T/second"}}, {"pack_1", {"T/pack"}}}));
}

TEST(TooltipConfigRepositoryTest, AnAssetWithoutTooltipsHasNone) {
    EXPECT_TRUE(testsupport::LoadTable<TooltipConfigRepository>("{}")->tooltips().empty());
}

TEST(TooltipConfigRepositoryTest, BrokenEntriesFailNamingTheAssetAndTheEntry) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // The empty id sits behind a valid entry, so its message has to carry the real position,
    // tooltips[1], and not just the first index.
    const Case cases[] = {
        {"not JSON", "[", "TooltipListConfig 'table': [json.exception.parse_error"},
        {"list as object", R"({"tooltips":{"CoinCraze":"T/a"}})", "'tooltips' is not a list"},
        {"empty reward id", R"({"tooltips":[{"rewardId":"a","tooltip":"T"},{"rewardId":"","tooltip":"T"}]})",
         "TooltipListConfig 'table': tooltips[1]: 'rewardId' is not a reward id"},
        {"no template", R"({"tooltips":[{"rewardId":"a"}]})", "tooltips[0]: 'tooltip' is not a template address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(testsupport::TableLoadError<TooltipConfigRepository>(c.text), HasSubstr(c.message));
    }
}

class ShippedConfigAssets final : public Orchardy::Scripts::Data::IFileProvider {
public:
    std::string GetFile(const std::string& address) const override {
        return Orchardy::Scripts::Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
    }
};

TEST(TooltipConfigRepositoryTest, ShippedAssetGivesTheTimedCoinRewardATooltip) {
    TooltipConfigRepository repository(std::make_unique<ShippedConfigAssets>());
    repository.Load("TooltipListConfig");
    EXPECT_TRUE(repository.tooltips().contains("CoinCraze"));
    // A lower bound lets the asset gain tooltips without touching this test.
    EXPECT_GE(repository.tooltips().size(), 3u);
}

} // namespace
