/*
 * Pins down the arithmetic of generator configs: which variant a roll picks, how many bonus levels
 * luck adds, and where the final level lands in its chain. Most of these tests build a config in
 * memory and pass fixed rolls, so the limits can be checked exactly; one draws from seeded random
 * numbers to check the shares. The last tests load three small generators from JSON and ask the
 * repository which of them are sources of an item or category.
 */
#include "support/TableFixture.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "platform/core/Random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::MergeField;
using testing::ElementsAre;

// Fills the slots from 0 in list order and leaves the rest at their defaults. The list must not be
// longer than productVariants.
GeneratorConfig WithVariants(std::initializer_list<ItemVariant> variants) {
    GeneratorConfig config;
    config.id = "TestGenerator1";
    size_t slot = 0;
    for (const ItemVariant& variant : variants) config.productVariants[slot++] = variant;
    return config;
}

ItemDescriptor Descriptor(const std::string& id, const std::string& category, int lvl) {
    return ItemDescriptor{id, category, lvl, EItemType::Item, "", false};
}

TEST(GeneratorConfigRollTest, WalksTheVariantsFromTheRarestUp) {
    const GeneratorConfig spread = WithVariants({{"a60", 60}, {"b10", 10}, {"c30", 30}});
    const GeneratorConfig shortOfHundred = WithVariants({{"b20", 20}, {"a10", 10}});
    const GeneratorConfig tie = WithVariants({{"first", 50}, {"second", 50}});
    struct Case {
        const GeneratorConfig* config;
        double roll;
        const char* expected;
    };
    // Variants are taken by rising chance and their chances added up; the first sum that reaches
    // the roll wins. For spread the limits are b10 up to 0.10, c30 up to 0.40 and a60 up to 1.0,
    // each limit included, so 0.10 still gives b10 and 0.25 gives c30.
    const Case cases[] = {
        {&spread, 0.0, "b10"},   {&spread, 0.05, "b10"}, {&spread, 0.10, "b10"}, {&spread, 0.25, "c30"},
        {&spread, 0.40, "c30"},  {&spread, 0.95, "a60"}, {&spread, 1.0, "a60"},
        // Chances totalling under 100: a roll past the sum takes the rarest.
        {&shortOfHundred, 0.5, "a10"}, {&shortOfHundred, 0.25, "b20"},
        // Equal chances keep their slot order.
        {&tie, 0.5, "first"}, {&tie, 0.51, "second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.config->productVariants[0].id << " roll " << c.roll);
        EXPECT_EQ(c.config->GetProductVariantIdForRoll(c.roll), c.expected);
    }
}

TEST(GeneratorConfigRollTest, SeededDrawsFollowTheChances) {
    const GeneratorConfig config = WithVariants({{"common", 70}, {"uncommon", 25}, {"rare", 5}});
    // The fixed seed makes the counts repeatable. The margins are wide as well: over 20000 draws a
    // share of 0.70 has a standard deviation of about 0.003, against an allowed 0.02.
    platform::Random random(20240611);
    std::map<std::string, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[config.GetRandomProductVariantId(random)];
    EXPECT_NEAR(counts["common"] / double(kDraws), 0.70, 0.02);
    EXPECT_NEAR(counts["uncommon"] / double(kDraws), 0.25, 0.02);
    EXPECT_NEAR(counts["rare"] / double(kDraws), 0.05, 0.01);

    // Two sources with the same seed run side by side, one for each method. Sharing a single
    // source would give the methods different draws, and the ids could not be compared.
    platform::Random again(20240611);
    platform::Random replay(20240611);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(config.GetNextProductVariantId(again), config.GetRandomProductVariantId(replay));
}

TEST(GeneratorConfigRollTest, AGeneratorWithoutVariantsFailsAndHasNoLastVariant) {
    GeneratorConfig empty = WithVariants({});
    platform::Random random(1);
    try {
        empty.GetRandomProductVariantId(random);
        FAIL() << "expected a failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "GeneratorConfig TestGenerator1 has no product variants");
    }
    EXPECT_EQ(empty.GetLastProductVariantId(), std::nullopt);
    // Last refers to the slot, not to the chance: c in slot 2 is returned although a is far more
    // likely.
    EXPECT_EQ(WithVariants({{"a", 90}, {"b", 0}, {"c", 10}}).GetLastProductVariantId(), "c");
}

TEST(GeneratorConfigRollTest, LuckyBonusBoundariesAreExclusive) {
    GeneratorConfig config;
    config.luckyChance1 = 10;
    config.luckyChance2 = 5;
    // Rolls here are in percent, not the 0 to 1 used for variants. The second chance takes the
    // lowest band and the first sits on top of it: below 5 gives 2, from 5 to below 5 + 10 = 15
    // gives 1, and from 15 on gives 0.
    const std::pair<float, int> cases[] = {{0.f, 2}, {4.9f, 2}, {5.f, 1}, {14.9f, 1}, {15.f, 0}, {100.f, 0}};
    for (const auto& [roll, bonus] : cases) EXPECT_EQ(config.RollLuckyBonus(roll), bonus) << "roll " << roll;
    // With both chances at 0 the bands are empty, because a roll of 0 is not below 0.
    EXPECT_EQ(GeneratorConfig{}.RollLuckyBonus(0.f), 0) << "no lucky chances, never a bonus";
}

TEST(GeneratorConfigRollTest, TopRegularLevelCountsOnlyReachableVariantsOfTheCategory) {
    const std::map<std::string, ItemDescriptor> descriptors{
        {"Plant1", Descriptor("Plant1", "Plant", 1)}, {"Plant3", Descriptor("Plant3", "Plant", 3)},
        {"Plant5", Descriptor("Plant5", "Plant", 5)}, {"Stone4", Descriptor("Stone4", "Stone", 4)}};
    // Plant5 has no chance and Ghost7 no descriptor: neither counts.
    const GeneratorConfig config =
        WithVariants({{"Plant1", 60}, {"Plant3", 30}, {"Plant5", 0}, {"Stone4", 10}, {"Ghost7", 5}});
    EXPECT_EQ(config.GetTopRegularLvl("Plant", descriptors), 3);
    EXPECT_EQ(config.GetTopRegularLvl("Stone", descriptors), 4);
    // 0 stands for a category that none of the variants belongs to; it is not an error.
    EXPECT_EQ(config.GetTopRegularLvl("Shell", descriptors), 0);
}

TEST(GeneratorConfigRollTest, ResolveLevelLiftsAboveTheRegularTopWithinTheChain) {
    struct Case {
        bool isEligible;
        int rolled, top, boost, bonus, chainMax;
        ResolvedLevel expected;
    };
    // The expected pair is the final level and the bonus levels that really took effect. In the
    // first row the bonus counts from the regular top, not from the roll: 5 + 2 = 7. With a chain
    // of 6 that 7 is cut to 6, so only 1 of the 2 bonus levels is reported. With a chain of 5
    // nothing fits above the top, so the rolled 3 stays.
    const Case cases[] = {
        {true, 3, 5, 0, 2, 12, {7, 2}},
        {true, 3, 5, 0, 2, 5, {3, 0}},   // the chain has no room above the regular top
        {false, 3, 5, 1, 2, 12, {4, 0}}, // not eligible: only the boost
        {true, 3, 5, 0, 2, 6, {6, 1}},   // capped at the chain's top
        {true, 6, 2, 1, 1, 12, {8, 1}},  // the rolled level above the regular top is the base
        {true, 3, 5, 2, 0, 12, {5, 0}},  // no bonus
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rolled << "/" << c.top << "/" << c.boost << "/" << c.bonus << "/" << c.chainMax);
        EXPECT_EQ(GeneratorConfig::ResolveLevel(c.isEligible, c.rolled, c.top, c.boost, c.bonus, c.chainMax), c.expected);
    }
}

