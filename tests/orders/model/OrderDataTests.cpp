/*
 * Checks the order model: naming, status stamps, equivalence, matching scores, derived values and
 * extra rewards, and then the slot order of SlotReactiveDictionary. The fixture builds orders from
 * chain and level pairs over one shared chain config, so expected figures can be computed with the
 * same WorthOf, PriceOf and CraftSecondsOf helpers. Notification tests subscribe first and then
 * count or collect what arrives, which also pins down the calls that must stay silent.
 */
#include "orders/OrdersWorld.h"

#include "core/time/ServerTime.h"
#include "orders/SlotReactiveDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace orderstest;
using testing::ElementsAre;

class OrderDataTest : public testing::Test {
protected:
    // Adds the requirements in the order given, which ToString and the score matrix depend on. The
    // default craft time of -1 means no override, so the time is derived from the ingredients.
    std::shared_ptr<OrderData> Order(const std::vector<std::pair<std::string, int>>& items, int32_t id = 1,
                                     int32_t overrideCraftTime = -1) {
        auto order = std::make_shared<OrderData>(id, -1, EStaticOrderDifficulty::Undefined, nullptr, "", overrideCraftTime, false);
        for (const auto& [chain, lvl] : items) order->requirements.emplace_back(ChainOf(*config, chain), lvl);
        return order;
    }
    IngredientData Ingredient(const std::string& chain, int lvl) { return IngredientData(ChainOf(*config, chain), lvl); }

    std::shared_ptr<MergeField::MergeFieldConfig> config = MakeChains();
};

TEST_F(OrderDataTest, AnEmptyNameBecomesTheIdsNameAndTheTextFormListsTheIngredients) {
    auto order = Order({{"Leaf", 2}, {"Berry", 3}}, 7);
    EXPECT_EQ(order->name(), "Order_7");
    EXPECT_EQ(order->ToString(), "id: 7, sId: -1, name: Order_7, status: Open, items: [Leaf2, Berry3]");
    OrderData named(8, 3, EStaticOrderDifficulty::Easy, nullptr, "Picnic", -1, false);
    EXPECT_EQ(named.name(), "Picnic");
}

