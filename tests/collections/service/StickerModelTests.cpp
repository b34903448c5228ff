/*
 * Tests the sticker model without the service: save data and its validator, the state helper, red
 * dots, the pack generator and duplicate protection. Tables written as JSON text are joined into a
 * configuration, the validator fills a save from it, and a test then edits that save through
 * Album. The helper and the duplicate protection work on this same save, so an edit made past them
 * shows in what they report, in part only after a recalculation. Random draws use fixed seeds, and
 * rules that must hold for any draw are repeated over many seeds.
 */
#include "StickerWorld.h"

#include "collections/model/StarsShopConfig.h"
#include "collections/model/StickerPackGenerator.h"
#include "collections/model/StickerRedDotsHelper.h"

#include "support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace stickertest;
using testing::ElementsAre;

// A record as the validator makes it, with counts and set states as given.
struct Album {
    // The members are destroyed in reverse order, so the helper goes first and the configuration
    // and save it was given outlive it.
    std::unique_ptr<StickerCollectionConfigRepository> config;
    StickerCollectionSaveData save;
    std::unique_ptr<StickerCollectionStateHelper> helper;

    // The validator has to run first: save.sets is absent until then, and Open and Count walk
    // through it.
    explicit Album(const StickerTables& tables = SmallTables()) : config(tables.Join()) {
        StickerCollectionSaveDataValidator::ValidateSaveData(*config, save);
    }
    // Changes the saved state directly, with no level check and no signal. An unknown set id
    // changes nothing.
    Album& Open(const std::string& setId, EStickerSetState state = EStickerSetState::ReadyToUnlock) {
        for (auto& set : *save.sets)
            if (set->id == setId) set->stickerSetState = state;
        return *this;
    }
    // Writes the saved count past the helper. Once the helper exists, CalculateDuplicatedStars
    // must run before its star balance is read again.
    Album& Count(const std::string& stickerId, int count) {
        for (auto& set : *save.sets)
            for (auto& sticker : set->stickers)
                if (sticker->id == stickerId) sticker->count = count;
        return *this;
    }
    // Built on first use, so what a test puts into the save beforehand is there when the helper
    // reads it. Later calls return the same helper.
    StickerCollectionStateHelper& Helper() {
        if (!helper) helper = std::make_unique<StickerCollectionStateHelper>(*config, save);
        return *helper;
    }
    int CountOf(const std::string& id) { return Helper().stickersState().at(id)->saveData->count; }
};

// One set "s_1" and one pack "p", with a card for each chance row given, so two rows make a pack
// of two. Stickers are "id:stars:type" entries, and the rows must be made for "p" to belong to the
// pack.
StickerTables OneSet(const std::vector<std::string>& stickers, const std::vector<std::string>& chanceRows) {
    StickerTables t;
    t.stickers = "[" + StickerRows("s_1", stickers) + "]";
    t.sets = R"([{"setId":"s_1","type":"1","unlockLevel":"1","rewardId1":"GemCurrency1","rewardAmount1":"5","rewardType1":"4"}])";
    std::string rows;
    for (const auto& row : chanceRows) rows += (rows.empty() ? "" : ",") + row;
    t.packs = R"([{"packId":"p","cardsTotal":")" + std::to_string(chanceRows.size()) + R"("}])";
    t.chances = "[" + rows + "]";
    return t;
}

TEST(StickerSaveData, TheValidatorAddsMissingSetsLockedAndKeepsWhatTheConfigurationLost) {
    const auto config = SmallTables().Join();
    StickerCollectionSaveData save;
    // SmallTables has no "set_old", so this entry stands for a set that left the configuration
    // after it was saved.
    auto gone = std::make_shared<StickerSetSaveData>();
    gone->id = "set_old";
    gone->stickerSetState = EStickerSetState::InProgress;
    auto kept = std::make_shared<StickerSetSaveData>();
    kept->id = "set_2";
    kept->stickerSetState = EStickerSetState::InProgress;
    // The configuration gives set_2 two stickers, b1 and b2. Saving b1 alone makes b2 the sticker
    // that was added later.
    kept->stickers.push_back(std::make_shared<StickerSaveData>(StickerSaveData{"b1", EStickerState::Unlocked, 3}));
    save.sets.emplace({gone, kept});
    StickerCollectionSaveDataValidator::ValidateSaveData(*config, save);

    std::vector<std::string> ids;
    for (const auto& set : *save.sets) ids.push_back(set->id);
    EXPECT_THAT(ids, ElementsAre("set_old", "set_2", "set_1", "set_3")) << "saved first, new ones in configuration order";
    EXPECT_EQ((*save.sets)[0]->stickerSetState, EStickerSetState::InProgress) << "an unknown set is left alone";
    ASSERT_EQ((*save.sets)[1]->stickers.size(), 1u) << "a sticker added later to a saved set gets no entry";
    // Index 2 is set_1, the first configured set the save lacked; its three stickers are a1, a2
    // and a3.
    const auto& added = *(*save.sets)[2];
    EXPECT_EQ(added.stickerSetState, EStickerSetState::Locked);
    ASSERT_EQ(added.stickers.size(), 3u);
    for (const auto& sticker : added.stickers) {
        EXPECT_EQ(sticker->state, EStickerState::Locked);
        EXPECT_EQ(sticker->count, 0);
    }
}