// The extra columns must start with a comma, as they are pasted straight after skipCost. The id
// goes in unescaped, so it must not contain quotes or backslashes.
std::string Generator(const std::string& id, const std::string& extra) {
    return R"({"generatorId":")" + id + R"(","cooldownSec":"0","charges":"5","energyCostPerCharge":"1","skipCost":"1")" + extra + "}";
}

// The three generators differ in how they count as sources. Pot is a permanent source of Plant and
// also makes it, Chest only makes things, and Quarry is a permanent source of Plant without making
// any. Only Pot is flagged to be shown as a source.
class GeneratorLookupsTest : public testing::Test {
protected:
    void SetUp() override {
        generators = testsupport::LoadTable<GeneratorConfigsRepository>(
            "[" + Generator("Pot", R"(,"permanentSourceOf1":"Plant","isShowAsSource":"TRUE","itemId1":"Plant1","itemChance1":"100")") + "," +
            Generator("Chest", R"(,"itemId1":"Plant2","itemChance1":"50","itemId2":"Stone1","itemChance2":"50")") + "," +
            Generator("Quarry", R"(,"permanentSourceOf1":"Stone","permanentSourceOf2":"Plant","itemId1":"Stone1","itemChance1":"100")") +
            "]");
        descriptors = {{"Plant1", Descriptor("Plant1", "Plant", 1)},
                       {"Plant2", Descriptor("Plant2", "Plant", 2)},
                       {"Stone1", Descriptor("Stone1", "Stone", 1)}};
    }
    // Turns the pointers into ids so that a failure prints names. ElementsAre also compares the
    // order, so the order of the results is part of what is checked.
    static std::vector<std::string> Ids(const std::vector<const GeneratorConfig*>& configs) {
        std::vector<std::string> ids;
        for (const GeneratorConfig* config : configs) ids.push_back(config->id);
        return ids;
    }
    std::unique_ptr<GeneratorConfigsRepository> generators;
    std::map<std::string, ItemDescriptor> descriptors;
};

