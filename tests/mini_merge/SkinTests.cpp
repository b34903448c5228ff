/*
 * Checks the look-ups a board makes on its skin: collect rules, item descriptors by id or by chain
 * and level, generator tuning, and the fall-back to an auxiliary source. The first tests build
 * small skins in memory and then damage or alter single fields, so that one rule at a time decides
 * the result. The asset tests go through the JSON reader instead, which refuses broken values but
 * passes null entries on. The skin reports those entries itself on its first look-up, so tests
 * that count log lines clear the log before that look-up.
 */
#include "BoardFixture.h"

#include "platform/render/Sprite.h"
#include "support/LogLines.h"

#include "merge_field/model/ItemConfig.h"

using namespace boardtest;
using testsupport::LogLinesWith;

namespace {

// Sets level and last-level flag independently of where the item will sit in its chain, so a test
// can make the two disagree with the position.
std::shared_ptr<MiniMergeItemConfig> Item(const std::string& id, const std::string& category, int lvl, bool isMax) {
    auto item = std::make_shared<MiniMergeItemConfig>();
    item->descriptor = {id, category, lvl, EItemType::Item, "", isMax};
    return item;
}

// An auxiliary source over a second skin, as the event hands its shared skin to the board.
std::shared_ptr<MiniMergeEventConfig> SharedSkin() {
    auto shared = ChainSkin({{"Coin", 3}, {"Shell", 2}}, "MiniMergeSharedConfig");
    // The generator exists in this source alone, so a look-up of "piggy" that succeeds proves the
    // auxiliary source was asked.
    AddGenerator(*shared, {"piggy", 0, 2, false, 0, {{"Coin_1", 1}}});
    return shared;
}

TEST(MiniMergeSkin, CollectRulesFollowTheChainsOwnValues) {
    auto skin = ChainSkin({{"Shell", 3}});
    // Starting at -1 shows that a successful look-up writes both outputs, and later that a failed
    // one does too.
    int level = -1, points = -1;
    ASSERT_TRUE(skin->TryGetCollectRule("Shell", level, points));
    EXPECT_EQ(std::make_pair(level, points), std::make_pair(3, 5));
    // The chain has three levels, so level 4 can never be reached and the rule is refused. The
    // category is edited after a successful look-up and without InvalidateCaches, so the rule has
    // to follow the current field values rather than the first answer.
    skin->categories[0]->collectibleLevel = 4;
    EXPECT_FALSE(skin->TryGetCollectRule("Shell", level, points));
    // A failed look-up resets both outputs to 0; a caller never keeps the 3 and 5 of the call
    // before.
    EXPECT_EQ(std::make_pair(level, points), std::make_pair(0, 0));
    // Level 2 is within the chain again, which leaves the zero points as the reason for the next
    // refusal.
    skin->categories[0]->collectibleLevel = 2;
    skin->categories[0]->pointsPerCollect = 0;
    EXPECT_FALSE(skin->TryGetCollectRule("Shell", level, points));
    EXPECT_FALSE(skin->TryGetCollectRule("Nothing", level, points));
}

TEST(MiniMergeSkin, CachesLogEachChainFaultOnceAndKeepWhatTheyCan) {
    platform::Log::ClearRecent();
    auto skin = std::make_shared<MiniMergeEventConfig>("faulty");
    auto chain = std::make_shared<MiniMergeItemCategoryConfig>();
    chain->id = "Shell";
    auto empty = std::make_shared<MiniMergeItemConfig>();
    // Positions count null and empty entries too. s3 sits at index 3, so level 4 is expected of
    // it, and as entry 4 of 5 it may not be marked as the last. s5 at index 4 has the expected
    // level 5, but as entry 5 of 5 it should carry the mark and does not.
    chain->items = {Item("s1", "Shell", 1, false), nullptr, empty, Item("s3", "Shell", 2, true), Item("s5", "Shell", 5, false)};
    skin->categories = {nullptr, chain};
    // This first look-up builds the caches and thereby writes the log lines counted below. Entries
    // with a wrong level or flag are reported yet stay usable; null and empty ones are left out.
    EXPECT_NE(skin->TryGetDescriptor("s1"), nullptr);
    EXPECT_NE(skin->TryGetDescriptor("s3"), nullptr);
    EXPECT_EQ(skin->TryGetDescriptor("s5")->lvl, 5);
    // The look-up by level goes by the level in the descriptor, not by the position: level 2 finds
    // s3 although it is the fourth entry.
    EXPECT_EQ(skin->TryGetDescriptor("Shell", 2)->id, "s3");
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': null category entry in _categories (deleted asset?) — skipped"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': null item at index 1 in category 'Shell' (deleted asset?) — skipped"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': item at index 2 in category 'Shell' has an empty descriptor (hand-created asset?) — skipped"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': item 's3' in category 'Shell' has lvl 2 but sits at index 3 (expected lvl 4)"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': item 's3' in category 'Shell' has isLvlMax=True, which mismatches its position 4/5"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'faulty': item 's5' in category 'Shell' has isLvlMax=False, which mismatches its position 5/5"), 1);
    // Built once: further look-ups log nothing more.
    skin->TryGetItemConfig("s1");
    EXPECT_EQ(LogLinesWith("null category entry"), 1);
}