TEST(StickerSaveData, ProgressIsWrittenAndIgnoredOnReadAndBadEntriesAreDropped) {
    StickerSetSaveData set;
    set.id = "set_1";
    // Progress counts stickers with at least one copy, not copies: 0, 1, 3, 0 gives 2, not 4.
    for (int count : {0, 1, 3, 0}) set.stickers.push_back(std::make_shared<StickerSaveData>(StickerSaveData{"x", EStickerState::Locked, count}));
    EXPECT_EQ(set.setProgress(), 2);

    StickerCollectionSaveData save;
    save.isActivated = true;
    save.sets.emplace({std::make_shared<StickerSetSaveData>(set)});
    save.duplicateStreaks["3_Golden"] = 4;
    nlohmann::json json = save;
    EXPECT_EQ(json["sets"][0]["setProgress"], 2);
    json["sets"][0]["setProgress"] = 9;
    // A negative count is read as 0. The counts become 0, 0, 3, 0, so the progress after reading
    // is 1, whatever the stored 9 says.
    json["sets"][0]["stickers"][1]["count"] = -4;
    // 17 is no known state and is read as None; the sticker and its count stay.
    json["sets"][0]["stickers"][2]["state"] = 17;
    json["sets"].push_back({{"stickers", nlohmann::json::array()}});
    const auto read = json.get<StickerCollectionSaveData>();
    EXPECT_TRUE(read.isActivated);
    ASSERT_EQ(read.sets->size(), 1u) << "a set without id is dropped";
    EXPECT_EQ((*read.sets)[0]->setProgress(), 1) << "counts decide, not the stored progress";
    EXPECT_EQ((*read.sets)[0]->stickers[1]->count, 0);
    EXPECT_EQ((*read.sets)[0]->stickers[2]->state, EStickerState::None);
    EXPECT_EQ(read.duplicateStreaks.at("3_Golden"), 4);
    // at() throws on a missing key, so this also shows that "sets" is written even when there are
    // none, just not as an array.
    EXPECT_FALSE(nlohmann::json(StickerCollectionSaveData{}).at("sets").is_array()) << "absent until validated";
}

