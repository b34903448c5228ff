/*
 * Pins down the parts of the event that need neither a running event nor a scene: matching an old
 * order to a table row, drawing a chest and splitting it into field rewards, and the avatar's
 * flight arithmetic and skin lookup. These tests feed hand-made values straight into the class
 * under test and share no state. The last test differs: it reads three JSON tables from the source
 * tree and follows the ids from order rows to chests and items, so editing that data can fail it
 * without any code change.
 */
#include "events/ruvara/RuvaraChest.h"
#include "events/ruvara/RuvaraOrdersRepository.h"
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"
#include "merge_field/GeneratorConfig.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/production/IOrdersHelperFilterService.h"
#include "platform/core/Random.h"
#include "support/TableFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

using namespace Orchardy::Scripts;
using Events::Ruvara::RuvaraChestContentGenerator;
using Events::Ruvara::RuvaraChestPromisePlanner;
using Events::Ruvara::RuvaraLegacyOrderMatcher;
using Events::Ruvara::RuvaraQueenAvatarAnimator;
using SpecialEvents::Ruvara::StaticOrder;

// Varies just the items; the craft time is 0 and the chest id blank, neither of which the matching
// cases look at.
StaticOrder Row(std::vector<std::string> items) { return StaticOrder{0, std::move(items), "RuvaraQueen", "ruvara_order", ""}; }