TEST(MiniMergeSkin, DuplicateCategoriesGiveTheFirstRuleAndTheLaterItems) {
    // Both chains contain Shell_1 and Shell_2, so these collide by id as well as by chain and
    // level.
    auto skin = ChainSkin({{"Shell", 2}, {"Shell", 3}});
    skin->categories[0]->pointsPerCollect = 7;
    // Marks the second chain's Shell_2, which makes it possible to tell which of the two equal ids
    // a look-up returned.
    skin->categories[1]->items[1]->descriptor.localizationKey = "later";
    int level = 0, points = 0;
    ASSERT_TRUE(skin->TryGetCollectRule("Shell", level, points));
    EXPECT_EQ(points, 7);
    // Level 2 comes from the first chain; the second one, with three levels, would give 3. Rules
    // therefore keep the first entry, while the item look-ups below let the later entry replace
    // the earlier.
    EXPECT_EQ(level, 2);
    EXPECT_EQ(skin->TryGetDescriptor("Shell_2")->localizationKey, "later");
    EXPECT_EQ(skin->TryGetDescriptor("Shell", 2)->localizationKey, "later");
}

TEST(MiniMergeSkin, ResolutionAsksTheSkinFirstThenTheAuxiliarySource) {
    auto skin = ChainSkin({{"Shell", 2}});
    // Shell_1 exists in both sources, and only the skin's own copy has this key, so the order of
    // asking becomes visible.
    skin->categories[0]->items[0]->descriptor.localizationKey = "own";
    auto shared = SharedSkin();
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(skin.get(), shared.get(), "Shell_1")->localizationKey, "own");
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(skin.get(), shared.get(), "Coin_2")->categoryId, "Coin");
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(skin.get(), shared.get(), "Coin", 3)->id, "Coin_3");
    // Neither source is required: a null auxiliary source leaves just the skin, and a null skin,
    // as in the next check, leaves just the auxiliary source.
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(skin.get(), nullptr, "Coin_2"), nullptr);
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(nullptr, shared.get(), "Coin_2")->id, "Coin_2");
    const auto* tuning = MiniMergeItemResolution::TryGetGeneratorTuning(skin.get(), shared.get(), "piggy");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->charges, 2);
    // The shared empty source stands for having no auxiliary items and finds nothing, so the
    // result is null as it would be without a source.
    EXPECT_EQ(MiniMergeItemResolution::TryGetGeneratorTuning(skin.get(), &MiniMergeEmptyAuxItemConfigSource::instance(), "piggy"), nullptr);
}

// An auxiliary source whose config has no descriptor id is no item.
struct BlankAux final : IMiniMergeAuxItemConfigSource {
    bool TryGetItemConfig(const std::string&, const MiniMergeItemConfig*& out) const override {
        out = &blank;
        return true;
    }
    bool TryGetItemConfig(const std::string&, int, const MiniMergeItemConfig*& out) const override {
        out = &blank;
        return true;
    }
    // Reports success with a null tuning, so the caller has to cope with a true result that brings
    // no object.
    bool TryGetGeneratorTuning(const std::string&, const MiniMergeGeneratorTuning*& out) const override {
        out = nullptr;
        return true;
    }
    // A member, because the look-ups hand out its address; the pointer holds as long as the source
    // lives.
    MiniMergeItemConfig blank;
};

TEST(MiniMergeSkin, AnAuxiliaryConfigWithoutAnIdResolvesToNothing) {
    // With a null skin the blank source gives the only answer. Its true result is not enough: a
    // descriptor with an empty id must come out as null in both forms of the look-up.
    BlankAux aux;
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(nullptr, &aux, "x"), nullptr);
    EXPECT_EQ(MiniMergeItemResolution::TryGetDescriptor(nullptr, &aux, "x", 1), nullptr);
    EXPECT_EQ(MiniMergeItemResolution::TryGetGeneratorTuning(nullptr, &aux, "x"), nullptr);
}

