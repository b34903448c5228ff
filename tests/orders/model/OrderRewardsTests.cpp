/*
 * Checks how order rewards are valued, paid out, stored and grouped, and how the panel picks a
 * delay for a group. A reward has two separate tracks: Commit pays the amount, while
 * ApplyAnimationProgress feeds the display in portions. The tests collect both through callbacks
 * to show that neither track exceeds the amount. Group ranks and delays are checked with small
 * tables that include empty and out-of-range input.
 */
#include "orders/OrderPanelConfig.h"
#include "orders/OrdersWorld.h"
#include "orders/rewards/OrderRewardGroups.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace orderstest;
using testing::ElementsAre;

TEST(CoinsOrderRewardTest, TheAmountIsThePriceTimesTheFactorRoundedHalfToEvenAndAtLeastOne) {
    struct Case {
        int32_t price;
        float factor;
        int32_t coins;
    };
    // Halves go to the even neighbour: 5 x 0.5 is 2.5 and gives 2, 7 x 0.5 is 3.5 and gives 4, 9 x
    // 0.5 is 4.5 and gives 4. Results of zero, such as 0 x 1 or the rounded 0.3, are raised to 1.
    for (const Case& c : std::vector<Case>{{0, 1.0f, 1}, {5, 1.0f, 5}, {5, 0.5f, 2}, {7, 0.5f, 4}, {9, 0.5f, 4}, {3, 0.1f, 1}})
        EXPECT_EQ(CoinsOrderReward::EvaluateAmount(c.price, c.factor), c.coins) << c.price << " x " << c.factor;

    auto config = MakeChains();
    OrderData order(1, -1, EStaticOrderDifficulty::Undefined, nullptr, "", -1, false);
    order.requirements.emplace_back(ChainOf(*config, "Leaf"), 2);
    order.requirements.emplace_back(ChainOf(*config, "Berry"), 1);
    CoinsOrderReward reward(order, nullptr, nullptr);
    EXPECT_EQ(reward.amount(), PriceOf(2) + PriceOf(1));
    order.requirements.emplace_back(ChainOf(*config, "Berry"), 4);
    EXPECT_EQ(reward.amount(), PriceOf(2) + PriceOf(1)) << "the amount is fixed when the reward is made";
    EXPECT_EQ(reward.collectSoundPath(), "CoinCollectClip");
    EXPECT_EQ(reward.priority(), 1000);
    // This literal is tied to the price helper: the prices of levels 2 and 1 have to add up to 15.
    EXPECT_EQ(reward.ToString(), "+15");
}

TEST(CollectableOrderRewardTest, CommitPaysOnceAndTheAnimationNeverShowsMoreThanTheAmount) {
    std::vector<int32_t> committed, shown;
    EnergyOrderReward reward(10, [&](int32_t a) { committed.push_back(a); }, [&](int32_t a) { shown.push_back(a); });
    EXPECT_EQ(reward.priority(), 900);
    EXPECT_EQ(reward.collectSoundPath(), "EnergyCollectClip");
    reward.Commit();
    reward.Commit();
    EXPECT_THAT(committed, ElementsAre(10));
    EXPECT_TRUE(reward.isCommitted());
    // The portions -3 and 0 are ignored. The first 7 is shown whole, the second is cut to the 3
    // that remain of 10, and the third finds nothing left and makes no call.
    for (int32_t portion : {-3, 0, 7, 7, 7}) reward.ApplyAnimationProgress(portion);
    EXPECT_THAT(shown, ElementsAre(7, 3));
    EXPECT_EQ(reward.animatedAmount(), 10);

    // Both callbacks may be null; progress is still tracked and capped, here from 9 down to 4.
    EnergyOrderReward silent(4, nullptr, nullptr);
    silent.Commit();
    silent.ApplyAnimationProgress(9);
    EXPECT_EQ(silent.animatedAmount(), 4);
}

// A feature's own reward, kept under its base type's key.
class EventPointsReward final : public CollectableOrderReward {
public:
    explicit EventPointsReward(int32_t amount) : CollectableOrderReward(amount, 500, "PointsClip", nullptr, nullptr) {}
};

