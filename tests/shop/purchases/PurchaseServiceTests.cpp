/*
 * Runs the purchase service on a frame loop with a local store, a save that records its commits
 * and a seller that takes orders arriving outside a request. A typical test starts the world,
 * buys, advances time, then compares the disk record, the store's pending orders and the reported
 * events. Starting again acts as a new launch: the disk record and the store's orders carry over,
 * while uncommitted grants are lost. The order that must hold is sale commit, grant in memory,
 * grant commit, confirm; several tests stop between two steps to see what the next launch repeats.
 */
#include "shop/purchases/PurchaseWorld.h"

#include "shop/purchases/ISkuAliasProvider.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace purchasetest {
namespace {

using testsupport::LogLinesWith;

class PurchaseServiceTest : public ::testing::Test, public PurchaseWorld {
protected:
    // Buys through the service as a seller does: grants as the true resumes it.
    task::Task<bool> Buy(std::string sku, bool grantFails = false) {
        return BuyAsync(this, std::move(sku), grantFails);
    }
    // The SKU is taken by value, so the coroutine owns its copy while it is suspended; a reference
    // could outlive the caller's string. The fixture is held by pointer and must outlive the task.
    static task::Task<bool> BuyAsync(PurchaseServiceTest* self, std::string sku, bool grantFails) {
        auto request = self->service->RealMoneyPurchase(sku, Shop());
        const bool ok = co_await request;
        // The seller must grant or report a failure right here, without waiting again: the service
        // commits the grant on the next frame, and a failure reported later would come after the
        // save.
        if (ok) {
            // What the save holds at the moment the seller grants.
            self->grantSawSaves.push_back(static_cast<int>(self->save->reasons.size()));
            // A failed grant changes only what is recorded; the task still returns true, because
            // the purchase itself went through.
            if (grantFails) self->service->ReportGrantFailed(sku);
            else ++self->requestGrants[sku];
        }
        co_return ok;
    }

    void SetUp() override { platform::Log::ClearRecent(); }

    // Steps frame by frame until the request has answered: the grant is done
    // in memory and its commit waits for the next frame.
    void RunUntil(task::Task<bool>& task) {
        // The limit of 600 frames keeps a request that never answers from hanging the run; the
        // Result check that follows then fails.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) loop.Step(1);
    }

    // Also fails the test when the task is unfinished, faulted or cancelled.
    // EXPECT_FALSE(Result(x)) therefore accepts only a request that really answered false.
    bool Result(task::Task<bool>& task) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() && task.Result();
    }

    std::map<std::string, int> requestGrants;
    std::vector<int> grantSawSaves;
};

// ---- start-up ----

TEST_F(PurchaseServiceTest, SkuListIsTrimmedWithoutBlanksOrRepeatsInItsOrder) {
    // Seven entries come down to three: the first, once trimmed, equals the second, and the empty
    // text, the null and the number are dropped.
    remote->texts["real_money_skus"] = R"([" gems.small ", "gems.small", "", null, 7, "gems.big", "gems.missing"])";
    StartLoaded();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(service->initFailed());
    // Three definitions reached the store: the two sold and the missing one.
    EXPECT_EQ(LogLinesWith("[Purchases] 1/3 products missing in the store: gems.missing. ProductUnavailable"), 1);
    EXPECT_EQ(service->GetPrice("gems.small"), "USD 1.99");
    EXPECT_EQ(service->GetPrice("gems.big"), "USD 20");
    EXPECT_EQ(service->GetPrice("gems.small.sale"), "") << "not in the remote list, so never fetched";
}

TEST_F(PurchaseServiceTest, WaitsForStaticDataAndRemoteConfigurationBeforeStarting) {
    staticData->state.SetValue(ELoadingState::Loading);
    Start();
    Advance(1.0);
    // None, and not Loading: the service has not begun its own start while the static data is
    // still loading.
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::None);
    staticData->state.SetValue(ELoadingState::Loaded);
    Advance(1.0);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(service->productsFetched());
}

