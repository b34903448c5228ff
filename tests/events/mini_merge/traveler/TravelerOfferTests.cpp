/*
 * Checks the traveler progress offer: a ladder of rows that unlock as items are discovered, with a
 * free track and a paid one behind a ticket. OfferWorld feeds a balance through the remote config
 * and connects event, directory and offer service to a store whose purchases the test completes by
 * hand. Claims are seen twice, as rewards registered with the fake service and as analytics
 * messages turned into text. Further tests cover a broken or absent balance, the hand-over of
 * unclaimed rewards at a run's end, tickets delivered late, and the saved record.
 */
#include "TravelerWorld.h"

#include "analytics/messages/special_event/MiniMergeProgressOfferClaimedAnalyticMessage.h"
#include "events/mini_merge/traveler/MiniMergeProgressOfferService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseAnalyticData.h"

#include "platform/task/CompletionSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace travelertest;
using testing::ElementsAre;
using testing::IsEmpty;
using testsupport::LogLinesWith;
using RS = MM::MiniMergeProgressOfferState::RewardState;
using Claimed = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::MiniMergeProgressOfferClaimedAnalyticMessage;

// The valid default ladder, which the expected amounts below come from. Rows are keyed by shell 2,
// 3 and 5, and messages number them from 1, so mm_shell_5 is row 3.
constexpr const char* kOffer = R"({"ticketSkuBase": "fennwick.voyage.ticket", "rows": [
    {"itemId": "mm_shell_2", "freeReward": {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 20}, "paidReward": {"id": "GemCurrency", "type": "GemCurrency", "amount": 5}},
    {"itemId": "mm_shell_3", "freeReward": {"id": "EnergyCurrency", "type": "EnergyCurrency", "amount": 10}, "paidReward": {"id": "GemCurrency", "type": "GemCurrency", "amount": 8}},
    {"itemId": "mm_shell_5", "freeReward": {"id": "CoinCurrency", "type": "CoinCurrency", "amount": 50}, "paidReward": {"id": "GemCurrency", "type": "GemCurrency", "amount": 12}}]})";

// A store that answers each purchase when the test says so.
struct DeferredPurchases final : Orchardy::Scripts::Shop::IPurchaseService {
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return subject.AsObservable(); }
    int purchasesCount() const override { return 0; }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    // The task stays open until the test sets a result on the matching entry of pending. requests
    // and pending grow together, so index 0 in both is the same purchase.
    task::Task<bool> RealMoneyPurchase(std::string sku, Orchardy::Scripts::Shop::PurchaseAnalyticData data) override {
        requests.push_back(sku + " " + data.placement + "/" + data.windowName + "/" + data.windowSource);
        pending.emplace_back();
        return pending.back().task();
    }
    // Has a price for the ladder's ticket alone, so a wrong SKU shows up as an empty price.
    std::string GetPrice(const std::string& sku) const override { return sku == "fennwick.voyage.ticket" ? "$4.99" : ""; }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    // Kept so that Deliver can play the store and hand over a purchase later.
    void RegisterDeliveryHandler(std::shared_ptr<Orchardy::Scripts::Shop::IRealMoneyDeliveryHandler> handler) override { handlers.push_back(handler); }
    void RegisterSkuAliasProvider(std::shared_ptr<Orchardy::Scripts::Shop::ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}

    rx::Subject<std::string> subject;
    std::vector<std::string> requests;
    std::vector<task::CompletionSource<bool>> pending;
    std::vector<std::shared_ptr<Orchardy::Scripts::Shop::IRealMoneyDeliveryHandler>> handlers;
};

struct OfferWorld : TravelerWorld {
    // Without an argument the valid ladder is used; nullopt leaves the config key out altogether,
    // which is a different case from a broken text.
    explicit OfferWorld(std::optional<std::string> balance = std::string(kOffer)) {
        if (balance) remote->texts["mini_merge_traveler_progress_offer_balance"] = *balance;
        broker.Receive<Claimed>()
            .Subscribe([this](const Claimed& m) { claims.push_back(m.eventId().value_or("") + " " + std::to_string(m.row()) + " " + m.track().value_or("")); })
            .AddTo(subscriptions);
        event = Make();
        // No presentation queue is needed, since no card is shown in these tests.
        directory = std::make_shared<MM::MiniMergeEventDirectory>(MM::MiniMergeEventDirectory::Events{event}, nullptr);
        MM::MiniMergeProgressOfferService::Dependencies d{directory, purchases, rewards, remote, data, &broker};
        offer = std::make_shared<MM::MiniMergeProgressOfferService>(d);
        // The service starts from a default record here. A test that wants a saved one calls
        // LoadSave afterwards.
        offer->LoadDefaults();
        offer->Initialize();
    }
    // The claim handler writes to claims through this, so it is disposed before the members are
    // destroyed.
    ~OfferWorld() { subscriptions.Dispose(); }
    // Asks for ownership first and grants when the SKU is owned. True means the delivery is
    // acknowledged, false that it stays with the store.
    bool Deliver() { return purchases->handlers.at(0)->OwnsSku("fennwick.voyage.ticket") && purchases->handlers.at(0)->GrantLateDelivery("fennwick.voyage.ticket"); }

