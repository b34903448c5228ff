/*
 * Tests the same-price offer alone, with the sale's record replaced by plain fields in a fixture.
 * A check picks the offer due on the current day of the run, purchases then walk through its three
 * steps, and the last step or the timer ends it. Purchases are asynchronous: a request stays open
 * until the test resolves it, which lets a late delivery arrive in between. Restarts build a new
 * offer object over the same fields, so whatever carries over must come from the record.
 */
#include "promotions/black_friday/same_price/BlackFridaySamePrice.h"

#include "../PromotionsWorld.h"
#include "BlackFridayTestBalance.h"
#include "platform/task/Forget.h"
#include "promotions/black_friday/BlackFridayBalance.h"
#include "rewards/service/RewardPromise.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts;
using Promotions::BlackFridayBalanceData;
using Promotions::BlackFridaySamePrice;
using Promotions::BlackFridaySamePriceWindowData;
using blackfridaytest::Reward;
using blackfridaytest::ValidBalance;

namespace {

constexpr const char* kSku = "fennwick.black_friday.same_price";

// Each reward's id names its step, and its amount equals the step number. Together with the
// offer's prefix, "a1s2" is the second step of the second offer, so a granted id shows exactly
// what was paid.
nlohmann::json Steps(const std::string& prefix) {
    nlohmann::json steps = nlohmann::json::array();
    for (int i = 1; i <= 3; ++i) steps.push_back({{"rewards", {Reward(prefix + std::to_string(i), "Instant", i)}}});
    return steps;
}

nlohmann::json BalanceWithOffers(std::vector<int> dayOffsets) {
    nlohmann::json b = ValidBalance();
    b["samePrice"]["activations"] = nlohmann::json::array();
    for (size_t i = 0; i < dayOffsets.size(); ++i)
        b["samePrice"]["activations"].push_back({{"dayOffset", dayOffsets[i]}, {"steps", Steps("a" + std::to_string(i) + "s")}});
    return b;
}

// The offer over the world's purchases and reward service, with the sale's
// record fields held here; a restart makes a new offer over the same fields.
struct SamePriceWorld : promotest::PromotionsWorld {
    explicit SamePriceWorld(nlohmann::json balanceJson) : balance(BlackFridayBalanceData::FromJson(balanceJson)) {
        // The run starts at the world's current time, so a day offset equals the number of days a
        // test lets pass.
        runStart = Now();
        Restart();
    }
    ~SamePriceWorld() {
        subscriptions.Clear();
        offer.reset();
    }
    void Restart() {
        // The old offer goes before the new one is built, so two never work on the same fields.
        offer.reset();
        BlackFridaySamePrice::Dependencies d;
        d.purchases = purchases;
        d.rewards = rig.service;
        d.windows = windows;
        d.loop = &loop;
        d.balance = [this]() -> const std::optional<BlackFridayBalanceData>& { return balance; };
        d.record = [this] {
            return BlackFridaySamePrice::Record{&isActive, &runStart, &index, &finish, &step, &shown};
        };
        d.write = [this](Core::ESaveLoadReason) { ++writes; };
        d.showWindowEnqueue = [this](std::string source) { queued.push_back(source); };
        offer = std::make_unique<BlackFridaySamePrice>(std::move(d));
    }
    // Gives back what is known right after the request: no value while the store is still
    // deciding, an empty list when nothing was sold to the caller. Once the store has been
    // resolved, the outcome has to be read from the bought member, as the returned copy does not
    // change. The reset keeps the previous result from passing for a new one.
    std::optional<BlackFridaySamePrice::Promises> Buy() {
        bought.reset();
        task::Forget(Collect(offer->BuySamePriceStep("auto")));
        return bought;
    }
    // Takes the task by value, so it lives in this coroutine's frame while the store is pending.
    // The result is written through this, so the world must outlive a waiting purchase.
    task::Task<void> Collect(task::Task<BlackFridaySamePrice::Promises> purchase) {
        bought = co_await std::move(purchase);
    }
    static promotest::Strings Ids(const BlackFridaySamePrice::Promises& promises) {
        promotest::Strings ids;
        for (const auto& p : promises) ids.push_back(p->data().id());
        return ids;
    }