// Loaded means that the start is over, not that it succeeded; initFailed and the reported reason
// tell the two apart. A shop without a store thus does not hold up whatever waits for Loaded.
TEST_F(PurchaseServiceTest, StartFailuresStillLoadAndReportTheirReason) {
    struct Case {
        const char* name;
        std::optional<std::string> list;
        store::StoreFault fault;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"no list", std::nullopt, store::StoreFault::None, "NoSkuList"},
        {"only blanks", R"(["", "  "])", store::StoreFault::None, "NoSkuList"},
        {"not an array", R"("gems.small")", store::StoreFault::None, "NoSkuList"},
        {"offline store", R"(["gems.small"])", store::StoreFault::Offline, "store unreachable: no network"},
        {"nothing in the store", R"(["x.one", "x.two"])", store::StoreFault::None,
         "ProductsFetchFailed: ProductUnavailable (2 products: x.one, x.two)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        initFailures.clear();
        if (c.list) remote->texts["real_money_skus"] = *c.list;
        else remote->texts.erase("real_money_skus");
        Start();
        // Set after Start and before the first frame, so the store's answer to the connection
        // already meets the fault.
        store->SetFault(c.fault);
        Advance(2.0);
        EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
        EXPECT_TRUE(service->initFailed());
        EXPECT_EQ(initFailures, std::vector<std::string>{c.reason});
        EXPECT_FALSE(service->productsFetched());
    }
}

TEST_F(PurchaseServiceTest, RetryAfterAFailedStartConnectsOnceTheStoreIsBack) {
    Start();
    store->SetFault(store::StoreFault::Offline);
    Advance(1.0);
    ASSERT_TRUE(service->initFailed());
    store->SetFault(store::StoreFault::None);
    service->RetryLoad(false);
    // A retry that is accepted switches to Loading within the call; the connection result needs
    // frames to arrive.
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    Advance(1.0);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(service->initFailed());
    EXPECT_EQ(service->GetPrice("gems.small"), "USD 1.99");

    // Loaded without a failure is final.
    service->RetryLoad(true);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
}

TEST_F(PurchaseServiceTest, RetryAfterNoSkuListDoesNothing) {
    remote->texts.erase("real_money_skus");
    StartLoaded();
    ASSERT_TRUE(service->initFailed());
    service->RetryLoad(true);
    // Read directly after the call: an accepted retry would show Loading here. Unlike an
    // unreachable store, a missing SKU list is not tried again, and no second failure is reported.
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_EQ(initFailures.size(), 1u);
}

TEST_F(PurchaseServiceTest, DisconnectionAfterAGoodStartIsOnlyLogged) {
    StartLoaded();
    // Counted before the fault so that only the line added by this disconnection is compared.
    const int before = LogLinesWith("Purchase Initialization Failed. store unreachable");
    store->SetFault(store::StoreFault::Offline);
    store->Connect();
    Advance(1.0);
    EXPECT_EQ(LogLinesWith("Purchase Initialization Failed. store unreachable"), before + 1);
    EXPECT_TRUE(initFailures.empty());
    EXPECT_FALSE(service->initFailed());
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
}

// ---- a request ----