    std::shared_ptr<DeferredPurchases> purchases = std::make_shared<DeferredPurchases>();
    std::shared_ptr<MiniMergeTravelerEvent> event;
    std::shared_ptr<MM::MiniMergeEventDirectory> directory;
    std::shared_ptr<MM::MiniMergeProgressOfferService> offer;
    std::vector<std::string> claims;
    rx::CompositeDisposable subscriptions;
};

TEST(MiniMergeTravelerProgressOfferBalance, BrokenBalancesNameTheirFirstProblemAndAnAbsentOneIsSilent) {
    using Balance = MM::MiniMergeTravelerProgressOfferBalance;
    // Problems come in row order and rows count from 1. In the second case row 1 is null, row 2 is
    // fine, row 3 repeats its id, and an id of one blank counts as missing. The paid reward is
    // called vip in these texts.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"({"rows": []})", {"No ticketSkuBase", "No rows"}},
        {R"({"ticketSkuBase": "t", "rows": [null, {"itemId": "a", "freeReward": {"id": "x"}, "paidReward": {"id": "y"}},
            {"itemId": "a", "freeReward": {"id": "x"}, "paidReward": {"id": " "}}, {"itemId": " ", "freeReward": {}, "paidReward": {"id": "y"}}]})",
         {"row 1: empty", "row 3: itemId 'a' is used twice", "row 3: vip reward without an id", "row 4: no itemId", "row 4: free reward without an id"}},
    };
    for (const auto& [json, problems] : cases) {
        const auto data = Balance::Parse(json);
        // Parse gives an optional and Problems takes a pointer, so a balance that could not be
        // parsed arrives as null and is reported as "No config".
        EXPECT_EQ(Balance::Problems(data ? &*data : nullptr), problems) << json;
    }
    EXPECT_EQ(Balance::Problems(nullptr), std::vector<std::string>{"No config"});
    // Reads the real config asset, so an edit there that breaks the ladder fails this test. dump()
    // turns the value back into the text that Parse expects.
    const auto shipped = Balance::Parse(
        nlohmann::json::parse(ReadSource("assets/platform/remote_config.json")).at("values").at("mini_merge_traveler_progress_offer_balance").dump());
    ASSERT_TRUE(shipped.has_value());
    EXPECT_THAT(Balance::Problems(&*shipped), IsEmpty());

    OfferWorld broken(
        R"({"ticketSkuBase": "t", "rows": [{"itemId": "a", "freeReward": {"id": "x"}, "paidReward": {"id": "y"}}, {"itemId": "a", "freeReward": {"id": "x"}, "paidReward": {"id": "y"}}]})");
    broken.Activate(*broken.event, broken.Run(-1, 48));
    // The event itself runs; it is the offer that stays off.
    EXPECT_FALSE(broken.offer->isActiveRx().Value());
    EXPECT_EQ(LogLinesWith("RemoteConfig key 'mini_merge_traveler_progress_offer_balance' is broken: no traveler progress offer. row 2: itemId 'a' is "
                           "used twice"),
              1);
    EXPECT_FALSE(broken.Deliver()) << "an invalid balance leaves a delivery pending";

    // The broken world has just logged a line with the same key, which would spoil the count of
    // zero below.
    platform::Log::ClearRecent();
    OfferWorld absent(std::nullopt);
    absent.Activate(*absent.event, absent.Run(-1, 48));
    EXPECT_FALSE(absent.offer->isActiveRx().Value());
    EXPECT_EQ(LogLinesWith("mini_merge_traveler_progress_offer_balance"), 0) << "an absent balance is silent";
}

