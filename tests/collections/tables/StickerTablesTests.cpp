/*
 * Parses sticker tables from inline JSON and from the source tree, then checks the records, the
 * joined configuration and the set page lookup built on them. The first tests load one table at a
 * time and look at its rows or its error text. The join tests gather five repositories in
 * `Tables`, fill every one of them and only then call `Join`, because joining is what logs
 * disagreements between tables. The page loader tests drive `TryGetPage` through a callback or
 * through a configuration whose assets were not loaded. The recent log is shared between tests, so
 * those that count log lines clear it before the step they observe.
 */
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "data/static_data/FolderFileReader.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/LogLines.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Collections;
using Orchardy::Scripts::Rewards::ERewardType;
using Orchardy::Scripts::Rewards::PendingRewardData;
using testing::ElementsAre;
using testing::HasSubstr;

// Copies the keys in the map's own iteration order, without sorting, so an `ElementsAre` on the
// result checks order as well as content.
std::vector<std::string> Keys(const auto& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

// A repeated `fullId` overwrites the record but not its place. `set_2_1` comes first with 3 stars
// and type 2, and its later row changes it to 4 stars, type 3 and `k2`, yet it stays ahead of
// `set_1_1`. The row with no `fullId` leaves no entry, even though its other cells are valid.
TEST(StickerTablesTest, StickersSkipRowsWithoutIdAndKeepFirstAppearanceOrderWhenReplaced) {
    auto repository = testsupport::LoadTable<StickerCollectionStickerConfigRepository>(R"([
        {"fullId":"set_2_1","setId":"set_2","stars":"3","type":"2","localizationKey":"k1"},
        {"setId":"set_1","stars":"1","type":"1"},
        {"fullId":"set_1_1","setId":"set_1","stars":"1","type":"1"},
        {"fullId":"set_2_1","setId":"set_2","stars":"4","type":"3","localizationKey":"k2"}
    ])");
    const auto& stickers = repository->stickers();
    EXPECT_THAT(Keys(stickers), ElementsAre("set_2_1", "set_1_1"));
    EXPECT_EQ(stickers.at("set_2_1").rarity, (StickerRarityKey{4, EStickerType::Holographic}));
    EXPECT_EQ(stickers.at("set_2_1").localisationKey, "k2");
}

// The two reward column groups follow different rules. In `set_1` the second group has an amount
// of 50 and a type, but its empty id drops it, leaving one reward. In `set_2` the second group has
// an id and is kept at index 1, after the record made from the absent first group.
TEST(StickerTablesTest, SetsAlwaysHaveTheFirstRewardAndTheSecondOnlyWithItsId) {
    auto repository = testsupport::LoadTable<StickerCollectionSetsConfigRepository>(R"([
        {"setId":"set_1","type":"1","unlockLevel":"4","rewardId1":"GemCurrency1","rewardAmount1":"25","rewardType1":"4",
         "rewardId2":"","rewardAmount2":"50","rewardType2":"3"},
        {"setId":"set_2","type":"1","rewardId2":"pack_1","rewardAmount2":"2","rewardType2":"13"}
    ])");
    const auto& sets = repository->sets();
    EXPECT_EQ(sets.at("set_1").unlockLevel, 4);
    EXPECT_THAT(sets.at("set_1").rewards, ElementsAre(PendingRewardData("GemCurrency1", 25, ERewardType::GemCurrency)));
    // Empty first reward columns still give a first record, without an id.
    EXPECT_THAT(sets.at("set_2").rewards, ElementsAre(PendingRewardData("", 0, ERewardType::General),
                                                      PendingRewardData("pack_1", 2, ERewardType::StickerPack)));
}

