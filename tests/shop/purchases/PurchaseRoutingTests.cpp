/*
 * Checks how store answers are routed, first as plain decisions and then through the running
 * purchase service. The first tests feed tables to the functions of PurchaseDeliveryRouting, which
 * need no service. The others use a scripted store that records what it is asked and answers only
 * when the test calls Fail or Pending, so an answer arrives at an exact point of a request. The
 * fixture has the service started and the catalogue fetched before a test body runs; results are
 * read from the recorded failures, confirmation windows, confirms and log lines.
 */
#include "shop/purchases/PurchaseWorld.h"

#include "shop/purchases/PurchaseDeliveryRouting.h"
#include "platform/store/IStore.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <limits>

namespace purchasetest {
namespace {

using testsupport::LogLinesWith;
// Stands for a SKU with no confirm so far. Infinity lies beyond the wait, so the delay is 0, yet
// the suffix must be "NoConfirm" and not "Over60s".
constexpr double kNever = std::numeric_limits<double>::infinity();

// An earlier grant outranks the rest: even with a request in flight the order is only confirmed,
// or it would be granted twice. After that a request in flight wins over a known SKU, and an order
// with neither is held.
TEST(PurchaseDeliveryRoutingTest, DecideTable) {
    struct Case {
        bool inFlight, known, granted;
        EPurchaseDelivery route;
    };
    const Case cases[] = {
        {false, false, true, EPurchaseDelivery::ConfirmOnly},   {true, true, true, EPurchaseDelivery::ConfirmOnly},
        {true, false, false, EPurchaseDelivery::GrantInFlight}, {true, true, false, EPurchaseDelivery::GrantInFlight},
        {false, true, false, EPurchaseDelivery::GrantOutOfBand}, {false, false, false, EPurchaseDelivery::HoldUnknownSku},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PurchaseDeliveryRouting::Decide(c.inFlight, c.known, c.granted), c.route)
            << c.inFlight << c.known << c.granted;
}

// The failed SKU is compared first: an empty one fails the request, a different one is not for it.
// For the same SKU, a replay needs both the duplicate flag and the Apple store; with only one of
// them set, "a" against "a" is an ordinary failure.
TEST(PurchaseDeliveryRoutingTest, ClassifyFailureTable) {
    struct Case {
        bool duplicate, apple;
        const char* failed;
        const char* processing;
        EFailureAnswer answer;
    };
    const Case cases[] = {
        {true, true, "", "a", EFailureAnswer::FailsRequest},
        {false, false, "", "", EFailureAnswer::FailsRequest},
        {true, true, "b", "a", EFailureAnswer::NotForRequest},
        {false, false, "b", "", EFailureAnswer::NotForRequest},
        {true, true, "a", "a", EFailureAnswer::ReplayForRequest},
        {true, false, "a", "a", EFailureAnswer::FailsRequest},
        {false, true, "a", "a", EFailureAnswer::FailsRequest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PurchaseDeliveryRouting::ClassifyFailure(c.duplicate, c.apple, c.failed, c.processing), c.answer)
            << c.duplicate << c.apple << c.failed << "/" << c.processing;
}

TEST(PurchaseDeliveryRoutingTest, SameSkuDelayAndReplaySuffix) {
    // The delay is what remains of 5 seconds since the confirm: 2 leaves 3, and 5 leaves 0. A
    // negative age is held to the full 5 and does not grow to 6.
    EXPECT_FLOAT_EQ(PurchaseDeliveryRouting::SameSkuDelaySeconds(-1), 5);
    EXPECT_FLOAT_EQ(PurchaseDeliveryRouting::SameSkuDelaySeconds(0), 5);
    EXPECT_FLOAT_EQ(PurchaseDeliveryRouting::SameSkuDelaySeconds(2), 3);
    EXPECT_FLOAT_EQ(PurchaseDeliveryRouting::SameSkuDelaySeconds(5), 0);
    EXPECT_FLOAT_EQ(PurchaseDeliveryRouting::SameSkuDelaySeconds(kNever), 0);
    EXPECT_EQ(PurchaseDeliveryRouting::ReplayReasonSuffix(kNever), "NoConfirm");
    EXPECT_EQ(PurchaseDeliveryRouting::ReplayReasonSuffix(4.99), "Under5s");
    EXPECT_EQ(PurchaseDeliveryRouting::ReplayReasonSuffix(5), "5to60s");
    // Both ends belong to the middle range: 5 and 60 give "5to60s", 4.99 and 60.5 fall outside it.
    EXPECT_EQ(PurchaseDeliveryRouting::ReplayReasonSuffix(60), "5to60s");
    EXPECT_EQ(PurchaseDeliveryRouting::ReplayReasonSuffix(60.5), "Over60s");
}

// A store whose answers the test gives by hand: the answers a real store
// gives and the local one never does (a replayed transaction, an order
// without a product).
class ScriptedStore : public store::IStore {
public:
    const std::string& storeName() const override { return name; }
    bool isConnected() const override { return true; }
    void Connect() override {}
    // Answers within the call and returns a product for each definition, so no SKU of the list is
    // ever missing here. The catalogue is filled before the event goes out, so a listener can
    // already look products up.
    void FetchProducts(const std::vector<store::ProductDefinition>& definitions, int) override {
        std::vector<store::Product> products;
        for (const auto& d : definitions) products.push_back(ProductOf(d.id));
        for (const auto& p : products) catalogue[p.definition.id] = p;
        productsFetched_.OnNext(products);
    }
    void FetchPurchases() override {}
    // The pointer leads into the map, whose nodes keep their address when more products are added.
    const store::Product* GetProductById(const std::string& id) const override {
        auto it = catalogue.find(id);
        return it == catalogue.end() ? nullptr : &it->second;
    }
    // Only notes the SKU. The request stays open until the test answers it with Fail or Pending.
    void Purchase(const std::string& productId) override { purchases.push_back(productId); }
    void Confirm(const store::Order& order) override { confirms.push_back(order.transactionId); }

    static store::Product ProductOf(const std::string& id) {
        store::Product p;
        p.definition.id = id;
        // The code is lower case with a trailing space and the store's own text uses a comma, so
        // "EUR 4.99" can only come from the code and the amount.
        p.metadata = {"4,99 €", "", "", "eur ", 4.99};
        return p;
    }
    void Fail(const std::string& sku, store::PurchaseFailureReason reason) {
        store::FailedOrder f;
        // An empty SKU leaves the cart empty, which is how a test makes an order without a
        // product.
        if (!sku.empty()) f.order.cartItems.push_back({ProductOf(sku), 1});
        f.reason = reason;
        f.details = "scripted";
        purchaseFailed_.OnNext(f);
    }
    // The test chooses the transaction id, so it can deliver the same id twice.
    void Pending(const std::string& sku, std::string tx) {
        store::Order o;
        if (!sku.empty()) o.cartItems.push_back({ProductOf(sku), 1});
        o.transactionId = std::move(tx);
        purchasePending_.OnNext(o);
    }

    std::string name = "Scripted";
    std::map<std::string, store::Product> catalogue;
    std::vector<std::string> purchases;
    std::vector<std::string> confirms;
};

class ScriptedStoreTest : public ::testing::Test, public PurchaseWorld {
protected:
    void SetUp() override {
        platform::Log::ClearRecent();
        Make(false);
    }

    // SetUp calls this once; a test that needs the Apple store calls it again, which replaces both
    // store and service. LoadDefaults comes before Initialize because an order delivered without a
    // loaded record is left pending.
    void Make(bool apple) {
        scripted = std::make_shared<ScriptedStore>();
        isAppleStore = apple;
        PurchaseWorld::Make(scripted);
        service->LoadDefaults();
        service->Initialize();
        loop.Step(1);
    }

    std::shared_ptr<ScriptedStore> scripted;
};

TEST_F(ScriptedStoreTest, PriceTextComesFromTheProductMetadata) {
    EXPECT_EQ(service->GetPrice("gems.small"), "EUR 4.99");
    EXPECT_EQ(service->GetPrice("gems.nothing"), "");
}

TEST_F(ScriptedStoreTest, ReplayOnAppleFailsTheRequestAndShowsTheMessageOncePerSku) {
    Make(true);
    for (int i = 0; i < 2; ++i) {
        auto bought = service->RealMoneyPurchase("gems.small", Shop());
        scripted->Fail("gems.small", store::PurchaseFailureReason::DuplicateTransaction);
        ASSERT_TRUE(bought.IsCompleted());
        EXPECT_FALSE(bought.Result());
        // Takes the message off the open windows after each round. Otherwise the second round
        // could stay silent because a window is open, and not because this SKU has had its
        // message.
        windows->windows.Remove(Core::WindowKey<Core::ConfirmationWindowData>());
    }
    EXPECT_EQ(failures, (std::vector<std::string>{"gems.small StoreReplayedFinishedTransaction_NoConfirm GemPackView",
                                                  "gems.small StoreReplayedFinishedTransaction_NoConfirm GemPackView"}));
    ASSERT_EQ(windows->confirmations.size(), 1u);
    EXPECT_EQ(*windows->confirmations[0].header, "Purchase Issue");
    EXPECT_EQ(windows->confirmations[0].actions.size(), 1u);
    EXPECT_EQ(windows->confirmations[0].actions[0].label, "OK");
    EXPECT_EQ(LogLinesWith("with an already finished transaction again (NoConfirm); failed quietly"), 1);
}

TEST_F(ScriptedStoreTest, ReplayMessageWaitsWhileAnotherConfirmationIsOpen) {
    Make(true);
    // A window that is still opening already counts as open and holds the message back.
    windows->windows.Add(Core::WindowKey<Core::ConfirmationWindowData>(), Core::EWindowState::Opening);
    auto bought = service->RealMoneyPurchase("gems.big", Shop());
    scripted->Fail("gems.big", store::PurchaseFailureReason::DuplicateTransaction);
    EXPECT_FALSE(bought.Result());
    EXPECT_TRUE(windows->confirmations.empty());
    EXPECT_EQ(LogLinesWith("another confirmation is open, message deferred"), 1);

    windows->windows.Clear();
    auto again = service->RealMoneyPurchase("gems.big", Shop());
    scripted->Fail("gems.big", store::PurchaseFailureReason::DuplicateTransaction);
    EXPECT_EQ(windows->confirmations.size(), 1u) << "the SKU was not marked while the other was open";
}

// The fixture's default is not the Apple store, so the same store reason passes through under its
// own name and no message is shown.
TEST_F(ScriptedStoreTest, DuplicateTransactionElsewhereIsAnOrdinaryFailure) {
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    scripted->Fail("gems.small", store::PurchaseFailureReason::DuplicateTransaction);
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(failures, std::vector<std::string>{"gems.small DuplicateTransaction GemPackView"});
    EXPECT_TRUE(windows->confirmations.empty());
}

TEST_F(ScriptedStoreTest, FailureOfAnotherSkuLeavesTheRequestWaiting) {
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    scripted->Fail("gems.big", store::PurchaseFailureReason::PaymentDeclined);
    EXPECT_FALSE(bought.IsCompleted());
    EXPECT_EQ(LogLinesWith("store reported gems.big failed with nothing in flight: PaymentDeclined. scripted"), 1);
    // Without a product the failure cannot be matched to a SKU, so it ends whichever request is in
    // flight.
    scripted->Fail("", store::PurchaseFailureReason::Unknown);
    EXPECT_TRUE(bought.IsCompleted()) << "a failed order without a product fails the request";
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(LogLinesWith("Purchase failed. Product is null. Unknown scripted"), 1);
    EXPECT_EQ(scripted->purchases, std::vector<std::string>{"gems.small"});
    // Both failures leave only a log line; neither is reported as a failed purchase.
    EXPECT_TRUE(failures.empty());
}

TEST_F(ScriptedStoreTest, PendingOrdersThatCannotBeRouted) {
    scripted->Pending("", "T1");
    // Such an order is neither granted nor confirmed: T1 does not appear among the confirms at the
    // end.
    EXPECT_EQ(LogLinesWith("Pending order without a product. In flight: "), 1);
    // An order of another SKU while a request is in flight goes to its seller.
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    scripted->Pending("gems.big", "T2");
    EXPECT_EQ(seller->granted["gems.big"], 1);
    EXPECT_FALSE(bought.IsCompleted());
    // The ledger goes by transaction id and not by SKU. T2 was granted as gems.big, so its second
    // delivery as gems.small ends the request with false and is confirmed again without a grant.
    scripted->Pending("gems.small", "T2");
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_FALSE(bought.Result()) << "T2 was granted already: confirm only";
    EXPECT_EQ(scripted->confirms, (std::vector<std::string>{"T2", "T2"}));
}

TEST_F(ScriptedStoreTest, StoreThrowingOnPurchaseEndsTheRequestAndFreesTheNext) {
    struct ThrowingStore final : ScriptedStore {
        void Purchase(const std::string&) override { throw std::runtime_error("sdk rejected"); }
    };
    // The fixture's Make builds the plain scripted store, so its start sequence is repeated here
    // with the throwing one.
    PurchaseWorld::Make(std::make_shared<ThrowingStore>());
    service->LoadDefaults();
    service->Initialize();
    loop.Step(1);
    auto bought = service->RealMoneyPurchase("gems.small", Shop());
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_TRUE(bought.IsFaulted());
    EXPECT_FALSE(windows->IsOpen(Core::WindowKey<Core::LoaderCoverWindowData>()));
    auto next = service->RealMoneyPurchase("gems.small", Shop());
    // Faulting again proves that the second request reached the store. A refused one would end
    // with false and add an entry to the failures.
    EXPECT_TRUE(next.IsFaulted()) << "not refused as AlreadyProcessing";
    EXPECT_TRUE(failures.empty());
}

} // namespace
} // namespace purchasetest
