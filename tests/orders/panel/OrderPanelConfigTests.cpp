/*
 * Feeds JSON text to `OrderPanelConfig::Read` and checks both what ends up in the config and what
 * is reported in the optional list of problems. One test reads a well-formed text and queries
 * icons, frames, backplates and delays. The other shows that a broken member costs only itself,
 * while a text that is no JSON object gives no config at all.
 */
#include "merge_field/model/EIngredientMatchState.h"
#include "orders/OrderPanelConfig.h"
#include "orders/rewards/OrderRewards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orchardy::Scripts::Orders::CoinsOrderReward;
using Orchardy::Scripts::Orders::EIngredientMatchState;
using Orchardy::Scripts::Orders::EnergyOrderReward;
using Orchardy::Scripts::Orders::IOrderReward;
using Orchardy::Scripts::Orders::OrderPanelConfig;

TEST(OrderPanelConfig, ReadsIconsByRewardClassDecorByClientAndBackplatesByMatchState) {
    std::vector<std::string> problems;
    const auto config = OrderPanelConfig::Read(R"({"rewardGroupDelays": [0, 0.5], "orderViewTemplate": "orders/panel/OrderView",
        "rewardIcons": {"CoinsOrderReward": "coin", "EnergyOrderReward": "heart"},
        "orderDecorFrames": {"RuvaraQueen": "crown_frame"},
        "ingredientMatchStateBackgrounds": {"Default": "plate", "CraftReady": "plate_ready"}})",
                                               &problems);
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(config->orderViewTemplate, "orders/panel/OrderView");
    EXPECT_EQ(config->RewardIconFor(typeid(CoinsOrderReward)), "coin");
    EXPECT_EQ(config->RewardIconFor(typeid(EnergyOrderReward)), "heart");
    // The base interface is not a key in the JSON, so the lookup answers with an empty string
    // instead of failing.
    EXPECT_EQ(config->RewardIconFor(typeid(IOrderReward)), "") << "a kind the panel does not know has no icon";
    EXPECT_EQ(config->orderDecorFrames.at("RuvaraQueen"), "crown_frame");
    // The JSON names the state as text, but the map is keyed by the enum's integer value, hence
    // the cast.
    EXPECT_EQ(config->ingredientMatchStateBackgrounds.at(static_cast<int32_t>(EIngredientMatchState::CraftReady)), "plate_ready");
    // The list is [0, 0.5], so group 1 reads its own entry; group 5 has none and gets the last
    // one, also 0.5.
    EXPECT_EQ(config->RewardGroupDelayFor(1), 0.5f);
    EXPECT_EQ(config->RewardGroupDelayFor(5), 0.5f) << "past the list the last delay holds";
}

TEST(OrderPanelConfig, BrokenMembersAreNamedAndKeepTheirDefaults) {
    std::vector<std::string> problems;
    const auto config = OrderPanelConfig::Read(R"({"rewardGroupDelays": "soon", "rewardIcons": {"CoinsOrderReward": 3},
        "ingredientMatchStateBackgrounds": {"Shiny": "x"}})",
                                               &problems);
    ASSERT_NE(config, nullptr);
    // One problem for each broken member: a string in place of the delay list, a number as the
    // coin icon, and the unknown match state "Shiny".
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_EQ(config->RewardGroupDelayFor(0), 0.0f);
    EXPECT_TRUE(config->rewardIcons.empty());
    EXPECT_TRUE(config->ingredientMatchStateBackgrounds.empty());
    // Valid JSON with an array at the top is refused just like text that does not parse; the
    // problem list is left out here because it is optional.
    EXPECT_EQ(OrderPanelConfig::Read("[1, 2]"), nullptr);
    EXPECT_EQ(OrderPanelConfig::Read("not json"), nullptr);
}

} // namespace