TEST(MiniMergeSkin, IconScaleIsTheMainFieldsFormula) {
    platform::render::Sprite sprite;
    sprite.rect = {0, 0, 200, 100};
    MiniMergeItemConfig board;
    board.contentSize = {100, 80};
    MergeField::ItemConfig field;
    field.contentSize = board.contentSize;
    const auto scale = board.EvaluateContentDerivedScaleForUi(&sprite);
    // The height decides here: content 80 over sprite 100 is 0.8, giving 1 / 0.8 = 1.25. The width
    // ratio, 100 / 200 = 0.5, would have given 2.
    EXPECT_FLOAT_EQ(scale.x, 1 / 0.8f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    const auto same = field.EvaluateContentDerivedScaleForUi(&sprite);
    EXPECT_FLOAT_EQ(scale.x, same.x);
    // Without a sprite there is no size to divide by, and the scale stays 1.
    EXPECT_FLOAT_EQ(board.EvaluateContentDerivedScaleForUi(nullptr).x, 1.0f);
}

TEST(MiniMergeSkinAsset, TestSkinHasItsChainsGeneratorsAndTrack) {
    auto skin = TestSkin();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name(), "mini_merge_test");
    EXPECT_EQ(skin->defaultEventId, "mini_merge_test");
    EXPECT_EQ(skin->configVersion, 1);
    EXPECT_EQ(skin->TryGetDescriptor("shell_7")->lvl, 7);
    EXPECT_TRUE(skin->TryGetDescriptor("shell_7")->isLvlMax);
    EXPECT_FALSE(skin->TryGetDescriptor("shell_6")->isLvlMax);
    EXPECT_EQ(skin->TryGetDescriptor("berry_6")->categoryId, "Berry");
    EXPECT_EQ(skin->TryGetDescriptor("crate_1")->type, EItemType::Generator);
    const auto* crate = skin->TryGetGeneratorTuning("crate_1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->energyCostPerCharge, 1);
    EXPECT_TRUE(crate->highestQualityFirstCharge);
    // The zero has to be written in the skin, because the reader gives a generator without a
    // cooldown 60 seconds.
    EXPECT_EQ(skin->TryGetGeneratorTuning("basket_1")->cooldownSec, 0);
    EXPECT_EQ(skin->tuning.levels.size(), 3u);
    EXPECT_EQ(skin->animation.generatedItemFlyingToCellPunch.vibrato, 6);
}

TEST(MiniMergeSkinAsset, ReaderGivesDefaultsAndRefusesABrokenSkinWithEveryProblem) {
    // Names a generator and a level but none of their numbers, so the values checked below are the
    // reader's defaults.
    auto minimal = MiniMergeEventConfigReader::Parse(R"({"tuning":{"generators":[{"id":"g"}],"levels":[{}]}})", "tiny");
    ASSERT_NE(minimal, nullptr);
    EXPECT_EQ(minimal->tuning.generators[0].charges, 10);
    EXPECT_EQ(minimal->tuning.generators[0].cooldownSec, 60);
    EXPECT_EQ(minimal->tuning.levels[0].pointsTarget, 100);
    EXPECT_FLOAT_EQ(minimal->gridMargins(), 1.0f);

    std::vector<std::string> problems;
    const auto broken = MiniMergeEventConfigReader::Parse(
        R"({"configVersion":"two","categories":[{"id":"","items":[{"descriptor":{"id":"a","lvl":1,"type":"Gizmo"}}]}],
            "tuning":{"generators":[{"id":"g","charges":0,"cooldownSec":-1}]}})",
        "broken", &problems);
    EXPECT_EQ(broken, nullptr);
    // The whole list is compared, so the order counts as well: the reader goes on after a problem
    // and reports the paths from the version through the categories to the tuning. A zero charge
    // count and a negative cooldown are both refused, whereas a cooldown of 0 is allowed.
    const std::vector<std::string> expected = {
        "configVersion: expected integer, got string",
        "categories[0].id: must not be empty",
        "categories[0].items[0].descriptor.type: unknown item type \"Gizmo\"",
        "tuning.generators[0].charges: must be at least 1",
        "tuning.generators[0].cooldownSec: must be at least 0",
    };
    EXPECT_EQ(problems, expected);
    // Emptied so that the single problem counted next belongs to the cut-off text.
    problems.clear();
    EXPECT_EQ(MiniMergeEventConfigReader::Parse("{", "cut", &problems), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    // A starts-with check: the problem must begin with the source's name, while the wording after
    // it is left open.
    EXPECT_EQ(problems[0].rfind("cut: ", 0), 0u);
}

TEST(MiniMergeSkinAsset, NullEntriesStayForTheSkinToReport) {
    auto skin = MiniMergeEventConfigReader::Parse(R"({"categories":[null,{"id":"A","items":[{"descriptor":{"id":"a1","lvl":1}},null]}]})", "holes");
    ASSERT_NE(skin, nullptr);
    // Nulls keep their places, so the index in a later log line matches the position in the JSON.
    ASSERT_EQ(skin->categories.size(), 2u);
    EXPECT_EQ(skin->categories[0], nullptr);
    EXPECT_EQ(skin->categories[1]->items[1], nullptr);
    // Cleared after parsing, so the lines counted below come from the look-up and not from the
    // reader.
    platform::Log::ClearRecent();
    EXPECT_NE(skin->TryGetDescriptor("a1"), nullptr);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'holes': null category entry"), 1);
    EXPECT_EQ(LogLinesWith("MiniMergeEventConfig 'holes': null item at index 1 in category 'A'"), 1);
}

} // namespace