// Only the text after the last underscore counts, so `summer_set_3` gives 3. Ids with no
// underscore, nothing after it or no number there give 2147483647, the largest `int32_t`, in place
// of an error.
TEST(StickerTablesTest, SetIndexIsTheNumberAfterTheLastUnderscore) {
    const std::pair<const char*, int32_t> cases[] = {
        {"set_12", 12}, {"summer_set_3", 3}, {"set", 2147483647}, {"set_x", 2147483647}, {"", 2147483647}, {"set_", 2147483647},
    };
    for (const auto& [id, index] : cases) {
        SCOPED_TRACE(id);
        StickerSetConfig set;
        set.setId = id;
        EXPECT_EQ(set.setIndex(), index);
    }
}

// Rows with the same `packId` gather under one key, each row adding one card. The two `pack_1`
// rows stay in file order although their card numbers run 2, then 1, and the `pack_2` row between
// them does not split the group. A `packId` of one space counts as no id, so the last row adds no
// pack.
TEST(StickerTablesTest, PackChancesKeepFileOrderAndTheEightRaritiesInRollOrder) {
    auto repository = testsupport::LoadTable<StickerPackChancesConfigRepository>(R"([
        {"packId":"pack_1","cardNumber":"2","s1Chance":"10","s5GoldenChance":"7"},
        {"packId":"pack_2","cardNumber":"1"},
        {"packId":"pack_1","cardNumber":"1","s3GoldenChance":"4"},
        {"packId":" ","cardNumber":"9"}
    ])");
    const auto& packs = repository->packsChancesConfig();
    EXPECT_THAT(Keys(packs), ElementsAre("pack_1", "pack_2"));
    const auto& cards = packs.at("pack_1");
    // Stops the test here on a wrong count, since the checks below index both cards directly.
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].cardNumber, 2);
    std::vector<StickerRarityKey> order;
    // Collects the rarities without their weights. The order matters because the weights are read
    // by position: indexes 0 to 4 are Basic with 1 to 5 stars, and 5 to 7 are Golden with 3 to 5
    // stars.
    for (const auto& [key, weight] : cards[0].chances) order.push_back(key);
    using T = EStickerType;
    EXPECT_THAT(order, ElementsAre(StickerRarityKey{1, T::Basic}, StickerRarityKey{2, T::Basic}, StickerRarityKey{3, T::Basic},
                                   StickerRarityKey{4, T::Basic}, StickerRarityKey{5, T::Basic}, StickerRarityKey{3, T::Golden},
                                   StickerRarityKey{4, T::Golden}, StickerRarityKey{5, T::Golden}));
    EXPECT_EQ(cards[0].chances.front().second, 10);
    EXPECT_EQ(cards[0].chances.back().second, 7);
    // Index 5 is the first Golden entry, so it holds the 4 given as `s3GoldenChance` in the second
    // `pack_1` row.
    EXPECT_EQ(cards[1].chances[5].second, 4);
}