TEST_F(GeneratorLookupsTest, PermanentSourcesAndSourcesOfAnItem) {
    EXPECT_THAT(Ids(generators->GetPermanentSourcesOfCategory("Plant")), ElementsAre("Pot", "Quarry"));
    EXPECT_THAT(Ids(generators->GetPermanentSourcesOfCategory("Stone")), ElementsAre("Quarry"));
    EXPECT_THAT(Ids(generators->GetSourcesOfItem("Stone1", false)), ElementsAre("Chest", "Quarry"));
    // The second argument keeps only generators flagged with isShowAsSource, which leaves Pot.
    EXPECT_THAT(Ids(generators->GetSourcesOfItem("Plant1", true)), ElementsAre("Pot"));
    EXPECT_THAT(Ids(generators->GetSourcesOfItem("Stone1", true)), ElementsAre()) << "neither is shown as a source";
    EXPECT_THAT(Ids(generators->GetSourcesOfItem(" ", false)), ElementsAre());
}

TEST_F(GeneratorLookupsTest, SourcesOfACategoryJoinPermanentSourcesAndMakersOfItsItems) {
    // Each generator arrives by its own route: Chest through Plant2, Quarry as a permanent source,
    // Pot through both. The result is keyed by id, so Pot appears once and the size is 3.
    const auto plant = generators->GetSourcesOfCategory("Plant", &descriptors);
    ASSERT_EQ(plant.size(), 3u);
    EXPECT_EQ(plant.at("Chest")->id, "Chest");
    EXPECT_EQ(plant.at("Pot")->id, "Pot");
    EXPECT_EQ(plant.at("Quarry")->id, "Quarry");
    const auto stone = generators->GetSourcesOfCategory("Stone", &descriptors);
    EXPECT_EQ(stone.size(), 2u);
    EXPECT_EQ(stone.count("Pot"), 0u);
    EXPECT_TRUE(generators->GetSourcesOfCategory("", &descriptors).empty());
    // Without descriptors the result is empty even for Plant, although Pot and Quarry are
    // permanent sources that need no descriptor to be found.
    EXPECT_TRUE(generators->GetSourcesOfCategory("Plant", nullptr).empty());
}

} // namespace