TEST(StickerStateHelper, CountsAndPaysWithWholeDuplicateCopies) {
    struct Case {
        const char* name;
        std::vector<std::string> stickers;
        std::vector<int> counts;
        int price;
        int before;
        std::vector<int> countsAfter;
        int after;
    };
    // A sticker is worth its stars times the copies beyond the first. In the first case one spare
    // of four stars and two spares of two stars give 4 + 4 = 8. In the second, ten spares of two
    // and twenty of five give 20 + 100 = 120.
    const Case cases[] = {
        {"a four-star pair and a two-star triple", {"x:4:1", "y:2:1"}, {2, 3}, 0, 8, {2, 3}, 8},
        {"cheapest first, then the rest of the price", {"x:2:1", "y:5:1"}, {11, 21}, 100, 120, {1, 5}, 20},
        {"a remainder no copy fits stays in the balance", {"x:3:1", "y:4:1"}, {2, 26}, 100, 103, {1, 2}, 4},
        {"first copies are never taken", {"x:5:1"}, {1}, 100, 0, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Album album(OneSet(c.stickers, {ChanceRow("p", {1})}));
        // The id is taken as the first character of the entry, so the stickers of these cases need
        // one-letter ids. The counts are set before the helper is built.
        for (size_t i = 0; i < c.stickers.size(); ++i) album.Count(c.stickers[i].substr(0, 1), c.counts[i]);
        auto& helper = album.Helper();
        EXPECT_EQ(helper.duplicatedStars(), c.before);
        // Payment starts with the lowest stars. For 100 out of 120, the ten two-star spares pay 20
        // and sixteen five-star spares pay 80, leaving 21 - 16 = 5 copies. In the third case one
        // three-star spare leaves 97 to pay; twenty-four four-star spares cover 96, and the last 1
        // is not charged because no copy is that small, so 103 - 99 = 4 remain.
        helper.ReduceDuplicatedCards(c.price);
        EXPECT_EQ(helper.duplicatedStars(), c.after);
        for (size_t i = 0; i < c.stickers.size(); ++i) EXPECT_EQ(album.CountOf(c.stickers[i].substr(0, 1)), c.countsAfter[i]);
        // This counts stickers owned, not copies, so paying cannot lower it while first copies are
        // kept.
        EXPECT_EQ(helper.collectedStickersCount(), static_cast<int>(c.stickers.size()));
    }
}

TEST(StickerStateHelper, LevelChecksOpenTheSetsTheyReachWithOneSignalEach) {
    StickerTables t = SmallTables();
    t.sets = R"([{"setId":"set_1","unlockLevel":"5"},{"setId":"set_2","unlockLevel":"10"},{"setId":"set_3","unlockLevel":"11"}])";
    Album album(t);
    auto& helper = album.Helper();
    int signals = 0;
    auto subscription = helper.onNewSetsUnlocked().Subscribe([&](const rx::Unit&) { ++signals; });
    const auto state = [&](const char* id) { return helper.setsState().at(id)->saveData->stickerSetState; };
    // Level 10 reaches set_1 at 5 and set_2 at exactly 10, so the bound is inclusive. Two sets
    // open in this one call, but the signal comes once per call and not once per set.
    helper.CheckIfSetsUnlockRequired(10);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(state("set_1"), EStickerSetState::ReadyToUnlock);
    EXPECT_EQ(state("set_2"), EStickerSetState::ReadyToUnlock);
    EXPECT_EQ(state("set_3"), EStickerSetState::Locked);
    helper.CheckIfSetsUnlockRequired(10);
    EXPECT_EQ(signals, 1) << "nothing new opened";
    helper.CheckIfSetsUnlockRequired(11);
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(state("set_3"), EStickerSetState::ReadyToUnlock);
}

TEST(StickerStateHelper, SavedEntriesWithoutConfigurationStayAndAreReportedOnce) {
    // Log lines are counted below, so lines left by earlier tests must go first.
    platform::Log::ClearRecent();
    Album album;
    // Both unknown entries go in before the first Helper() call, since the helper reports them
    // while it is being built.
    auto gone = std::make_shared<StickerSetSaveData>();
    gone->id = "set_gone";
    (*album.save.sets)[0]->stickers.push_back(std::make_shared<StickerSaveData>(StickerSaveData{"a_gone", EStickerState::Unlocked, 2}));
    album.save.sets->push_back(gone);
    auto& helper = album.Helper();
    EXPECT_FALSE(helper.setsState().contains("set_gone"));
    EXPECT_FALSE(helper.stickersState().contains("a_gone"));
    // a_gone has two copies and would add to the balance if it were counted.
    EXPECT_EQ(helper.duplicatedStars(), 0) << "an unknown sticker's copies count for nothing";
    // The three configured sets and set_gone: the helper skips unknown entries but does not delete
    // them from the save.
    EXPECT_EQ(album.save.sets->size(), 4u);
    EXPECT_EQ(testsupport::LogLinesWith("saved set 'set_gone' has no configuration"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("saved sticker 'a_gone' of set 'set_1' has no configuration"), 1);
}

TEST(StickerRedDots, FollowWaitingStickersAffordableOffersAndNewSets) {
    Album album;
    album.Open("set_1").Open("set_2");
    auto& helper = album.Helper();
    const StarsShopConfig shop = StarsShopConfig::Create();
    FakeWindows windows;
    // 150 stars: fifty duplicates of the three-star sticker.
    album.Count("a3", 51);
    // The helper was built while all counts were zero, so the balance has to be recalculated
    // before the red dots are created from it.
    helper.CalculateDuplicatedStars();
    ASSERT_EQ(helper.duplicatedStars(), 150);
    StickerRedDotsHelper dots(helper, shop, &windows);
    EXPECT_EQ(dots.isStarsShopRedDotNumber().Value(), 1) << "150 stars afford the 100 offer only";
    EXPECT_FALSE(dots.isMainRedDotActive().Value()) << "the affordable offers have their own dot";

    for (const char* id : {"a1", "a2", "b1"}) helper.stickersState().at(id)->saveData->state = EStickerState::ReadyToUnlock;
    dots.CheckForStickers({helper.stickersState().at("a1"), helper.stickersState().at("b1"), helper.stickersState().at("a1")});
    EXPECT_EQ(dots.redDotsBySet().Items().at("set_1"), 2);
    EXPECT_EQ(dots.redDotsBySet().Items().at("set_2"), 1);
    EXPECT_TRUE(dots.isMainRedDotActive().Value());
    // The entry stays in the dictionary at zero and is not removed; at() would throw otherwise.
    dots.ResetRedDotsForSer("set_1");
    EXPECT_EQ(dots.redDotsBySet().Items().at("set_1"), 0);
    EXPECT_TRUE(dots.isMainRedDotActive().Value()) << "set_2 still waits";
    dots.ResetRedDotsForSer("set_2");
    EXPECT_FALSE(dots.isMainRedDotActive().Value());

    // set_1 and set_2 are already open, so at level 9 set_3 is the one that newly opens and lights
    // the dot.
    helper.CheckIfSetsUnlockRequired(9);
    EXPECT_TRUE(dots.newSetsRedDot());
    EXPECT_TRUE(dots.isMainRedDotActive().Value()) << "a set a level-up opened";
    // The fake window service announces the opening, and that signal is what puts the dot out; the
    // test makes no direct call to the red dots here.
    auto open = windows.OpenFor(Core::WindowKey<StickerCollectionMainWindowData>(), std::make_shared<StickerCollectionMainWindowData>(), "t");
    EXPECT_FALSE(dots.isMainRedDotActive().Value()) << "seen in the album";
}

TEST(StickerPackGenerator, DrawsFromTheOpenSetsOnlyAndNeverTwiceAPack) {
    struct Case {
        const char* name;
        std::vector<std::string> open;
        std::string pack;
        size_t cards;
    };
    // set_1 has three stickers, so a pack of five can give only three. All three sets together
    // have 3 + 2 + 2 = 7, enough for five different ones.
    const Case cases[] = {
        {"no open set: an empty pool", {}, "five", 0},
        {"a pool smaller than the pack", {"set_1"}, "five", 3},
        {"enough for the pack", {"set_1", "set_2", "set_3"}, "five", 5},
        {"a completed set still gives copies", {"set_2"}, "two", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each seed gets a fresh album, so neither counts nor streaks carry over from one draw to
        // the next.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Album album;
            for (const std::string& set : c.open)
                album.Open(set, set == "set_2" ? EStickerSetState::Completed : EStickerSetState::InProgress);
            StickerDuplicateProtection protection(album.save.duplicateStreaks);
            StickerPackGenerator generator(*album.config, album.Helper(), protection, std::make_shared<platform::Random>(seed));
            // Starts as true so that the check below proves the generator clears the flag itself.
            bool guaranteed = true;
            const auto ids = generator.GenerateStickersForPack(c.pack, guaranteed);
            EXPECT_EQ(ids.size(), c.cards);
            EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "distinct";
            EXPECT_FALSE(guaranteed);
            for (const auto& id : ids) {
                const std::string set = album.Helper().stickersState().at(id)->config.setId;
                EXPECT_NE(std::find(c.open.begin(), c.open.end(), set), c.open.end()) << id;
            }
        }
    }
}

TEST(StickerPackGenerator, RollsTheWeightsInTheirOrderAndFallsBackWhenARarityIsMissing) {
    // Weights follow the order of the keys: Basic 1 to 5, then Golden 3 to 5. Short lists are
    // filled up with zeros, so in the seven-entry list below the only weight belongs to four-star
    // Golden.
    const auto card = [](std::vector<int> w) {
        PackChancesConfig c;
        const StickerRarityKey keys[] = {{1, EStickerType::Basic}, {2, EStickerType::Basic},  {3, EStickerType::Basic},
                                         {4, EStickerType::Basic}, {5, EStickerType::Basic},  {3, EStickerType::Golden},
                                         {4, EStickerType::Golden}, {5, EStickerType::Golden}};
        w.resize(8, 0);
        for (int i = 0; i < 8; ++i) c.chances.push_back({keys[i], w[i]});
        return c;
    };
    platform::Random random(3);
    EXPECT_EQ(StickerPackGenerator::RollRarity(card({}), random), (StickerRarityKey{1, EStickerType::Basic})) << "all zero";
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(StickerPackGenerator::RollRarity(card({0, 0, 0, 0, 0, 0, 7}), random), (StickerRarityKey{4, EStickerType::Golden}));
    // Weights 1 and 3: r 0 is one-star, 1..3 two-star, as a twin generator's draws say.
    platform::Random twin(11), draw(11);
    for (int i = 0; i < 50; ++i) {
        // The weights add up to 4, so the twin draws below 4. Both generators start from the same
        // seed and stay in step only if each roll takes exactly one draw with that same bound; an
        // extra draw in RollRarity would break this test.
        const auto r = twin.Below(4);
        EXPECT_EQ(StickerPackGenerator::RollRarity(card({1, 3}), draw).stars, r == 0 ? 1 : 2);
    }

    // Zero weights roll one-star basic; without any in the pool a rarity of the pool is chosen.
    Album album(OneSet({"g:3:2", "h:5:1"}, {ChanceRow("p", {})}));
    // Open leaves the set at ReadyToUnlock, which is already enough for its stickers to enter the
    // pool.
    album.Open("s_1");
    std::set<std::string> seen;
    // One draw gives one card, so both rarities can only be seen across many seeds.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        StickerDuplicateProtection protection(album.save.duplicateStreaks);
        StickerPackGenerator generator(*album.config, album.Helper(), protection, std::make_shared<platform::Random>(seed));
        bool guaranteed = false;
        const auto ids = generator.GenerateStickersForPack("p", guaranteed);
        ASSERT_EQ(ids.size(), 1u);
        seen.insert(ids[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"g", "h"})) << "both rarities of the pool come up";
}

TEST(StickerDuplicateProtection, TheTenthDuplicateInARowForcesANewStickerPerRarity) {
    std::map<std::string, int32_t> streaks;
    StickerDuplicateProtection protection(streaks);
    const StickerRarityKey basic3{3, EStickerType::Basic}, golden3{3, EStickerType::Golden};
    std::set<std::string> held = {"d1", "d2", "d3"};
    // Stands in for the check whether the player already has a sticker: d1 to d3 are held, and
    // every other id is new.
    const auto isNew = [&](const std::string& id) { return !held.contains(id); };
    platform::Random random(5);
    bool guaranteed = false;
    // Both candidates are held, so each pick is a duplicate and adds one to the streak, which ends
    // at 10.
    for (int i = 0; i < 10; ++i) protection.PickIndex(basic3, {"d1", "d2"}, isNew, random, guaranteed);
    EXPECT_EQ(protection.GetStreak(basic3), 10);
    // The streak lives in the map the protection was given, under stars and type name, so it is
    // saved along with that map.
    EXPECT_EQ(streaks.at("3_Basic"), 10);
    protection.PickIndex(golden3, {"d3"}, isNew, random, guaranteed);
    EXPECT_EQ(protection.GetStreak(golden3), 1) << "golden duplicates keep their own streak";
    EXPECT_EQ(protection.GetStreak(basic3), 10);

    const std::vector<std::string> candidates = {"d1", "n1", "d2", "n2"};
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        // A forced pick removes the streak, so each round has to put it back to 10.
        streaks["3_Basic"] = 10;
        platform::Random r(seed);
        const size_t i = protection.PickIndex(basic3, candidates, isNew, r, guaranteed);
        EXPECT_TRUE(guaranteed);
        EXPECT_TRUE(isNew(candidates[i])) << candidates[i];
        // The streak is erased, not set to zero; GetStreak reports 0 for a rarity without an
        // entry.
        EXPECT_FALSE(streaks.contains("3_Basic"));
    }
    // At ten with nothing new left: a plain duplicate, and the streak starts over.
    streaks["3_Basic"] = 12;
    // 12 instead of 10 shows that the rule holds from ten upward and not only at exactly ten.
    protection.PickIndex(basic3, {"d1", "d2"}, isNew, random, guaranteed);
    EXPECT_FALSE(guaranteed);
    EXPECT_FALSE(streaks.contains("3_Basic"));
    protection.PickIndex(basic3, {"d1", "d2"}, isNew, random, guaranteed);
    EXPECT_EQ(protection.GetStreak(basic3), 1);
    // A new sticker picked by chance ends the streak too.
    protection.PickIndex(basic3, {"n9"}, isNew, random, guaranteed);
    // The flag marks a forced pick only; a new sticker that came up by itself leaves it false.
    EXPECT_FALSE(guaranteed);
    EXPECT_EQ(protection.GetStreak(basic3), 0);
}

} // namespace