TEST(MiniMergeProgressOfferService, RowsUnlockByDiscoveryAndTheTicketOpensThePaidTrack) {
    OfferWorld world;
    world.Activate(*world.event, world.Run(-1, 48));
    ASSERT_TRUE(world.offer->isActiveRx().Value());
    EXPECT_EQ(world.offer->saveData().occurrenceKey, "voyage_1:r0");
    EXPECT_EQ(world.offer->GetTicketPrice(), "$4.99");
    world.event->MarkDiscovered("mm_shell_2");
    auto rows = world.offer->GetRowStates();
    // Discovery opens the free side at once. The paid side becomes Padlocked, meaning that the row
    // is reached and the ticket is missing, while an undiscovered row is Locked on both sides.
    EXPECT_EQ(rows.at(0), (MM::MiniMergeProgressOfferState::Row{"mm_shell_2", true, RS::Claimable, RS::Padlocked}));
    EXPECT_EQ(rows.at(1), (MM::MiniMergeProgressOfferState::Row{"mm_shell_3", false, RS::Locked, RS::Locked}));
    // A padlocked reward is not counted.
    EXPECT_EQ(world.offer->claimableCountRx().Value(), 1);
    // Taking the list empties it, so an unlock is announced once.
    EXPECT_THAT(world.offer->TakeNewlyUnlocked(), ElementsAre("mm_shell_2"));
    EXPECT_THAT(world.offer->TakeNewlyUnlocked(), IsEmpty());

    // The second call joins the purchase in flight instead of starting another, and both tasks
    // finish with its result.
    auto first = world.offer->BuyTicket("window");
    auto second = world.offer->BuyTicket("window");
    EXPECT_TRUE(world.offer->isBuying());
    ASSERT_EQ(world.purchases->requests.size(), 1u) << "two calls share one purchase";
    EXPECT_EQ(world.purchases->requests[0], "fennwick.voyage.ticket MiniMergeProgressOfferService/MiniMergeProgressOfferWindow/window");
    world.purchases->pending[0].TrySetResult(true);
    // The waiting code resumes in the next frame, not inside TrySetResult.
    world.time.Frames(1);
    ASSERT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_TRUE(first.Result() && second.Result());
    EXPECT_TRUE(world.offer->isTicketBought()) << "set at once, before the purchase service's commit";
    // The free reward of row 1 is still unclaimed and its paid one has now opened: 1 + 1 = 2.
    EXPECT_EQ(world.offer->claimableCountRx().Value(), 2);

    world.rewards->registered.clear();
    world.offer->Claim("mm_shell_2", false);
    world.offer->Claim("mm_shell_2", true);
    // A refused claim returns null, whether the reward is already taken or its row still locked.
    EXPECT_EQ(world.offer->Claim("mm_shell_2", true), nullptr);
    EXPECT_EQ(world.offer->Claim("mm_shell_3", false), nullptr) << "a locked row pays nothing";
    EXPECT_THAT(world.claims, ElementsAre("mm_voyage 1 free", "mm_voyage 1 vip")) << "a refused claim publishes nothing";
    EXPECT_EQ(world.rewards->registered, (std::vector<Rewards::RewardData>{{"CoinCurrency", 20, "CoinCurrency"}, {"GemCurrency", 5, "GemCurrency"}}));
    EXPECT_EQ(world.offer->claimableCountRx().Value(), 0);
    rows = world.offer->GetRowStates();
    EXPECT_EQ(rows.at(0).free, RS::Claimed);
    EXPECT_EQ(rows.at(0).paid, RS::Claimed);
}

TEST(MiniMergeProgressOfferService, ClaimAllBatchesItsNotificationAndANewGenerationStartsClean) {
    OfferWorld world;
    world.Activate(*world.event, world.Run(-1, 1));
    for (const char* id : {"mm_shell_2", "mm_shell_3", "mm_shell_5"}) world.event->MarkDiscovered(id);
    int changes = 0;
    // Subscribed after the discoveries, so the count covers the batch and nothing before it.
    auto sub = world.offer->changedRx().Subscribe([&](const rx::Unit&) { ++changes; });
    const auto claimed = world.offer->ClaimAll(false);
    ASSERT_EQ(claimed.size(), 3u);
    EXPECT_EQ(claimed[2].first, "mm_shell_5");
    EXPECT_THAT(world.claims, ElementsAre("mm_voyage 1 free", "mm_voyage 2 free", "mm_voyage 3 free")) << "in ladder order";
    EXPECT_EQ(changes, 1) << "one notification for the batch";
    EXPECT_THAT(world.offer->saveData().claimedFree, ElementsAre("mm_shell_2", "mm_shell_3", "mm_shell_5"));
    // Ends the counting before the next run brings changes of its own.
    sub.Dispose();

    world.time.Seconds(3601);
    // The same id gets a new generation because r0 is recorded as handed here. The offer sees a
    // key other than its own, voyage_1:r1 for voyage_1:r0, and begins a fresh record.
    world.event->RecordHandedPayout("voyage_1:r0", {});
    world.Activate(*world.event, world.Run(-1, 5));
    EXPECT_EQ(world.offer->saveData().occurrenceKey, "voyage_1:r1");
    EXPECT_THAT(world.offer->saveData().claimedFree, IsEmpty()) << "the old run's claims are gone";
    EXPECT_FALSE(world.offer->isTicketBought());
}