TEST(OrderRewardCollectionTest, RewardsAreKeyedByTheTypeNamedAtTheCall) {
    OrderRewardCollection rewards;
    int32_t amount = -1;
    EXPECT_FALSE(rewards.TryGet<EventPointsReward>(amount));
    // A failed lookup overwrites the out parameter with 0 instead of leaving the -1.
    EXPECT_EQ(amount, 0);

    rewards.Add<CollectableOrderReward>(std::make_shared<EventPointsReward>(6));
    rewards.Add<EnergyOrderReward>(std::make_shared<EnergyOrderReward>(3, nullptr, nullptr));
    EXPECT_FALSE(rewards.TryGet<EventPointsReward>(amount)) << "the key is the call's type, not the object's class";
    EXPECT_TRUE(rewards.TryGet<CollectableOrderReward>(amount));
    EXPECT_EQ(amount, 6);
    EXPECT_EQ(rewards.Get<EnergyOrderReward>(), 3);
    EXPECT_EQ(rewards.GetRx<EnergyOrderReward>().Value(), 3);
    EXPECT_EQ(rewards.rewardsRx().Count(), 2u);
    // A second reward under a taken key throws rather than replacing or adding to the first.
    EXPECT_THROW(rewards.Add<EnergyOrderReward>(std::make_shared<EnergyOrderReward>(1, nullptr, nullptr)), std::logic_error);

    rewards.Remove<EnergyOrderReward>();
    EXPECT_FALSE(rewards.TryGet<EnergyOrderReward>(amount));
    // For a missing key Get throws, whereas TryGet above reports false; callers unsure of the key
    // should use TryGet.
    EXPECT_THROW(rewards.Get<EnergyOrderReward>(), std::out_of_range);
    rewards.Clear();
    EXPECT_EQ(rewards.rewardsRx().Count(), 0u);
}

// Carries nothing but a group number, which is all that the ranking looks at in this test.
class GroupedReward final : public SimpleOrderReward {
public:
    explicit GroupedReward(int32_t g) { group(g); }
};

TEST(OrderRewardGroupsTest, ARankCountsTheDistinctGroupsBeforeIt) {
    const std::vector<std::shared_ptr<IOrderReward>> rewards = {std::make_shared<GroupedReward>(1), std::make_shared<GroupedReward>(0),
                                                                std::make_shared<GroupedReward>(1)};
    struct Case {
        const std::vector<std::shared_ptr<IOrderReward>>* rewards;
        int32_t extras, group, rank;
    };
    const std::vector<std::shared_ptr<IOrderReward>> none;
    // The three rewards use groups 1, 0 and 1, so there are two distinct groups with ranks 0 and
    // 1. Extra rewards come after them, each as a group of its own, with ranks 2 and 3. With no
    // rewards the extras start at rank 0. LAST_GROUP with no extras gets 2, the number of distinct
    // groups before it.
    for (const Case& c : std::vector<Case>{{&rewards, 2, 0, 0},
                                           {&rewards, 2, 1, 1},
                                           {&rewards, 2, OrderRewardGroups::ExtraRewardGroup(0), 2},
                                           {&rewards, 2, OrderRewardGroups::ExtraRewardGroup(1), 3},
                                           {&none, 3, 100, 0},
                                           {&none, 3, 101, 1},
                                           {&none, 3, 102, 2},
                                           {&rewards, 0, OrderRewardGroups::LAST_GROUP, 2}})
        EXPECT_EQ(OrderRewardGroups::RankOf(*c.rewards, c.extras, c.group), c.rank) << c.group;
}

TEST(OrderPanelConfigTest, AGroupDelayIsClampedToTheListAndZeroWithoutOne) {
    OrderPanelConfig config;
    config._rewardGroupDelays = {0.2f, 0.4f};
    // Index -1 is clamped to the first entry and 5 to the last. An empty list has no last entry to
    // clamp to, so it gives 0.
    EXPECT_FLOAT_EQ(config.RewardGroupDelayFor(-1), 0.2f);
    EXPECT_FLOAT_EQ(config.RewardGroupDelayFor(1), 0.4f);
    EXPECT_FLOAT_EQ(config.RewardGroupDelayFor(5), 0.4f);
    config._rewardGroupDelays.clear();
    EXPECT_FLOAT_EQ(config.RewardGroupDelayFor(0), 0.0f);
    EXPECT_FLOAT_EQ(OrderPanelConfig{}.RewardGroupDelayFor(3), 0.0f);
}

} // namespace