TEST_F(PurchaseServiceTest, GrantedRequestIsSavedWithTheGrantBeforeItsConfirm) {
    StartLoaded();
    auto bought = Buy("gems.small");
    // The request runs up to its first wait inside the call, so the cover is open before any frame
    // has passed.
    EXPECT_TRUE(windows->IsOpen(Core::WindowKey<Core::LoaderCoverWindowData>()));
    Advance(1.0);
    ASSERT_TRUE(Result(bought));
    EXPECT_EQ(requestGrants["gems.small"], 1);
    // One commit as the store is asked (what sells the order), one with the grant.
    EXPECT_EQ(grantSawSaves, std::vector<int>{1}) << "the seller grants between the sale's commit and the grant's";
    EXPECT_EQ(save->reasons, (std::vector<Core::ESaveLoadReason>{Core::ESaveLoadReason::Purchase, Core::ESaveLoadReason::Purchase}));
    ASSERT_TRUE(save->disk);
    EXPECT_EQ(save->disk->purchasedOffers, std::vector<std::string>{"gems.small"});
    EXPECT_EQ(save->disk->grantedTransactions.size(), 1u);
    // The confirm must come last. Once confirmed, the store no longer delivers the order again, so
    // a grant that was not yet saved would be lost for good.
    EXPECT_TRUE(store->pendingOrders().empty()) << "confirmed after the save";
    EXPECT_EQ(windows->journal, (std::vector<std::string>{"open cover PurchaseService", "close cover PurchaseService"}));
    EXPECT_EQ(successes, std::vector<std::string>{"gems.small GemPackView ShopWindow badge_click"});
    EXPECT_EQ(granted, std::vector<std::string>{"gems.small"});
    EXPECT_EQ(service->purchasesCount(), 1);
    EXPECT_TRUE(service->IsOfferPurchased("gems.small"));
    EXPECT_EQ(service->GetPurchaseCountInLastDays(1), 1);
}

TEST_F(PurchaseServiceTest, RefusedRequestsOpenNoCover) {
    StartLoaded();
    auto first = Buy("gems.small");
    // One request at a time, whatever the SKU: gems.big is refused within the call, and gems.small
    // goes on undisturbed.
    auto second = Buy("gems.big");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    Advance(1.0);
    EXPECT_TRUE(Result(first));
    // A SKU outside the fetched catalogue gets the same reason as a request made before the fetch.
    auto unknown = service->RealMoneyPurchase("gems.unknown", Shop());
    EXPECT_FALSE(unknown.Result());
    EXPECT_EQ(failures, (std::vector<std::string>{"gems.big AlreadyProcessing GemPackView",
                                                  "gems.unknown StoreUnavailable GemPackView"}));
    EXPECT_EQ(std::count(windows->journal.begin(), windows->journal.end(), "open cover PurchaseService"), 1);
}

TEST_F(PurchaseServiceTest, RequestBeforeTheCatalogueIsFetchedIsStoreUnavailable) {
    // No frame runs after this, so the catalogue is still empty when the request comes.
    Start();
    auto early = service->RealMoneyPurchase("gems.small", Shop());
    EXPECT_FALSE(Result(early));
    EXPECT_EQ(failures, std::vector<std::string>{"gems.small StoreUnavailable GemPackView"});
}

TEST_F(PurchaseServiceTest, StoreFailuresEndTheRequestWithTheirReason) {
    struct Case {
        store::StoreFault fault;
        std::string reason;
        int errorLines;
    };
    // All three faults are reported as failures, but a cancelled or deferred purchase adds no
    // error line; only the declined payment does.
    const std::vector<Case> cases = {
        {store::StoreFault::UserCancelled, "UserCancelled", 0},
        {store::StoreFault::FailWithError, "PaymentDeclined", 1},
        {store::StoreFault::Deferred, "Deferred", 0},
    };
    StartLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        failures.clear();
        store->SetFault(c.fault);
        // The log is not cleared between the cases, so each one compares with its own starting
        // count.
        const int errorsBefore = LogLinesWith("Purchase failed. " + c.reason);
        auto bought = Buy("gems.small");
        Advance(1.0);
        EXPECT_FALSE(Result(bought));
        EXPECT_EQ(failures, std::vector<std::string>{"gems.small " + c.reason + " GemPackView"});
        EXPECT_EQ(LogLinesWith("Purchase failed. " + c.reason), errorsBefore + c.errorLines);
        EXPECT_FALSE(windows->IsOpen(Core::WindowKey<Core::LoaderCoverWindowData>()));
    }
    EXPECT_TRUE(requestGrants.empty());
    // Each request committed what it sold as it asked the store; none committed a grant.
    EXPECT_EQ(save->reasons.size(), cases.size());
    ASSERT_TRUE(save->disk);
    EXPECT_TRUE(save->disk->purchasedOffers.empty());
    store->SetFault(store::StoreFault::None);
    auto again = Buy("gems.small");
    Advance(1.0);
    EXPECT_TRUE(Result(again)) << "a failed request leaves none in flight";
}