// Row numbers in the messages start at 1: the bad type on the second object is reported as row 2.
// The object before it has no `type` at all and is not the one reported, so an absent cell differs
// from a bad one. Number cells must match as a whole, which is why `4.5` is refused and not cut to
// 4.
TEST(StickerTablesTest, BadCellsFailNamingRowAndColumn) {
    struct Case {
        const char* name;
        // Holds the text by value because each load runs while the array is being built, before
        // the loop compares anything.
        std::string error;
        const char* message;
    };
    const Case cases[] = {
        {"sticker type out of range",
         testsupport::TableLoadError<StickerCollectionStickerConfigRepository>(R"([{"fullId":"a"},{"fullId":"b","type":"7"}])"),
         "row 2: column 'type': '7' is not a sticker type"},
        {"stars not a number", testsupport::TableLoadError<StickerCollectionStickerConfigRepository>(R"([{"fullId":"a","stars":"two"}])"),
         "row 1: column 'stars': 'two' is not a whole number"},
        {"set reward kind 1", testsupport::TableLoadError<StickerCollectionSetsConfigRepository>(
                                   R"([{"setId":"s_1","rewardId1":"x","rewardAmount1":"1","rewardType1":"1"}])"),
         "row 1: column 'rewardType1': '1' is not a reward kind"},
        {"negative set reward", testsupport::TableLoadError<StickerCollectionSetsConfigRepository>(
                                     R"([{"setId":"s_1","rewardId1":"x","rewardAmount1":"-5","rewardType1":"4"}])"),
         "row 1: column 'rewardAmount1': '-5' is not a reward amount of 0 or more"},
        {"set type out of range", testsupport::TableLoadError<StickerCollectionSetsConfigRepository>(R"([{"setId":"s_1","type":"2"}])"),
         "column 'type': '2' is not a set type"},
        {"pack cards not a number", testsupport::TableLoadError<StickerPackConfigRepository>(R"([{"packId":"p","cardsTotal":"4.5"}])"),
         "row 1: column 'cardsTotal': '4.5' is not a whole number"},
        {"negative weight", testsupport::TableLoadError<StickerPackChancesConfigRepository>(R"([{"packId":"p","s2Chance":"-1"}])"),
         "row 1: column 's2Chance': '-1' is not a weight of 0 or more"},
        {"asset pack not an object",
         testsupport::TableLoadError<StickerCollectionAssetsConfigRepository>(R"({"packs":{"pack_1":"icon"}})"),
         "StickerCollectionAssetsConfig 'table': packs 'pack_1': not an object"},
        {"asset icon not a text",
         testsupport::TableLoadError<StickerCollectionAssetsConfigRepository>(R"({"sets":{"set_1":{"setPage":3}}})"),
         "sets 'set_1': 'setPage' is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Matches a part of the text, so a case may leave out what precedes it, as the set type
        // case does with its row number.
        EXPECT_THAT(c.error, HasSubstr(c.message));
    }
}

// Owns the five repositories for one join, so a test can replace or load any of them before `Join`
// reads them.
struct Tables {
    std::unique_ptr<StickerCollectionStickerConfigRepository> stickers;
    std::unique_ptr<StickerCollectionSetsConfigRepository> sets;
    std::unique_ptr<StickerCollectionAssetsConfigRepository> assets;
    std::unique_ptr<StickerPackConfigRepository> packs;
    std::unique_ptr<StickerPackChancesConfigRepository> chances;

    // The braces call the constructor of the joined configuration, so the order here has to follow
    // its parameters: stickers, sets, assets, packs, chances.
    StickerCollectionConfigRepository Join() const { return {*stickers, *sets, *assets, *packs, *chances}; }
};

// `big` declares 5 cards but has 4 chance rows: it is logged and still kept, with `cardsTotal`
// left at 5. `lost` declares 2 and has none, so it is logged and dropped. `small` declares 1 and
// has 1, so nothing is logged for it.
TEST(StickerCollectionConfigRepositoryTest, JoinsPacksWithTheirCardsAndReportsADeclaredCountThatDisagrees) {
    // Has to come before `Join`, or lines left by earlier tests could upset the exact counts
    // below.
    platform::Log::ClearRecent();
    Tables tables{
        testsupport::LoadTable<StickerCollectionStickerConfigRepository>(R"([{"fullId":"s_1_1","setId":"s_1"}])"),
        testsupport::LoadTable<StickerCollectionSetsConfigRepository>(R"([{"setId":"s_1"}])"),
        testsupport::LoadTable<StickerCollectionAssetsConfigRepository>(R"({"packs":{"big":{"rewardIcon":"I/big"}}})"),
        testsupport::LoadTable<StickerPackConfigRepository>(
            R"([{"packId":"big","cardsTotal":"5"},{"packId":"small","cardsTotal":"1"},{"packId":"lost","cardsTotal":"2"}])"),
        testsupport::LoadTable<StickerPackChancesConfigRepository>(
            R"([{"packId":"big"},{"packId":"small"},{"packId":"big"},{"packId":"big"},{"packId":"big"}])"),
    };
    const StickerCollectionConfigRepository config = tables.Join();
    EXPECT_THAT(Keys(config.packsConfig()), ElementsAre("big", "small")) << "a pack without cards is left out";
    EXPECT_EQ(config.packsConfig().at("big").chancesPerCard.size(), 4u);
    EXPECT_EQ(config.packsConfig().at("big").cardsTotal, 5);
    EXPECT_EQ(config.packsConfig().at("small").chancesPerCard.size(), 1u);
    EXPECT_EQ(testsupport::LogLinesWith("Config validation error. Pack big expect 5 cards, but has 4 card chances"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("Config validation error. Pack lost expect 2 cards, but has 0 card chances"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("Pack small"), 0);
    EXPECT_EQ(config.assetsConfig()->packs.at("big").rewardIcon, "I/big");
    EXPECT_TRUE(config.stickersConfig().contains("s_1_1"));
    EXPECT_TRUE(config.setsConfigs().contains("s_1"));
}

// Reads from `assets/config`, a different folder from the one `Shipped` uses, which is why the
// assets repository gets its own provider.
class ShippedConfigAssets final : public Orchardy::Scripts::Data::IFileProvider {
public:
    std::string GetFile(const std::string& address) const override {
        return Orchardy::Scripts::Data::FolderFileReader::Read(testsupport::SourceDir() / "assets" / "config", address);
    }
};

// Builds a repository over `Orchardy/Resources` and loads it before handing it over. The
// repository owns its file provider, and the caller owns the repository.
template <class Repository>
std::unique_ptr<Repository> Shipped(const std::string& file) {
    auto repository = std::make_unique<Repository>(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(
        testsupport::SourceDir() / "Orchardy" / "Resources"));
    repository->Load(file);
    return repository;
}

TEST(StickerCollectionConfigRepositoryTest, ShippedTablesAndAssetJoinWithoutValidationErrors) {
    platform::Log::ClearRecent();
    Tables tables{Shipped<StickerCollectionStickerConfigRepository>("stickerCollectionStickers"),
                  Shipped<StickerCollectionSetsConfigRepository>("stickerCollectionSets"),
                  std::make_unique<StickerCollectionAssetsConfigRepository>(std::make_unique<ShippedConfigAssets>()),
                  Shipped<StickerPackConfigRepository>("stickerCollectionPacks"),
                  Shipped<StickerPackChancesConfigRepository>("stickerCollectionPackChances")};
    // The assets repository was only constructed above, so it is loaded here, before `Join` reads
    // it.
    tables.assets->Load("StickerCollectionAssetsConfig");
    const StickerCollectionConfigRepository config = tables.Join();
    EXPECT_EQ(testsupport::LogLinesWith("Config validation error"), 0);
    // With no packs the loop below would pass without checking anything.
    ASSERT_FALSE(config.packsConfig().empty());
    for (const auto& [packId, pack] : config.packsConfig())
        EXPECT_TRUE(config.assetsConfig()->packs.contains(packId)) << "pack without reward icon: " << packId;
    for (const auto& [setId, set] : config.setsConfigs()) {
        EXPECT_TRUE(config.assetsConfig()->sets.contains(setId)) << setId;
        // Fails for a shipped set id without a number after its last underscore, since such an id
        // yields exactly this limit.
        EXPECT_LT(set.setIndex(), 2147483647) << setId;
    }
    for (const auto& [stickerId, sticker] : config.stickersConfig())
        EXPECT_TRUE(config.setsConfigs().contains(sticker.setId)) << stickerId;
}

} // namespace

namespace {

using Orchardy::Scripts::Collections::StickerSetAssetConfig;
using Orchardy::Scripts::Collections::StickerSetPageLoader;

// Follows one loader through a page not there yet, a cached page, sets without a reference, a
// callback that throws and a page destroyed after caching. `set_2` has an empty reference and
// `set_9` is unknown; both fail with the same log line and without reaching the callback.
TEST(StickerSetPageLoaderTest, LoadsAPageOnceItIsThereKeepsItWhileItLivesAndNeverThrows) {
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Album");
    platform::scene::Node* page = scene.CreateNode("set_1 page");
    bool onDevice = false;
    int loads = 0;
    // The callback captures `page`, `onDevice` and `loads` by reference. They are declared before
    // the loader and so outlive it.
    StickerSetPageLoader loader(
        {{"set_1", StickerSetAssetConfig{"", "", "Stickers/set_1/page"}}, {"set_2", StickerSetAssetConfig{}},
         {"set_3", StickerSetAssetConfig{"", "", "Stickers/set_3/page"}}},
        [&](const std::string& setId, const std::string& pageRef) -> platform::scene::Node* {
            // Counted before the throw, so the failed attempt for `set_3` is included in the
            // total.
            ++loads;
            if (setId == "set_3") throw std::runtime_error("broken template");
            EXPECT_EQ(pageRef, "Stickers/set_1/page");
            return onDevice ? page : nullptr;
        });
    platform::Log::ClearRecent();
    platform::scene::Node* found = nullptr;
    EXPECT_FALSE(loader.TryGetPage("set_1", found)) << "not downloaded yet";
    onDevice = true;
    ASSERT_TRUE(loader.TryGetPage("set_1", found)) << "a later call tries again";
    EXPECT_EQ(found, page);
    EXPECT_TRUE(loader.TryGetPage("set_1", found));
    // The first call got null and the second got the page, making 2. The third did not reach the
    // callback, so a null result is not remembered but a page is.
    EXPECT_EQ(loads, 2) << "served from the cache";
    EXPECT_FALSE(loader.TryGetPage("set_2", found));
    EXPECT_FALSE(loader.TryGetPage("set_9", found));
    EXPECT_EQ(testsupport::LogLinesWith("[Stickers] no page reference for set set_2"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[Stickers] no page reference for set set_9"), 1);
    EXPECT_FALSE(loader.TryGetPage("set_3", found));
    EXPECT_EQ(testsupport::LogLinesWith("[Stickers] set page failed to load: set_3 (broken template)"), 1);
    // `found` pointed at the page after the `set_1` lookups, so a failed lookup clears the
    // caller's pointer instead of leaving the old one.
    EXPECT_EQ(found, nullptr);

    platform::scene::Object::DestroyImmediate(page);
    // Makes the callback return null, so it cannot hand out the node just destroyed.
    onDevice = false;
    EXPECT_FALSE(loader.TryGetPage("set_1", found)) << "a page gone with its scene is loaded again";
    // Three attempts for `set_1` and one for `set_3`. The last one shows that the destroyed page
    // was not served from the cache.
    EXPECT_EQ(loads, 4);
}

TEST(StickerSetPageLoaderTest, WithoutTheAssetEveryLookupFailsWithoutAReference) {
    platform::Log::ClearRecent();
    // The assets repository is constructed but never loaded, so `set_1` exists in the sets table
    // without a page reference. The repositories passed here are temporaries that end with this
    // declaration, so the lookup below runs after they are gone.
    const auto config = StickerCollectionConfigRepository(
        *testsupport::LoadTable<StickerCollectionStickerConfigRepository>("[]"),
        *testsupport::LoadTable<StickerCollectionSetsConfigRepository>(R"([{"setId":"set_1"}])"),
        StickerCollectionAssetsConfigRepository(std::make_unique<ShippedConfigAssets>()),
        *testsupport::LoadTable<StickerPackConfigRepository>("[]"), *testsupport::LoadTable<StickerPackChancesConfigRepository>("[]"));
    platform::scene::Node* page = nullptr;
    EXPECT_FALSE(config.setPages().TryGetPage("set_1", page));
    EXPECT_EQ(testsupport::LogLinesWith("[Stickers] no page reference for set set_1"), 1);
}

} // namespace
