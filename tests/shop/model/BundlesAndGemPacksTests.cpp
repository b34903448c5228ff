/*
 * Feeds JSON offer lists through a fake remote configuration into the bundle and gem pack
 * balances, then checks which offers survive, who owns a SKU and what a late delivery grants. A
 * late delivery finds its offer by SKU: bundles pass it to a callback, gem packs register a reward
 * promise with the reward service. False comes back when the SKU is unknown or the promise fails
 * at once. Offers are read on demand, so the text can still change until the first read with the
 * configuration loaded.
 */
#include "shop/model/MagicBundlesBalance.h"
#include "shop/model/OutOfGemsBalance.h"

#include "shop/ShopTestFakes.h"
#include "platform/rx/ReactiveProperty.h"
#include "rewards/service/RewardTestSupport.h"

#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
using Rewards::RewardData;
using testsupport::LogLinesWith;

using TextRemoteConfig = shoptest::RemoteConfigFake;

using Loading = shoptest::LoadingFake;

// Five entries, two of them valid: the blank reward id, the null entry and the blank offer id each
// cost one offer. The valid two share a SKU, which lets the tests tell the first from the last.
const char* kBundles = R"({"offers": [
    {"offerId": "bundle_magic_small", "skuBase": "fennwick.bundle.magic", "dailyLimit": 2,
     "rewards": [{"id": "Gems", "type": "Instant", "amount": 30}, {"id": "Energy", "type": "Instant", "amount": 5}]},
    {"offerId": "bundle_magic_twin", "skuBase": "fennwick.bundle.magic", "rewards": [{"id": "Other", "type": "Instant"}]},
    {"offerId": "bundle_magic_empty", "skuBase": "fennwick.bundle.empty", "rewards": [{"id": " ", "type": "Instant"}]},
    null,
    {"offerId": " ", "skuBase": "x", "rewards": [{"id": "a", "type": "Instant"}]}]})";

struct BundlesTest : ::testing::Test {
    BundlesTest() {
        platform::Log::ClearRecent();
        // The balance member is already built when this runs, so its constructor must not be the
        // place where the text is read.
        remote->texts[MagicBundlesBalance::REMOTE_KEY] = kBundles;
    }
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    std::shared_ptr<TextRemoteConfig> remote = std::make_shared<TextRemoteConfig>();
    std::shared_ptr<Loading> staticData = std::make_shared<Loading>();
    std::vector<std::string> lateDeliveries;
    // Declared after the rig, the fakes and lateDeliveries, since it is built from them and must
    // be destroyed before them.
    MagicBundlesBalance bundles{remote, staticData, rig.service,
                                [this](const Data::MagicBundleOfferData& o) { lateDeliveries.push_back(o.offerId); },
                                &rig.broker};
};

TEST_F(BundlesTest, InvalidOffersAreDroppedAloneAndTheFirstOwnsASharedSku) {
    ASSERT_EQ(bundles.offers().size(), 2u);
    EXPECT_EQ(bundles.offers()[0].offerId, "bundle_magic_small");
    EXPECT_EQ(bundles.offers()[0].dailyLimit, 2);
    EXPECT_EQ(bundles.offers()[1].dailyLimit, 1) << "the default limit";
    EXPECT_TRUE(bundles.OwnsSku("fennwick.bundle.magic"));
    EXPECT_FALSE(bundles.OwnsSku("fennwick.bundle.empty"));
    EXPECT_FALSE(bundles.OwnsSku(""));
    ASSERT_TRUE(bundles.GetOffer("bundle_magic_twin"));
    EXPECT_EQ(bundles.GetOffer("nope"), nullptr);

    // Two offers carry this SKU and the first in the list reaches the callback. The unknown SKU
    // leaves the callback uncalled, so the size stays 1.
    EXPECT_TRUE(bundles.GrantLateDelivery("fennwick.bundle.magic"));
    EXPECT_EQ(lateDeliveries, std::vector<std::string>{"bundle_magic_small"});
    EXPECT_FALSE(bundles.GrantLateDelivery("fennwick.unknown"));
    EXPECT_EQ(lateDeliveries.size(), 1u);
}

TEST_F(BundlesTest, ContainersAreDefinedOnceDataAndRemoteConfigurationHaveLoaded) {
    remote->state.SetValue(Core::ELoadingState::Loading);
    // Initialize runs while the configuration is loading and has to wait: the container appears on
    // the change to Loaded, without a second call. The empty list read in between must not be
    // kept.
    bundles.Initialize();
    EXPECT_FALSE(rig.containers->IsPredefinedContainer(RewardData("PurchaseRedelivery_fennwick.bundle.magic", 1, "Container")));
    EXPECT_TRUE(bundles.offers().empty()) << "not read before remote configuration";
    remote->state.SetValue(Core::ELoadingState::Loaded);
    std::vector<RewardData> inside;
    // The container id is PurchaseRedelivery_ plus the SKU. Both offers define it and the later
    // one wins, so the twin's reward is inside, its missing amount read as 1.
    ASSERT_TRUE(rig.containers->TryGetRewardsFromContainer(
        RewardData("PurchaseRedelivery_fennwick.bundle.magic", 1, "Container"), inside));
    EXPECT_EQ(inside, (std::vector<RewardData>{{"Other", 1, "Instant"}})) << "the later offer of the SKU defined last";
}