TEST_F(PurchaseServiceTest, DeferredPurchaseIsGrantedByItsSellerWhenApproved) {
    StartLoaded();
    store->SetFault(store::StoreFault::Deferred);
    auto bought = Buy("gems.big");
    Advance(1.0);
    // For the request a deferral is a failure, yet the order lives on in the store until it is
    // approved.
    ASSERT_FALSE(Result(bought));
    ASSERT_EQ(store->deferredOrders().size(), 1u);
    store->SetFault(store::StoreFault::None);
    ASSERT_TRUE(store->ApproveDeferred(store->deferredOrders().front().transactionId));
    Advance(1.0);
    // No request is in flight when the approved order arrives, so the registered seller grants it.
    EXPECT_EQ(seller->granted["gems.big"], 1);
    // The late grant is reported through the same channel as failures although it succeeded. The
    // placement after the last space is empty, since no request stands behind the order.
    EXPECT_EQ(failures.back(), "gems.big PurchasedGrantedWithFallbackFlow ");
    // The request's own commit, then the late grant's.
    EXPECT_EQ(save->reasons, (std::vector<Core::ESaveLoadReason>{Core::ESaveLoadReason::Purchase, Core::ESaveLoadReason::Purchase}));
    EXPECT_TRUE(store->pendingOrders().empty());
    EXPECT_EQ(granted, std::vector<std::string>{"gems.big"});
}

TEST_F(PurchaseServiceTest, ConfirmThatFailsLeavesTheOrderForAConfirmOnlyRedelivery) {
    StartLoaded();
    auto bought = Buy("gems.small");
    RunUntil(bought);
    loop.Step(1); // the grant is saved, the confirm is on its way
    ASSERT_TRUE(Result(bought));
    // The fault falls between sending the confirm and the store's handling of it, so the confirm
    // fails after the grant has been saved.
    store->SetFault(store::StoreFault::Offline);
    Advance(1.0);
    EXPECT_EQ(failures, std::vector<std::string>{"gems.small ConfirmFailed_StoreUnavailable "});
    ASSERT_EQ(store->pendingOrders().size(), 1u);

    store->SetFault(store::StoreFault::None);
    // The order is delivered again, but its transaction is in the saved ledger. The new launch
    // therefore confirms it without asking the seller, and the count stays at 1.
    StartLoaded();
    EXPECT_TRUE(seller->asked.empty()) << "granted before: only confirmed";
    EXPECT_TRUE(store->pendingOrders().empty());
    EXPECT_EQ(requestGrants["gems.small"], 1);
    EXPECT_EQ(service->purchasesCount(), 1);
}

// ---- the order lost on the way: stopped at each point ----

TEST_F(PurchaseServiceTest, StoppedBeforeTheCommitTheNextStartDeliversItLateOnce) {
    StartLoaded();
    auto bought = Buy("gems.small");
    RunUntil(bought); // the store has charged, the seller has granted in memory; no frame has committed the grant yet
    ASSERT_TRUE(Result(bought));
    ASSERT_EQ(save->reasons.size(), 1u) << "only what sold the order, committed as the store was asked";
    ASSERT_TRUE(save->disk);
    EXPECT_TRUE(save->disk->purchasedOffers.empty());

    StartLoaded(); // the process stopped: nothing of the grant reached the disk
    // The stopped run's grant was counted in requestGrants; this counter holds only the late one.
    // The transaction was missing from the disk ledger, so the order counted as not yet delivered.
    EXPECT_EQ(seller->granted["gems.small"], 1);
    EXPECT_TRUE(store->pendingOrders().empty());
    ASSERT_TRUE(save->disk);
    EXPECT_EQ(save->disk->purchasedOffers, std::vector<std::string>{"gems.small"});

    StartLoaded();
    EXPECT_EQ(seller->granted["gems.small"], 1) << "once, however often it starts";
}