    std::optional<BlackFridayBalanceData> balance;
    std::unique_ptr<BlackFridaySamePrice> offer;
    bool isActive = true, shown = false;
    Core::DateTime runStart{}, finish{};
    // An index of -1 means no offer has started yet; step counts the steps already paid, from 0 to
    // 3.
    int32_t index = -1, step = 0;
    int writes = 0;
    promotest::Strings queued;
    std::optional<BlackFridaySamePrice::Promises> bought;
};

} // namespace

TEST(BlackFridaySamePrice, OffersOpenOnTheirDayOfTheRunForTheirHours) {
    SamePriceWorld w(BalanceWithOffers({1, 3, 5}));
    w.Away(std::chrono::hours(24 * 3));  // the sale's first day, day 3 of the run
    w.offer->CheckSamePriceActivation();
    EXPECT_EQ(w.index, 1) << "day 1 passed before any check and never opens";
    EXPECT_TRUE(w.offer->isSamePriceActiveRx().Value());
    EXPECT_EQ(w.queued, (promotest::Strings{"auto"}));
    // One minute before the twelve hours are up; the 120 seconds that follow pass the end by a
    // minute.
    w.Step(12 * 3600 - 60, 60);
    EXPECT_TRUE(w.offer->isSamePriceActiveRx().Value());
    w.Step(120, 1);
    EXPECT_FALSE(w.offer->isSamePriceActiveRx().Value()) << "twelve hours by default";
    w.offer->CheckSamePriceActivation();
    EXPECT_EQ(w.index, 1) << "an offer that ran is not started again";
    // Adding two days to the three days and twelve hours already gone lands on day 5, where the
    // third offer is due.
    w.Away(std::chrono::hours(24 * 2));
    w.offer->CheckSamePriceActivation();
    EXPECT_EQ(w.index, 2);
    EXPECT_TRUE(w.offer->isSamePriceActiveRx().Value());
}

TEST(BlackFridaySamePrice, TwoOffersOnOneDayTheSecondReplacesTheFirstAtTheNextCheck) {
    SamePriceWorld w(BalanceWithOffers({0, 0}));
    w.offer->CheckSamePriceActivation();
    EXPECT_EQ(w.index, 0);
    // The first offer still has time left, yet the check moves on to the next one due the same
    // day, with its step count at 0.
    w.Restart();  // a later start of the game that day
    w.offer->CheckSamePriceActivation();
    EXPECT_EQ(w.index, 1);
    EXPECT_EQ(w.step, 0);
    EXPECT_TRUE(w.offer->isSamePriceActiveRx().Value());
}

TEST(BlackFridaySamePrice, StepsAreBoughtInOrderAndTheThirdEndsTheOffer) {
    SamePriceWorld w(BalanceWithOffers({0}));
    w.offer->CheckSamePriceActivation();
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        // Each request must be resolved before the next one, and the step moves only with the
        // store's answer, not with the request.
        EXPECT_FALSE(w.Buy().has_value()) << "waits for the store";
        w.purchases->Resolve(true);
        ASSERT_TRUE(w.bought.has_value());
        EXPECT_EQ(SamePriceWorld::Ids(*w.bought), (promotest::Strings{"a0s" + std::to_string(s + 1)}));
        EXPECT_EQ(w.step, s + 1);
    }
    EXPECT_FALSE(w.offer->isSamePriceActiveRx().Value());
    EXPECT_EQ(w.purchases->requests.front(),
              std::string(kSku) + " BlackFridayPromotionService BlackFridaySamePriceWindow auto");
    // The fourth attempt finishes at once with an empty list and sends no request, so the count
    // stays at three.
    w.Buy();
    EXPECT_EQ(w.purchases->requests.size(), 3u) << "an ended offer sells nothing";
    ASSERT_TRUE(w.bought.has_value());
    EXPECT_TRUE(w.bought->empty());

    // A fourth purchase the store delivers late pays the third step again.
    EXPECT_TRUE(w.purchases->DeliverLate(kSku) || w.offer->GrantSamePriceLateDelivery(kSku));
    // The direct call above runs only if the store finds no taker for the SKU, so one delivery
    // pays once. With all three steps done, the third is paid again and the counter stays at 3.
    w.ApplyGrants();
    EXPECT_EQ(w.granted, (promotest::Strings{"a0s3 enqueued"}));
    EXPECT_EQ(w.step, 3);
}