TEST(MiniMergeProgressOfferService, TheRunsLeftoversAreHandedOnceAndALateTicketPaysWhatItWouldHaveUnlocked) {
    OfferWorld world;
    world.Activate(*world.event, world.Run(-1, 1));
    // The caller supplies the test for discovered items. An empty answer does not mark the run as
    // handed over, so the later request for the same run still pays.
    EXPECT_THAT(world.offer->TakeEndOfRunRewards("voyage_1", 0, [](const std::string&) { return false; }), IsEmpty());
    EXPECT_TRUE(world.offer->saveData().stashedOccurrenceKey.empty()) << "nothing claimable leaves the record as it was";
    world.event->MarkDiscovered("mm_shell_2");
    world.event->MarkDiscovered("mm_shell_3");
    world.offer->Claim("mm_shell_2", false);
    // While the run is open a delivered ticket grants nothing by itself; it opens the paid track,
    // and the claim below uses that.
    EXPECT_TRUE(world.Deliver()) << "before the hand-over a late ticket only marks it bought";
    EXPECT_TRUE(world.offer->isTicketBought());
    world.offer->Claim("mm_shell_2", true);
    const auto discovered = [event = world.event](const std::string& id) { return event->IsDiscovered(id); };
    // A request with a foreign id is turned down without using up the answer, as the next call
    // shows.
    EXPECT_THAT(world.offer->TakeEndOfRunRewards("voyage_2", 0, discovered), IsEmpty()) << "another run's request";
    // Both rewards of mm_shell_2 are claimed and mm_shell_5 was not discovered, which leaves the
    // 10 energy and 8 gems of mm_shell_3.
    EXPECT_EQ(world.offer->TakeEndOfRunRewards("voyage_1", 0, discovered),
              (std::vector<Rewards::RewardData>{{"EnergyCurrency", 10, "EnergyCurrency"}, {"GemCurrency", 8, "GemCurrency"}}));
    EXPECT_THAT(world.offer->TakeEndOfRunRewards("voyage_1", 0, discovered), IsEmpty()) << "answered once per run";
    EXPECT_EQ(world.offer->Claim("mm_shell_3", false), nullptr) << "claims refuse a stashed-out run";

    // A ticket delivered after the hand-over: the discovered, unclaimed paid rewards as one bundle.
    OfferWorld late;
    late.Activate(*late.event, late.Run(-1, 1));
    late.event->MarkDiscovered("mm_shell_2");
    late.event->MarkDiscovered("mm_shell_3");
    // No ticket yet, so the two rewards are the free ones of shell 2 and 3. Their paid sides stay
    // open for the delivery below.
    EXPECT_EQ(late.offer->TakeEndOfRunRewards("voyage_1", 0, [event = late.event](const std::string& id) { return event->IsDiscovered(id); }).size(),
              2u);
    late.time.Seconds(3601);
    ASSERT_FALSE(late.offer->isActiveRx().Value());
    late.rewards->registered.clear();
    // The run is over and its leftovers are handed out, so the ticket pays directly: 5 gems for
    // shell 2 and 8 for shell 3, in one container. The two amounts stay separate entries here.
    EXPECT_TRUE(late.Deliver());
    ASSERT_EQ(late.rewards->registered.size(), 1u);
    EXPECT_THAT(late.rewards->ContentsOf(late.rewards->registered[0]), ElementsAre("GemCurrency x5 GemCurrency", "GemCurrency x8 GemCurrency"));

    // With no run matching the record the delivery is acknowledged, nothing granted.
    OfferWorld orphan;
    // The record names a run that the event does not know. Without that run's discoveries there is
    // nothing to work out, yet the delivery must be accepted or it would remain pending.
    orphan.offer->LoadSave(MM::MiniMergeProgressOfferSaveData{"gone:r0", {}, {}, {}, false, {}}, 1);
    orphan.rewards->registered.clear();
    EXPECT_TRUE(orphan.Deliver());
    EXPECT_THAT(orphan.rewards->registered, IsEmpty());
}

TEST(MiniMergeProgressOfferService, TheRecordRoundTrips) {
    // The values listed are all different from the defaults, so one that is lost while writing or
    // reading breaks the equality.
    const MM::MiniMergeProgressOfferSaveData save{"voyage_1:r2", {"a"}, {"b"}, {"a", "b"}, true, "voyage_1:r2"};
    const nlohmann::json json = save;
    EXPECT_EQ(json.get<MM::MiniMergeProgressOfferSaveData>(), save);
    // A null key reads as empty and absent fields take their defaults, so a sparse record loads as
    // a new one.
    EXPECT_EQ(nlohmann::json::parse(R"({"stashedOccurrenceKey": null})").get<MM::MiniMergeProgressOfferSaveData>(), MM::MiniMergeProgressOfferSaveData{});
}

} // namespace