TEST_F(PurchaseServiceTest, StoppedAfterTheCommitTheNextStartOnlyConfirms) {
    StartLoaded();
    auto bought = Buy("gems.small");
    RunUntil(bought);
    // One frame more than in the test above: the grant is now committed and the confirm sent, but
    // the store has not handled it. That gives two commits and one order still pending.
    loop.Step(1);
    ASSERT_TRUE(Result(bought));
    ASSERT_EQ(save->reasons.size(), 2u) << "the sale's commit and the grant's";
    ASSERT_EQ(store->pendingOrders().size(), 1u) << "the confirm had not reached the store";

    StartLoaded();
    EXPECT_TRUE(seller->asked.empty());
    EXPECT_TRUE(store->pendingOrders().empty());
    EXPECT_EQ(LogLinesWith("redelivered, already granted: confirm only"), 1);
}

TEST_F(PurchaseServiceTest, GrantFailureReportedBySellerLeavesTheOrderForALateDelivery) {
    StartLoaded();
    // The failure is reported as the request resumes, before the frame that commits. The service
    // can still take the offer and the transaction id back out of its record, so nothing false
    // reaches the disk.
    auto bought = Buy("gems.small", /*grantFails=*/true);
    Advance(1.0);
    ASSERT_TRUE(Result(bought));
    EXPECT_EQ(service->purchasesCount(), 0) << "the ledger entries of the failed grant are gone";
    EXPECT_TRUE(service->record()->grantedTransactions.empty());
    EXPECT_EQ(save->reasons.size(), 1u) << "only the sale's commit: the failed grant is not saved";
    ASSERT_EQ(store->pendingOrders().size(), 1u);

    StartLoaded();
    // With the transaction absent from the ledger, the next launch treats the order as undelivered
    // and hands it to the seller.
    EXPECT_EQ(seller->granted["gems.small"], 1);
    EXPECT_TRUE(store->pendingOrders().empty());
}

TEST_F(PurchaseServiceTest, SavesDisabledGrantsInMemoryAndSkipsEveryConfirm) {
    StartLoaded();
    // A grant that cannot be saved is gone after a restart. Leaving the order unconfirmed lets the
    // store deliver it again, where a confirm would take that chance away.
    save->disabled = true;
    auto bought = Buy("gems.small");
    Advance(1.0);
    EXPECT_TRUE(Result(bought));
    EXPECT_EQ(LogLinesWith("[Purchases] gems.small: saves disabled, confirm skipped"), 1);
    EXPECT_EQ(store->pendingOrders().size(), 1u);

    // A late delivery under disabled saves is granted but not confirmed either.
    Start();
    Advance(1.0);
    EXPECT_EQ(seller->granted["gems.small"], 1);
    EXPECT_EQ(LogLinesWith("[Purchases] gems.small: saves disabled, confirm skipped"), 2);
    EXPECT_EQ(store->pendingOrders().size(), 1u);
}

// ---- orders outside a request ----