TEST(RuvaraLegacyOrderMatcher, ItemsMatchAsAMultisetElseTheNearestTotalWinsWithTheLowerRowOnATie) {
    const std::map<std::string, int32_t> prices{{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", 50}};
    // An id without a price costs 0 instead of throwing, which the case with the unknown item "X"
    // relies on.
    const auto priceOf = [&prices](const std::string& id) { return prices.count(id) ? prices.at(id) : 0; };
    // The rows total 30, 50, 30 and 20. Rows 0 and 2 tie on purpose: {"A", "B"} also totals 30, so
    // a match by price alone would give row 0, and the expected 2 proves that items are compared
    // first.
    const std::vector<StaticOrder> rows{Row({"C"}), Row({"E"}), Row({"B", "A"}), Row({"A", "A"})};
    const struct {
        std::vector<std::string> order;
        int32_t row;
    } cases[] = {
        {{"A", "B"}, 2},  // the same items in another order
        {{"A", "A"}, 3},  // a repeated item counts twice
        {{"D"}, 0},       // 40 is as near to row 0's 30 as to row 1's 50: the lower row
        {{"E"}, 1},       // one item alone matches its row
        {{"X"}, 3},       // unknown items cost nothing: the cheapest row (20) is nearest
        {{}, 3},          // no items never match exactly, and cost nothing
    };
    for (const auto& c : cases) EXPECT_EQ(RuvaraLegacyOrderMatcher::MatchRow(rows, c.order, priceOf), c.row) << c.order.size();
    // With no rows there is no nearest one either, so the result is -1 and a caller must test for
    // it before indexing.
    EXPECT_EQ(RuvaraLegacyOrderMatcher::MatchRow({}, {"A"}, priceOf), -1);
}

// Scripted picks, handed out in order and starting over when they run out. Fill answers before the
// first call, because an empty list would make the modulo divide by zero.
struct Picks final : MergeField::IOrdersHelperFilterService {
    std::optional<std::string> PickVariantId(const MergeField::GeneratorConfig&) override {
        const std::string id = answers[next % answers.size()];
        ++next;
        return id;
    }
    std::vector<std::string> answers;
    size_t next = 0;
};

TEST(RuvaraChest, AnEmptySteeredPickIsLeftOutAndEachUnitIsOneFieldReward) {
    MergeField::GeneratorConfig config;
    config.id = "TreasureChest2";
    config.charges = 4;
    config.selectionMode = MergeField::ESelectionMode::OrdersHelper;
    Picks picks;
    picks.answers = {"CoinCurrency1", "", "EnergyCurrency1", "CoinCurrency1"};
    // Four charges take the four answers and the blank one drops out, leaving three. The random
    // source is null, so a steered draw has to manage with the picks alone.
    const auto drawn = RuvaraChestContentGenerator(&picks, nullptr).Generate(&config);
    ASSERT_EQ(drawn.size(), 3u);
    const auto plan = RuvaraChestPromisePlanner::Plan(drawn);
    ASSERT_EQ(plan.size(), 3u);
    // Index 1 holds the third answer: the order of the draw is kept and the blank pick leaves no
    // gap. The two equal coin picks stay separate entries.
    EXPECT_EQ(plan[1].id(), "EnergyCurrency1");
    for (const auto& reward : plan) {
        EXPECT_EQ(reward.count(), 1);
        EXPECT_EQ(reward.type(), "MergeFieldGeneral");
    }
    EXPECT_TRUE(RuvaraChestPromisePlanner::Plan({}).empty());
    // One drawn entry with an amount of 2 becomes two rewards.
    EXPECT_EQ(RuvaraChestPromisePlanner::Plan({Rewards::PendingRewardData("JamItem2", 2, Rewards::ERewardType::General)}).size(), 2u);
}

TEST(RuvaraChest, AChestWithoutChargesOrWithoutAConfigFails) {
    MergeField::GeneratorConfig config;
    config.id = "Empty";
    config.charges = 0;
    platform::Random random(7);
    // Caught by hand because the text matters too: it must name the chest's id.
    try {
        RuvaraChestContentGenerator(nullptr, &random).Generate(&config);
        FAIL() << "a chest without charges is refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "chest generator config Empty has no charges");
    }
    // A missing config is reported with another exception type than a chest without charges.
    EXPECT_THROW(RuvaraChestContentGenerator(nullptr, &random).Generate(nullptr), std::invalid_argument);
}

// The arc tops out the arc height above the higher end: above the start for a
// cell below it, above the cell for one higher up.
TEST(RuvaraQueenAvatarFlight, TheArcPeaksItsHeightAboveTheHigherEnd) {
    // With a height of 1.2 the peaks are max(0, -3) + 1.2 = 1.2, max(0, 2) + 1.2 = 3.2 and max(1,
    // 1) + 1.2 = 2.2.
    const struct {
        float y0, y1, peak;
    } cases[] = {{0, -3, 1.2f}, {0, 2, 3.2f}, {1, 1, 2.2f}};
    for (const auto& c : cases) {
        float top = -1e9f;
        // The peak is found by sampling 10001 points of the flight, so the check doesn't depend on
        // the moment at which the arc tops out.
        for (int i = 0; i <= 10000; ++i) top = std::max(top, RuvaraQueenAvatarAnimator::ArcY(c.y0, c.y1, 1.2f, i / 10000.0f));
        EXPECT_NEAR(top, c.peak, 1e-3f) << c.y0 << " to " << c.y1;
        EXPECT_NEAR(RuvaraQueenAvatarAnimator::ArcY(c.y0, c.y1, 1.2f, 0), c.y0, 1e-5f);
        EXPECT_NEAR(RuvaraQueenAvatarAnimator::ArcY(c.y0, c.y1, 1.2f, 1), c.y1, 1e-5f);
    }
}

TEST(RuvaraQueenAvatarFlight, TheItemGrowsAfterHalfTheFlightToItsPeakAndBackBeforeLanding) {
    // Built without a node or skeleton: the scale and the skin name come from the avatar's own
    // fields.
    RuvaraQueenAvatarAnimator avatar;
    EXPECT_FLOAT_EQ(avatar.ScaleFactor(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(avatar.ScaleFactor(0.5f), 1.0f);
    EXPECT_NEAR(avatar.ScaleFactor(0.75f), 1.2f, 1e-5f);
    EXPECT_NEAR(avatar.ScaleFactor(1.0f), 1.0f, 1e-5f);
    // The same chest is mapped twice, so the search has to go on past the blank name instead of
    // stopping at the first matching id.
    avatar._chestSkins = {{"TreasureChest1", ""}, {"TreasureChest1", "gold"}, {"TreasureChest2", "silver"}};
    EXPECT_EQ(avatar.SkinNameFor("TreasureChest1"), "gold") << "a mapping without a name is skipped";
    EXPECT_EQ(avatar.SkinNameFor("TreasureChest3"), "TreasureChest3");
}

// A table that can't be opened gives an empty string here, not an error.
std::string ReadShipped(const char* table) {
    std::ifstream in(testsupport::SourceDir() / "Orchardy/Resources/Data" / table);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every row of the shipped chain is a queen's chest order (another client would
// end the chain), whose chest has charges and whose items exist.
TEST(ShippedRuvaraOrders, EveryRowIsAChestOrderOfChargedChestsAndKnownItems) {
    auto rows = testsupport::LoadTable<SpecialEvents::Ruvara::RuvaraOrdersRepository>(ReadShipped("ruvaraOrders.json"));
    auto generators = testsupport::LoadTable<MergeField::GeneratorConfigsRepository>(ReadShipped("generatorConfigs.json"));
    auto items = testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(ReadShipped("itemDescriptors.json"));
    // Without this check an empty table would pass, as the loop below would have nothing to test.
    ASSERT_FALSE(rows->orders().empty());
    for (const auto& row : rows->orders()) {
        EXPECT_EQ(row.clientName, "RuvaraQueen") << row.ToString();
        const MergeField::GeneratorConfig* chest = generators->Find(row.chestConfigId);
        // Has to be an ASSERT, since the next line dereferences the chest.
        ASSERT_NE(chest, nullptr) << row.ToString();
        EXPECT_GT(chest->charges, 0) << row.chestConfigId;
        for (const auto& item : row.items) EXPECT_TRUE(items->descriptors().count(item)) << item;
    }
}

} // namespace
