/*
 * Checks how the service reads the no-ads offer from remote configuration and how its bundle is
 * paid when no window takes part. Each test prepares the remote text or the player first and calls
 * Start afterwards, because the balance is read once per run. Purchases are answered through
 * Resolve or arrive through DeliverLate, and the payment is then read from the ledger. The last
 * test carries the reward record from one world into another, as a stopped and restarted game
 * would.
 */
#include "shop/interstitials/InterstitialWorld.h"

#include "rewards/service/RewardPromise.h"
#include "shop/ads/NoAdsOfferBalance.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace adtest {
namespace {

using Strings = std::vector<std::string>;

// Every case must end the same way: no offer, one report, no request to the store and no grant by
// any route, whether buying, granting, registering or late delivery.
TEST(NoAdsOfferBalance, AMissingOrBrokenBalanceHidesTheOfferAndIsReportedOnce) {
    const struct {
        const char* name;
        std::optional<std::string> balance;
    } cases[] = {
        {"missing", std::nullopt},
        {"blank sku", R"({"skuBase": "", "rewards": [{"id": "NoAdsGems", "type": "Instant", "amount": 150}]})"},
        {"white-space sku", R"({"skuBase": "  ", "rewards": [{"id": "NoAdsGems", "type": "Instant"}]})"},
        {"rewards with blank ids", R"({"skuBase": "fennwick.offer.noads", "rewards": [{"id": " "}, null, {"type": "Instant"}]})"},
        {"no rewards", R"({"skuBase": "fennwick.offer.noads"})"},
        {"rewards not a list", R"({"skuBase": "fennwick.offer.noads", "rewards": {"id": "NoAdsGems"}})"},
        {"not json", "{skuBase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The memory of what was reported and the recent log outlive a world. Without both resets
        // a later case could find its report suppressed, or count a line left by the case before.
        Core::RepeatedReports::Reset();
        platform::Log::ClearRecent();
        InterstitialWorld world;
        // The world starts with a valid balance, so each case has to replace or erase it before
        // Start.
        if (c.balance) world.remote->texts["no_ads_offer_balance"] = *c.balance;
        else world.remote->texts.erase("no_ads_offer_balance");
        auto& service = world.Start();
        EXPECT_FALSE(service.GetNoAdsOffer());
        // Asked a second time on purpose: the count of one below shows that the repeat adds no
        // second report.
        EXPECT_FALSE(service.GetNoAdsOffer());
        EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'no_ads_offer_balance' is missing or broken"), 1);
        auto bought = service.TryPurchaseNoAdsOffer("NoAdsOfferWindow", "badge_click");
        // The task is already complete although nobody called Resolve, so the refusal came without
        // waiting for a purchase.
        ASSERT_TRUE(bought.IsCompleted());
        EXPECT_FALSE(bought.Result());
        EXPECT_TRUE(world.purchases->requests.empty()) << "nothing is asked of the store";
        EXPECT_FALSE(service.GrantNoAdsOffer());
        EXPECT_FALSE(service.RegisterNoAdsOfferBundle());
        EXPECT_FALSE(world.purchases->DeliverLate("fennwick.offer.noads")) << "no SKU is owned";
    }
}

TEST(NoAdsOfferBalance, TheBalanceIsReadOnlyOnceRemoteConfigurationHasLoadedAndSellsExactlyItsSku) {
    InterstitialWorld world;
    // Set before Start, so the service meets a configuration that is still loading although its
    // text is already there.
    world.remote->state.SetValue(Core::ELoadingState::Loading);
    auto& service = world.Start();
    EXPECT_FALSE(service.GetNoAdsOffer()) << "not yet read";
    // No Step follows, so the offer has to be available without a frame passing.
    world.remote->state.SetValue(Core::ELoadingState::Loaded);
    const auto offer = service.GetNoAdsOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->sku(), "fennwick.offer.noads");
    ASSERT_EQ(offer->GetRewards().size(), 1u);
    EXPECT_EQ(offer->GetRewards()[0].id(), "NoAdsGems");
    EXPECT_EQ(offer->GetRewards()[0].count(), 150);
    // The SKU must match in full: a longer one that merely begins with the offer's SKU is refused,
    // and so is an empty one.
    for (const auto& [sku, sells] : std::vector<std::pair<std::string, bool>>{
             {"fennwick.offer.noads", true}, {"", false}, {"fennwick.offer.noads.sale", false}, {"fennwick.gems.pouch", false}})
        EXPECT_EQ(offer->Sells(sku), sells) << sku;
    // This text has no SKU and would hide the offer if it were read again.
    world.remote->texts["no_ads_offer_balance"] = "{}";
    EXPECT_TRUE(service.GetNoAdsOffer()) << "read once per run";
}

TEST(NoAdsOfferBalance, AnOrderDeliveredAfterARestartPaysTheBundleAndEndsInterstitialsWithoutAWindow) {
    InterstitialWorld world;
    // Set directly, so no level-up is presented; the LevelUp to 4 after Start is what switches
    // interstitials on.
    world.player->level.SetValue(3);
    world.Start();
    world.player->LevelUp(4);
    ASSERT_TRUE(world.service->isInterstitialEnabledRx().Value());
    // The second start shows that the enabled state comes back from the saved record, with no new
    // level-up.
    world.Start();
    ASSERT_TRUE(world.service->isInterstitialEnabledRx().Value());
    EXPECT_FALSE(world.purchases->DeliverLate("fennwick.gems.pouch"));
    // This run made no purchase request, so the handler registered by the second Start has to pay
    // the bundle by itself.
    EXPECT_TRUE(world.purchases->DeliverLate("fennwick.offer.noads"));
    world.Step(0.2);
    EXPECT_EQ(world.ledger.applied["NoAdsGems"], 150);
    EXPECT_EQ(world.granted, (Strings{"PurchaseRedelivery_fennwick.offer.noads enqueued", "NoAdsGems enqueued"}));
    EXPECT_TRUE(world.service->saveData().isNoAdsPurchased);
    EXPECT_FALSE(world.service->isInterstitialEnabledRx().Value());
    // The counter runs across both starts, so this is the total for the whole test.
    EXPECT_EQ(world.save->saves, 1);
    EXPECT_TRUE(world.windows->journal.empty());
}

// The window's buy registers the bundle as soon as the purchase resolves and
// grants it only after it has closed; the registered bundle goes into the
// reward record that the purchase's commit saves a frame later, so a game
// stopped during the close pays it at the next start.
TEST(NoAdsOfferBalance, ABundleRegisteredButNotYetGrantedIsPaidByTheNextStart) {
    // Declared outside the block because the first world is destroyed at its end, and this record
    // is all that survives.
    std::optional<Rewards::RewardService::SaveData> rewardsOnDisk;
    {
        InterstitialWorld world;
        world.Start();
        auto bought = world.service->TryPurchaseNoAdsOffer("NoAdsOfferWindow", "auto");
        world.purchases->Resolve(true);
        ASSERT_TRUE(bought.Result());
        auto bundle = world.service->RegisterNoAdsOfferBundle();
        ASSERT_TRUE(bundle);
        // Registered means noted in the reward record but not yet handed over, which is why
        // granted is still empty.
        EXPECT_EQ(bundle->stateRx().Value(), Rewards::EPromiseState::Registered);
        EXPECT_TRUE(world.granted.empty()) << "nothing is presented while the window closes";
        rewardsOnDisk = world.rig.service->GetSave(); // the commit, then the game is stopped
    }
    // A separate world with its own ledger, whose interstitial service knows of no purchase. The
    // 150 gems can therefore come from nowhere but the loaded reward record.
    InterstitialWorld next;
    next.Start();
    next.rig.service->LoadSave(*rewardsOnDisk, 1);
    auto paid = next.rig.service->GrantMissedRewards();
    next.Step(0.5);
    EXPECT_EQ(next.ledger.applied["NoAdsGems"], 150);
}

} // namespace
} // namespace adtest