TEST_F(PurchaseServiceTest, UnownedOrderStaysPendingAndIsReportedOnEveryDelivery) {
    // The seller knows only gems.big, so a gems.small order has no owner outside a request.
    seller->skus = {"gems.big"};
    StartLoaded();
    // The failing grant is only a means to leave a charged but ungranted order in the store.
    auto bought = Buy("gems.small", true);
    Advance(1.0);
    ASSERT_EQ(store->pendingOrders().size(), 1u);
    failures.clear();
    StartLoaded();
    StartLoaded();
    // Two launches give two reports. The order is neither granted nor confirmed, so it waits for a
    // launch with a seller that knows it.
    EXPECT_EQ(failures, (std::vector<std::string>{"gems.small UnknownSkuLeftPending ", "gems.small UnknownSkuLeftPending "}));
    EXPECT_EQ(store->pendingOrders().size(), 1u);
}

TEST_F(PurchaseServiceTest, RefusedLateDeliveryIsReportedOncePerTransactionAndLaunch) {
    StartLoaded();
    auto bought = Buy("gems.small", true);
    Advance(1.0);
    seller->refuses = true;
    failures.clear();
    StartLoaded();
    store->FetchPurchases(); // the same launch hands it over again
    Advance(1.0);
    // The seller is asked on both deliveries, so a refusal is not final within a launch; only the
    // report is limited to one per transaction.
    EXPECT_EQ(seller->asked.size(), 2u);
    EXPECT_EQ(failures, std::vector<std::string>{"gems.small LateDeliveryRefused_LeftPending "});
    EXPECT_EQ(LogLinesWith("Seller refused the late delivery, left pending"), 1);
    // The note of what was reported lives in memory only, so a new launch reports the same
    // transaction again.
    StartLoaded();
    EXPECT_EQ(failures.size(), 2u) << "reported again in a new launch";
    EXPECT_EQ(store->pendingOrders().size(), 1u);
}

TEST_F(PurchaseServiceTest, LedgerKeepsTheLastTwentyTransactions) {
    // The store numbers its orders from LS.000001; the first order of this run gets that id.
    PurchaseService::SaveData record;
    for (int i = 1; i <= 20; ++i) record.grantedTransactions.push_back(fmt::format("LS.{:06}", i));
    save->disk = record;
    StartLoaded();
    auto bought = Buy("gems.small");
    Advance(1.0);
    EXPECT_FALSE(Result(bought)) << "LS.000001 is among the last 20: confirm only";
    EXPECT_TRUE(store->pendingOrders().empty());

    record.grantedTransactions.clear();
    // Ids 3 to 22 fill all twenty places, and this run's second order gets LS.000002. It is not in
    // the list, so it is granted and appended; LS.000003 drops out to keep twenty, which leaves
    // LS.000004 at the front.
    for (int i = 3; i <= 22; ++i) record.grantedTransactions.push_back(fmt::format("LS.{:06}", i));
    save->disk = record;
    StartLoaded();
    auto again = Buy("gems.small");
    Advance(1.0);
    EXPECT_TRUE(Result(again)) << "LS.000002 is older than the last 20 and no longer protects";
    const auto& ledger = service->record()->grantedTransactions;
    EXPECT_EQ(ledger.size(), 20u);
    EXPECT_EQ(ledger.front(), "LS.000004");
    EXPECT_EQ(ledger.back(), "LS.000002");
}

// ---- same-SKU waits ----