TEST(BlackFridaySamePrice, ACancelledPurchaseChangesNothingAndALateDeliveryInFlightIsPaidAsLate) {
    SamePriceWorld w(BalanceWithOffers({0}));
    w.offer->CheckSamePriceActivation();
    // A cancelled purchase still completes: the result has a value, but the list is empty.
    w.Buy();
    w.purchases->Resolve(false);
    ASSERT_TRUE(w.bought.has_value());
    EXPECT_TRUE(w.bought->empty());
    EXPECT_EQ(w.step, 0);

    w.Buy();
    // Arrives while the player's own request is open. It pays step one and moves the counter to 1,
    // so the open request no longer matches the step it was made for.
    EXPECT_TRUE(w.offer->GrantSamePriceLateDelivery(kSku)) << "an earlier order arrives meanwhile";
    EXPECT_EQ(w.step, 1);
    // The open request now pays step two, through the grant flow as a late delivery. The caller
    // gets an empty list, or the same reward would be handed out twice.
    w.purchases->Resolve(true);
    ASSERT_TRUE(w.bought.has_value());
    EXPECT_TRUE(w.bought->empty()) << "the window gets nothing to fly";
    w.ApplyGrants();
    EXPECT_EQ(w.granted, (promotest::Strings{"a0s1 enqueued", "a0s2 enqueued"}));
    EXPECT_EQ(w.step, 2);
}

TEST(BlackFridaySamePrice, ALateDeliveryWithoutAnOfferPaysTheFirstStepOfTheFirstOffer) {
    SamePriceWorld w(BalanceWithOffers({4, 5}));
    // Nothing has started, so there is no current step. The first offer in the balance stands in,
    // and the counter stays at 0 because no offer's progress is involved.
    EXPECT_TRUE(w.offer->GrantSamePriceLateDelivery(kSku));
    w.ApplyGrants();
    EXPECT_EQ(w.granted, (promotest::Strings{"a0s1 enqueued"}));
    EXPECT_EQ(w.step, 0);
}

TEST(BlackFridaySamePrice, ARestartResumesAnOfferWithTimeLeftWithoutShowingItAgain) {
    SamePriceWorld w(BalanceWithOffers({0}));
    w.offer->CheckSamePriceActivation();
    w.offer->MarkSamePriceShown();
    EXPECT_TRUE(w.shown);
    // Six of the twelve hours pass before the resume, so six must be left: the finish is kept in
    // the record, and the offer does not get its full time again.
    w.Restart();
    w.Away(std::chrono::hours(6));
    w.offer->ResumeSamePrice();
    EXPECT_TRUE(w.offer->isSamePriceActiveRx().Value());
    EXPECT_NEAR(std::chrono::duration<double>(w.offer->samePriceTimer().leftTimeRx().Value()).count(), 6 * 3600, 2);
    EXPECT_EQ(w.queued, (promotest::Strings{"auto"})) << "queued once, at its start";

    // An automatic request respects the shown mark, which survived the restart; a badge click
    // ignores it.
    task::Forget(w.offer->OpenSamePriceWindow("auto"));
    EXPECT_TRUE(w.windows->journal.empty()) << "shown already";
    task::Forget(w.offer->OpenSamePriceWindow("badge_click"));
    EXPECT_EQ(w.windows->journal.size(), 1u);

    // Thirteen hours since the start, one more than the offer lasts, so the resume finds nothing
    // to continue.
    w.Restart();
    w.Away(std::chrono::hours(7));
    w.offer->ResumeSamePrice();
    EXPECT_FALSE(w.offer->isSamePriceActiveRx().Value()) << "its time ran out while the game was closed";
}