// An empty reward list makes the offer invalid. The second read must not log again.
TEST_F(BundlesTest, NoValidOfferIsReportedOnce) {
    remote->texts[MagicBundlesBalance::REMOTE_KEY] = R"({"offers": [{"offerId": "a", "skuBase": "b", "rewards": []}]})";
    EXPECT_TRUE(bundles.offers().empty());
    EXPECT_TRUE(bundles.offers().empty());
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'shop_magic_bundles_balance' has no offers: no Magic bundle is on sale"), 1);
}

struct GemPacksTest : ::testing::Test {
    GemPacksTest() {
        platform::Log::ClearRecent();
        // Gives rewards of type GemCurrency a controller. The type NoController gets none, which
        // is what makes the gems_odd promise fail.
        rig.factory->Register("GemCurrency", [this](di::Resolver&, Rewards::IRewardService& s,
                                                    std::shared_ptr<Rewards::RewardPromise> p) {
            auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<Rewards::IRewardController>(c);
        });
        remote->texts[OutOfGemsBalance::REMOTE_KEY] = R"({"offers": [
            {"offerId": "gems_pouch", "skuBase": "fennwick.gems.pouch", "benefitPercent": 0,
             "reward": {"id": "GemCurrency1", "type": "GemCurrency", "amount": 500}, "firstPurchaseBonus": 50},
            {"offerId": "gems_broken", "skuBase": "fennwick.gems.chest", "reward": {"id": "", "type": "GemCurrency"}},
            {"offerId": "gems_odd", "skuBase": "fennwick.gems.vault", "reward": {"id": "Odd", "type": "NoController"},
             "firstPurchaseBonus": 20}]})";
        rig.service->onRewardRegistered()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) {
                registered.push_back(p->data());
                promises.push_back(p);
            })
            .AddTo(subscriptions);
    }
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    std::shared_ptr<TextRemoteConfig> remote = std::make_shared<TextRemoteConfig>();
    std::set<std::string> bonusUsed;
    // The first callback decides whether the bonus is due, the second marks it as used. Marking
    // has to follow a successful grant, or a failed delivery would use up the bonus.
    OutOfGemsBalance packs{remote, rig.service,
                           OutOfGemsBalance::FirstPurchaseBonus{
                               [this](const Data::OutOfGemsOfferData& o) {
                                   return o.firstPurchaseBonus > 0 && !bonusUsed.count(o.offerId);
                               },
                               [this](const Data::OutOfGemsOfferData& o) { bonusUsed.insert(o.offerId); }}};
    rx::CompositeDisposable subscriptions;
    std::vector<RewardData> registered;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
};

TEST_F(GemPacksTest, FirstLateDeliveryCarriesTheBonusOnce) {
    ASSERT_EQ(packs.offers().size(), 2u) << "the pack without a reward id is dropped";
    EXPECT_TRUE(packs.GrantLateDelivery("fennwick.gems.pouch"));
    EXPECT_TRUE(packs.GrantLateDelivery("fennwick.gems.pouch"));
    // 500 + 50 = 550 the first time; then gems_pouch is in bonusUsed and the plain 500 is granted.
    EXPECT_EQ(registered, (std::vector<RewardData>{{"GemCurrency1", 550, "GemCurrency"}, {"GemCurrency1", 500, "GemCurrency"}}));
    for (const auto& p : promises) EXPECT_TRUE(p->isToEnqueue()) << "late deliveries queue their presentation";
    EXPECT_FALSE(packs.OwnsSku("fennwick.gems.chest"));
    EXPECT_FALSE(packs.GrantLateDelivery("fennwick.gems.chest"));
}

// The offer is valid and owns its SKU, so the false result comes from the grant itself.
TEST_F(GemPacksTest, PromiseThatFailsAtOnceLeavesTheOrderPendingAndKeepsTheBonus) {
    EXPECT_TRUE(packs.OwnsSku("fennwick.gems.vault"));
    EXPECT_FALSE(packs.GrantLateDelivery("fennwick.gems.vault"));
    EXPECT_FALSE(bonusUsed.count("gems_odd")) << "nothing was granted, so the first-purchase bonus is still to be had";
}

TEST_F(GemPacksTest, NothingBeforeRemoteConfigurationThenReadOnce) {
    remote->state.SetValue(Core::ELoadingState::Loading);
    EXPECT_TRUE(packs.offers().empty());
    EXPECT_FALSE(packs.OwnsSku("fennwick.gems.pouch"));
    remote->state.SetValue(Core::ELoadingState::Loaded);
    EXPECT_TRUE(packs.OwnsSku("fennwick.gems.pouch"));
    // With the text gone, ownership can come only from the offers parsed on the first loaded read.
    remote->texts.erase(OutOfGemsBalance::REMOTE_KEY);
    EXPECT_TRUE(packs.OwnsSku("fennwick.gems.pouch")) << "read once per start";
}

} // namespace