TEST_F(PurchaseServiceTest, SameSkuBoughtSoonAfterItsConfirmWaitsOutTheReplayWindowInRealTime) {
    // With a prompt for each purchase, the test can see exactly when the store is asked.
    settings.confirmation = store::ConfirmationMode::AskPlayer;
    StartLoaded();
    auto first = Buy("gems.small");
    ASSERT_EQ(store->prompts().size(), 1u);
    store->AnswerPrompt(store->prompts().front().transactionId, true);
    Advance(0.1 + 2.0 / 60.0); // answered, granted, confirmed
    ASSERT_TRUE(Result(first));

    loop.setTimeScale(0); // game time stands still; the wait runs on real time
    Advance(2.0);
    auto second = Buy("gems.small");
    EXPECT_EQ(LogLinesWith("gems.small bought again 2.0s after its confirm: waiting 3.0s"), 1);
    // The confirm was 2.0 seconds ago, which leaves 5 - 2 = 3 to wait. Steps of 2.9 and 0.2
    // seconds look just before and just after that moment.
    Advance(2.9);
    EXPECT_TRUE(store->prompts().empty()) << "the store is not asked during the wait";
    Advance(0.2);
    EXPECT_EQ(store->prompts().size(), 1u);

    // Declines the open prompt and gives the answer time to arrive. A declined purchase has no
    // confirm, so the replay window still counts from the first one.
    auto other = [&] {
        store->AnswerPrompt(store->prompts().front().transactionId, false);
        Advance(0.5);
    };
    other();
    EXPECT_FALSE(Result(second));
    Advance(6.0);
    auto third = Buy("gems.small");
    EXPECT_EQ(store->prompts().size(), 1u) << "6 s after a confirm there is no wait";
    store->AnswerPrompt(store->prompts().front().transactionId, false);
    Advance(0.5);
    auto big = Buy("gems.big");
    EXPECT_EQ(store->prompts().size(), 1u) << "a SKU not confirmed since launch never waits";
}

TEST_F(PurchaseServiceTest, OrderOfTheSameSkuArrivingDuringTheWaitAnswersTheRequest) {
    settings.confirmation = store::ConfirmationMode::AskPlayer;
    StartLoaded();
    // An earlier purchase waits for approval.
    store->SetFault(store::StoreFault::Deferred);
    auto deferred = Buy("gems.small");
    store->AnswerPrompt(store->prompts().front().transactionId, true);
    Advance(0.5);
    ASSERT_FALSE(Result(deferred));
    // The id is kept now because this order is approved only later, in the middle of another
    // request.
    const std::string waiting = store->deferredOrders().front().transactionId;
    store->SetFault(store::StoreFault::None);
    // This purchase is confirmed, which starts the replay window that the second request has to
    // wait out.
    auto first = Buy("gems.small");
    store->AnswerPrompt(store->prompts().front().transactionId, true);
    Advance(0.5);
    ASSERT_TRUE(Result(first));

    auto second = Buy("gems.small");
    // The approved order has the SKU of the waiting request, so it is kept for that request and
    // not given to the seller. The answer still comes only when the wait ends.
    store->ApproveDeferred(waiting);
    Advance(1.0);
    EXPECT_FALSE(second.IsCompleted()) << "still waiting out the replay window";
    Advance(5.0);
    EXPECT_TRUE(Result(second));
    EXPECT_TRUE(store->prompts().empty()) << "answered by the approved order: the store was not asked";
    // The first and the second request; the deferred one had ended with false and granted nothing.
    EXPECT_EQ(requestGrants["gems.small"], 2);
    EXPECT_TRUE(store->pendingOrders().empty());
}

// ---- aliases ----

class SaleAlias final : public ISkuAliasProvider {
public:
    // Each direction knows one SKU and returns nothing for the rest, the already discounted name
    // included, so aliases do not chain.
    std::optional<std::string> ToStoreSku(const std::string& sku) override {
        if (sku == "gems.small") return std::string("gems.small.sale");
        return std::nullopt;
    }
    std::optional<std::string> ToBaseSku(const std::string& storeSku) override {
        if (storeSku == "gems.small.sale") return std::string("gems.small");
        return std::nullopt;
    }
};

