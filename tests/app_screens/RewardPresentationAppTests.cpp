/*
 * Boots the game in process, gathers one list of rewards from three sources and asks the game's
 * own presenter resolver to draw each entry. The sources are literal rows, containers defined here
 * at run time, and containers read from the static data tables. Log counts taken just before the
 * drawing loop are compared with counts taken after it, so a reward has to yield a sprite and also
 * leave the log free of two kinds of line. Booting comes first because the services, tables and
 * sprites are all taken from the running app's container.
 */
#include "InProcessApp.h"

#include "collections/tables/StickerCollectionAssetsConfig.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_screen/tools/pots/PotTableRenderingConfig.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "rewards/presentation/IRewardPresenter.h"
#include "rewards/presentation/IRewardPresenterResolver.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "support/LogLines.h"

#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace Rewards = Orchardy::Scripts::Rewards;

// Whatever the game grants, its presentation draws it with a picture and
// reports nothing: every reward kind, and every container the features
// define (by the ids they give them), as the running game's configuration and
// sprites have them. Mini-merge items are drawn from the running traveler
// event's own items and are left to that event's tests.
TEST(RewardPresentationInTheApp, EveryShippedRewardKindAndContainerIsDrawnWithAPictureAndNoReport) {
    appscreens::InProcessApp app({1080, 1920});
    ASSERT_TRUE(app.BootToGameplay());
    auto& container = app.boot->container();
    auto resolver = container.Resolve<Rewards::IRewardPresenterResolver>();
    auto table = container.Resolve<Rewards::PredefinedRewardContainers>();
    auto data = container.Resolve<Orchardy::Scripts::Data::IStaticDataService>();
    auto pots = container.Resolve<Orchardy::Scripts::MergeScreen::Tools::PotTableRenderingConfig>();
    // The reward list below takes the first pot skin's key, so an empty map has to stop the test
    // here, before begin() is dereferenced.
    ASSERT_FALSE(pots->potSkins.empty());
    const auto& stickerAssets = data->stickerCollectionConfig().assetsConfig();
    // Same guard for the sticker packs, with the pointer tested before its map is read.
    ASSERT_TRUE(stickerAssets && !stickerAssets->packs.empty());

    // Each row is id, amount, type. Some ids repeat under another type on purpose: "cluster" is
    // drawn both as "Cleanup" and as "Renovation", so a row checks the pair and not the id alone.
    std::vector<Rewards::RewardData> rewards = {
        {"CoinCurrency1", 50, "CoinCurrency"},      {"GemCurrency1", 5, "GemCurrency"},
        {"EnergyCurrency1", 10, "EnergyCurrency"},  {"CoinCurrency1", 20, "Currency"},
        {"xp", 10, "Xp"},                           {"SplitterBooster1", 1, "General"},
        {"TreasureChest2", 1, "General"},           {"SplitterBooster1", 1, "MergeFieldGeneral"},
        {stickerAssets->packs.begin()->first, 1, "StickerPack"},
        {pots->potSkins.begin()->first, 1, "Pot"},  {"coin_craze", 15, "CoinCraze"},
        {"mortar", 1, "MortarTool"},                {"flask", 1, "FlaskTool"},
        {"room", 1, "RoomUnlock"},                  {"cluster", 1, "Cleanup"},
        {"cluster", 1, "Renovation"},               {"scenario", 1, "StoryMessenger"},
    };
    // The containers the features define at run time, under the ids they give them.
    const std::vector<std::string> containerIds = {
        "CrystalMineSpecialEvent_crystal_mine_river_0_2", "SeasonPassEndRewards_00000000000000010000000000000002",
        "HatTrickSpecialEvent_grand_prize_hat_trick_1",   "ChainPromotionCard_3",
        "black_friday_stamp_card_grand_prize_9",          "DiscoPartySlot_disco_party_1_4",
        "MiniMergeBookRewards_traveler_1",                "MiniMergeStash_traveler_1_7",
        "PurchaseRedelivery_fennwick.bundle.diamond",     "PurchaseRedelivery_fennwick.bundle.diamond.plus",
        "PurchaseRedelivery_fennwick.bundle.energy_rush", "PurchaseRedelivery_fennwick.bundle.starter",
        "PurchaseRedelivery_fennwick.bundle.magic.big",   "PurchaseRedelivery_fennwick.chain.pot",
        "PurchaseRedelivery_fennwick.gems.vault",         "PurchaseRedelivery_fennwick.pact.small",
        "PurchaseRedelivery_fennwick.quest.offer.big",    "PurchaseRedelivery_fennwick.seasonpass.vip",
        "PurchaseRedelivery_fennwick.voyage.one_plus_one", "PurchaseRedelivery_fennwick.offer.noads",
        "Container_nobody_named",
    };
    // Every container gets the same content, ten of CoinCurrency1, so only the id differs from one
    // of these rows to the next.
    for (const std::string& id : containerIds)
        rewards.push_back(table->Define(id, "Container", {{"CoinCurrency1", 10, "CoinCurrency"}}));
    // The login rewards' and the weekly goals' containers, as their tables define them.
    for (const auto& definition : data->loginRewards().rewardContainers()) rewards.push_back(definition.Record());
    for (const auto& definition : data->weeklyGoals().rewardContainers()) rewards.push_back(definition.Record());

    // Baselines, read after the boot and the Define calls: with 2 matching lines already logged, a
    // total of 2 after the loop still counts as 0 new ones.
    const int invalid = testsupport::LogLinesWith("Invalid reward skipped");
    const int missingArt = testsupport::LogLinesWith("[ContainerArt]");
    for (const Rewards::RewardData& reward : rewards) {
        auto presenter = resolver->Resolve(reward, std::nullopt);
        // Fatal, since the presenter is dereferenced next. The sprite check below is not, so one
        // run can name several rewards without a picture.
        ASSERT_NE(presenter, nullptr) << reward.ToString();
        const Rewards::ResolvedRewardSprite drawn = presenter->ResolveSprite(reward);
        EXPECT_NE(drawn.sprite, nullptr) << "no picture for " << reward.ToString();
    }
    // A sprite alone is not enough: a line logged while any reward was being drawn fails the test
    // here, though the count does not tell which reward caused it.
    EXPECT_EQ(testsupport::LogLinesWith("Invalid reward skipped") - invalid, 0);
    EXPECT_EQ(testsupport::LogLinesWith("[ContainerArt]") - missingArt, 0);
    // Comes after the counts are compared, so nothing logged while the run ends can enter them.
    app.EndRun();
}

} // namespace