TEST_F(OrderDataTest, TheSameStatusKeepsTheStampAndANewOneIsStampedBeforeSubscribersHear) {
    auto order = Order({{"Leaf", 1}});
    // A new order is already Open, so this changes nothing and its stamp stays zero.
    order->SetStatus(EOrderStatus::Open);
    EXPECT_TRUE(order->statusUpdateTimestamp().IsZero());

    std::vector<Core::DateTime> seen;
    // Skip(1) drops the current value that is replayed on subscribing; without it seen would hold
    // two entries. The stamp is read inside the callback, which proves it is written before the
    // status is published.
    auto watch = order->statusRx().AsObservable().Skip(1).Subscribe([&](EOrderStatus) { seen.push_back(order->statusUpdateTimestamp()); });
    const Core::DateTime before = Core::ServerTime::UtcNow();
    order->SetStatus(EOrderStatus::InProgress);
    ASSERT_EQ(seen.size(), 1u);
    // The exact time cannot be known, so the stamp is bracketed between two clock readings.
    EXPECT_GE(seen[0], before);
    EXPECT_LE(seen[0], Core::ServerTime::UtcNow());

    const auto given = Core::DateTime::Utc(5'000'000'000);
    order->SetStatus(EOrderStatus::Completed, given);
    EXPECT_EQ(order->statusUpdateTimestamp(), given);
    // An explicit time does not help when the status is unchanged: the earlier stamp remains.
    order->SetStatus(EOrderStatus::Completed, Core::DateTime::Utc(9));
    EXPECT_EQ(order->statusUpdateTimestamp(), given);
}

TEST_F(OrderDataTest, EquivalencePairsIngredientsOneToOneInAnyOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> a, b;
        bool equivalent;
    };
    // The second case is the telling one: both sides hold the same kinds and the same number of
    // items, but Leaf1 appears twice on one side and once on the other. A check that merely looked
    // for each item on the other side would accept it.
    const std::vector<Case> cases = {
        {{{"Leaf", 1}, {"Leaf", 1}, {"Berry", 2}}, {{"Leaf", 1}, {"Berry", 2}, {"Leaf", 1}}, true},
        {{{"Leaf", 1}, {"Leaf", 1}, {"Berry", 2}}, {{"Leaf", 1}, {"Berry", 2}, {"Berry", 2}}, false},
        {{{"Leaf", 1}, {"Berry", 2}}, {{"Leaf", 1}, {"Berry", 2}, {"Berry", 2}}, false},
        {{{"Leaf", 1}}, {{"Leaf", 2}}, false},
        {{{"Leaf", 3}}, {{"Berry", 3}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Order(c.a)->IsEquivalent(*Order(c.b)), c.equivalent) << Order(c.a)->ToString() << " / " << Order(c.b)->ToString();
        // Asked both ways round, because a one-sided search could pass in one direction and fail
        // in the other.
        EXPECT_EQ(Order(c.b)->IsEquivalent(*Order(c.a)), c.equivalent);
    }
}

TEST_F(OrderDataTest, EffortScoreFallsWithTheMergesStillNeeded) {
    struct Case {
        IngredientData offered, required;
        float score;
    };
    // A Leaf1 offered for a Leaf3 costs 4/256, giving 0.984375; the next test has 2/256 for a gap
    // of one level, so the cost doubles per level. An exact match scores a full 1. An item above
    // the required level scores 0, as does one from another chain.
    const std::vector<Case> cases = {
        {Ingredient("Leaf", 3), Ingredient("Leaf", 3), 1.0f},
        {Ingredient("Leaf", 4), Ingredient("Leaf", 3), 0.0f},
        {Ingredient("Leaf", 1), Ingredient("Leaf", 3), 1.0f - 4.0f / 256.0f},
        {Ingredient("Berry", 1), Ingredient("Leaf", 1), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(IngredientData::EffortScore(c.offered, c.required), c.score) << c.offered.ToString() << " for " << c.required.ToString();
}

TEST_F(OrderDataTest, MatchingScoreIsMaximalForAnEquivalentOrderAndOtherwiseTheBestPairing) {
    std::optional<std::vector<std::vector<float>>> matrix;
    // Equivalence is found before any scoring, so the answer is the maximum and the matrix stays
    // unset.
    EXPECT_EQ(Order({{"Leaf", 2}, {"Berry", 1}})->GetMatchingScore(*Order({{"Berry", 1}, {"Leaf", 2}}), matrix), INT_MAX);
    EXPECT_FALSE(matrix.has_value());

    // Offered Leaf1 and Berry3 against required Berry3, Leaf2: the best pairing
    // takes Berry3 for Berry3 (1) and Leaf1 for Leaf2 (1 - 2/256).
    const int32_t score = Order({{"Berry", 3}, {"Leaf", 2}})->GetMatchingScore(*Order({{"Leaf", 1}, {"Berry", 3}}), matrix);
    ASSERT_TRUE(matrix.has_value());
    ASSERT_EQ(matrix->size(), 2u);
    EXPECT_EQ((*matrix)[0].size(), 2u);
    // The sum of the pair scores is scaled by 1000 and cut to an integer: 1.9921875 becomes 1992.
    // In the case below, the single pair gives 992, although an exact match was on offer.
    EXPECT_EQ(score, static_cast<int32_t>((2.0f - 2.0f / 256.0f) * 1000.0f));
    // More offered items than required: rows take free columns in turn, so the
    // first offered item claims the only column and the exact match is left out.
    EXPECT_EQ(Order({{"Leaf", 2}})->GetMatchingScore(*Order({{"Leaf", 1}, {"Leaf", 2}}), matrix),
              static_cast<int32_t>((1.0f - 2.0f / 256.0f) * 1000.0f));
}

TEST_F(OrderDataTest, CraftTimeWorthAndPriceComeFromTheIngredientsUnlessOverridden) {
    auto order = Order({{"Leaf", 2}, {"Berry", 3}});
    EXPECT_EQ(order->EvaluateCraftTime(), std::chrono::seconds(CraftSecondsOf(2) + CraftSecondsOf(3)));
    EXPECT_EQ(order->EvaluateValuability(), WorthOf(2) + WorthOf(3));
    EXPECT_EQ(order->EvaluateOrderPrice(), PriceOf(2) + PriceOf(3));
    // An override of 45 replaces the derived time, while 0 in the next line is treated like no
    // override.
    EXPECT_EQ(Order({{"Leaf", 2}}, 1, 45)->EvaluateCraftTime(), std::chrono::seconds(45));
    EXPECT_EQ(Order({{"Leaf", 2}}, 1, 0)->EvaluateCraftTime(), std::chrono::seconds(CraftSecondsOf(2)));
}

// Copying an ingredient copies handles to the same reactive states, so a match marked on a copy
// shows on the order too. The untouched field flag shows that the states are separate from each
// other.
TEST_F(OrderDataTest, CopiesOfAnIngredientShareTheirStates) {
    auto order = Order({{"Leaf", 2}});
    IngredientData copy = order->requirements[0];
    copy.stateRx().SetValue(EIngredientMatchState::Matched);
    copy.isInStorageRx().SetValue(true);
    EXPECT_EQ(order->requirements[0].stateRx().Value(), EIngredientMatchState::Matched);
    EXPECT_TRUE(order->requirements[0].isInStorageRx().Value());
    EXPECT_FALSE(order->requirements[0].isOnFieldRx().Value());
    EXPECT_EQ(copy.itemConfig().descriptor.id, "Leaf2");
    EXPECT_TRUE(copy.SameAs(order->requirements[0].itemConfig().descriptor));
}

TEST_F(OrderDataTest, ExtraRewardsSignalOnceForEachChangeAndIgnoreNothing) {
    auto order = Order({{"Leaf", 1}});
    int changes = 0;
    auto watch = order->extraRewardsChanged().Subscribe([&](rx::Unit) { ++changes; });
    order->AddExtraReward(std::nullopt);
    // An empty reward and a null predicate are both accepted and raise no signal.
    order->RemoveExtraRewards(nullptr);
    EXPECT_EQ(changes, 0);
    order->AddExtraReward(Rewards::RewardData("GemCurrency", 2, "General"));
    order->AddExtraReward(Rewards::RewardData("Tulip", 1, "Skin"));
    order->AddExtraReward(Rewards::RewardData("GemCurrency", 5, "General"));
    EXPECT_EQ(changes, 3);
    // Two rewards match and leave in one call, yet the count rises by one, from 3 to 4. A
    // predicate that matches nothing leaves it at 4.
    order->RemoveExtraRewards([](const Rewards::RewardData& r) { return r.id() == "GemCurrency"; });
    EXPECT_EQ(changes, 4);
    order->RemoveExtraRewards([](const Rewards::RewardData& r) { return r.id() == "Nothing"; });
    EXPECT_EQ(changes, 4);
    ASSERT_EQ(order->extraRewards().size(), 1u);
    EXPECT_EQ(order->extraRewards()[0].id(), "Tulip");
}

TEST(SlotReactiveDictionaryTest, AnEntryAddedAfterRemovalsTakesTheLastFreedSlot) {
    SlotReactiveDictionary<int, std::string> board;
    std::vector<int> added, removed;
    auto a = board.ObserveAdd().Subscribe([&](const auto& e) { added.push_back(e.key); });
    auto r = board.ObserveRemove().Subscribe([&](const auto& e) { removed.push_back(e.key); });
    for (int id : {1, 2, 3, 4}) board.Add(id, "o" + std::to_string(id));
    // A duplicate key is refused without a notification, which is why 2 appears once in the added
    // list.
    EXPECT_FALSE(board.Add(2, "again"));
    board.Remove(2);
    board.Remove(4);
    EXPECT_FALSE(board.Remove(4));
    board.Add(5, "o5");  // slot of 4, freed last
    board.Add(6, "o6");  // slot of 2
    board.Add(7, "o7");  // a new slot at the end
    // Iteration follows the slots, not the order of adding. Removing 2 and then 4 frees two slots
    // that are reused last first, so 5 lands between 3 and 7 and 6 lands between 1 and 3.
    std::vector<int> order;
    for (const auto& [id, value] : board) order.push_back(id);
    EXPECT_THAT(order, ElementsAre(1, 6, 3, 5, 7));
    EXPECT_EQ(board.Count(), 5u);
    EXPECT_THAT(added, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_THAT(removed, ElementsAre(2, 4));
    std::string held;
    EXPECT_TRUE(board.TryGet(6, held));
    EXPECT_EQ(held, "o6");
    EXPECT_FALSE(board.TryGet(2, held));
}

} // namespace