TEST_F(PurchaseServiceTest, DiscountedStoreSkuIsBoughtRecordedAndDeliveredUnderItsBase) {
    StartLoaded();
    // Registered after the start, because a start builds a new service that does not know the
    // provider.
    service->RegisterSkuAliasProvider(std::make_shared<SaleAlias>());
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    Advance(1.0);
    ASSERT_TRUE(Result(bought));
    // The record keeps the SKU the store sold, while the lookups below find the purchase under the
    // base name as well.
    EXPECT_EQ(service->record()->purchasedOffers, std::vector<std::string>{"gems.small.sale"});
    EXPECT_EQ(granted, std::vector<std::string>{"gems.small.sale"});
    EXPECT_TRUE(service->IsOfferPurchased("gems.small"));
    EXPECT_TRUE(service->IsOfferPurchased("gems.small.sale"));
    EXPECT_FALSE(service->IsOfferPurchased("gems.big"));

    // Lost before its commit, the discounted order reaches the seller of the base SKU.
    Advance(6.0);
    auto lost = service->RealMoneyPurchase("gems.small", Shop());
    RunUntil(lost);
    ASSERT_TRUE(Result(lost));
    // The seller reports the base SKU although the order carries the store's; the service must
    // match the two to withdraw the right entry.
    service->ReportGrantFailed("gems.small");
    Advance(1.0);
    Start();
    // Must come before any frame runs: the lost order arrives during the next step, and without
    // the alias no seller would be found for gems.small.sale.
    service->RegisterSkuAliasProvider(std::make_shared<SaleAlias>());
    Advance(1.0);
    EXPECT_EQ(seller->asked, std::vector<std::string>{"gems.small"});
    EXPECT_EQ(service->record()->purchasedOffers.back(), "gems.small.sale");
}

TEST_F(PurchaseServiceTest, PurchaseCountInLastDaysReadsServerTime) {
    PurchaseService::SaveData record;
    const auto now = Core::ServerTime::UtcNow();
    for (int daysAgo : {0, 2, 5, 9}) {
        record.purchasedOffers.push_back("gems.small");
        // The two lists run in parallel, so each offer needs its date at the same index.
        record.purchaseDates.push_back(now - Core::TimeSpan(int64_t{daysAgo} * Core::kDayTicks));
    }
    save->disk = record;
    Start();
    EXPECT_EQ(service->GetPurchaseCountInLastDays(1), 1);
    // Six days take in the purchases made 0, 2 and 5 days ago and leave out the one from 9; a
    // single day finds only today's.
    EXPECT_EQ(service->GetPurchaseCountInLastDays(6), 3);
    EXPECT_EQ(service->GetPurchaseCountInLastDays(30), 4);
    EXPECT_EQ(service->purchasesCount(), 4);
}

TEST_F(PurchaseServiceTest, OrderBeforeTheSaveLoadedStaysPending) {
    StartLoaded();
    auto bought = Buy("gems.small", true);
    Advance(1.0);
    service.reset();
    // The new store reads the same order file, so the unconfirmed order is still there although
    // store and service are both new.
    store = std::make_shared<store::LocalStore>(loop, clock, settings, dir / "store_orders.json");
    Make(store); // and no record loaded
    // Started without a record, the service cannot tell whether the order was granted before.
    // Granting could give it twice and confirming could lose it, so it leaves the order pending.
    service->Initialize();
    Advance(1.0);
    EXPECT_EQ(LogLinesWith("Purchase of gems.small delivered before the save loaded, left pending"), 1);
    EXPECT_TRUE(seller->asked.empty());
    EXPECT_EQ(store->pendingOrders().size(), 1u);
}

TEST_F(PurchaseServiceTest, ServiceGoneDuringARequestEndsItCancelled) {
    StartLoaded();
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    ASSERT_FALSE(bought.IsCompleted());
    // The save holds a plain pointer to the service, so it is cleared before the service is
    // destroyed.
    save->service = nullptr;
    service.reset();
    ASSERT_TRUE(bought.IsCompleted());
    // Cancelled, and not false: whoever awaits the request is released instead of waiting for
    // ever, and the cover is closed too.
    EXPECT_TRUE(bought.IsCanceled());
    EXPECT_FALSE(windows->IsOpen(Core::WindowKey<Core::LoaderCoverWindowData>()));
    Advance(1.0); // the store's answer finds nobody listening
}

} // namespace
} // namespace purchasetest
