/*
 * Drives a LocalStore through connecting, fetching, buying, confirming and restarting on a
 * hand-stepped frame loop, so that latency passes without real waiting. The fixture turns the
 * store's events into short strings in one list, which the tests compare in order, and keeps
 * pending orders whole so that they can be confirmed later. Orders live in a file in a temporary
 * directory, and opening a new store on that file stands for a restart. A purchase needs a
 * connected store and fetched products first, with enough frames stepped in between. The last two
 * tests read StoreSettings from JSON without a store.
 */
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/LocalReachability.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/store/LocalStore.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace platform::store;
using platform::device::LocalReachability;
using platform::device::ReachabilityFault;

namespace {

// The latencies decide the frame counts used below: at 60 frames a second connecting takes 12
// frames, a fetch or a confirmation 6 and a purchase 30. The tests step a few frames short of
// these or past them, so changing a value here means going through the Step calls too.
StoreSettings TestSettings() {
    StoreSettings s;
    s.storeName = "TestStore";
    s.connectSeconds = 0.2;
    s.fetchSeconds = 0.1;
    s.purchaseSeconds = 0.5;
    s.confirmSeconds = 0.1;
    s.products = {{"gems.small", ProductType::Consumable, 1.99, "Small", ""}, {"gems.big", ProductType::Consumable, 20, "Big", ""}};
    return s;
}

// Members are destroyed in reverse order of declaration: the subscriptions go before the store,
// and the store before the loop, clock and reachability it was given. Keep that order when adding
// members.
struct StoreFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    // A fixed start, 19000 whole days after the epoch, keeps the store's time independent of the
    // machine's clock.
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 19000))};
    LocalReachability reachability;
    std::unique_ptr<LocalStore> store;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> events;
    std::vector<Order> pending;

    StoreFixture() { Open(); }

    // Replaces the store with a new one on the same orders file. The events and pending lists keep
    // what they held, so a test that wants to compare them from scratch clears them itself. The
    // ledger is a bare pointer and stays the caller's.
    LocalStore& Open(StoreSettings settings = TestSettings(), platform::prefs::IPreferences* ledger = nullptr) {
        subscriptions.Clear();
        // Assignment alone would construct the new store while the old one still existed; the
        // reset ends the old one before the file is opened again.
        store.reset();
        store = std::make_unique<LocalStore>(loop, clock, std::move(settings), dir / "store_orders.json", &reachability, ledger);
        auto add = [this](rx::Disposable d) { std::move(d).AddTo(subscriptions); };
        add(store->onConnected().Subscribe([this](const rx::Unit&) { events.push_back("connected"); }));
        add(store->onDisconnected().Subscribe([this](const std::string& m) { events.push_back("disconnected: " + m); }));
        add(store->onProductsFetched().Subscribe([this](const std::vector<Product>& ps) {
            std::string ids;
            for (const auto& p : ps) ids += " " + p.definition.id;
            events.push_back("fetched" + ids);
        }));
        add(store->onProductsFetchFailed().Subscribe([this](const ProductFetchFailure& f) {
            events.push_back("fetch failed " + f.reason + " x" + std::to_string(f.failedDefinitions.size()));
        }));
        add(store->onPurchasesFetched().Subscribe([this](const PurchasesFetchCounts& c) {
            // Written as pending/confirmed/deferred, so "purchases 0/1/0" means one confirmed
            // order and nothing else.
            events.push_back("purchases " + std::to_string(c.pending) + "/" + std::to_string(c.confirmed) + "/" + std::to_string(c.deferred));
        }));
        add(store->onPurchasesFetchFailed().Subscribe([this](const PurchasesFetchFailure& f) { events.push_back("purchases failed " + f.reason); }));
        add(store->onPurchasePending().Subscribe([this](const Order& o) {
            events.push_back("pending " + o.productId());
            // Kept as a copy, so a test can still confirm the order or compare its id after the
            // event, even once the store has been replaced.
            pending.push_back(o);
        }));
        add(store->onPurchaseConfirmed().Subscribe([this](const Order& o) { events.push_back("confirmed " + o.productId()); }));
        add(store->onPurchaseFailed().Subscribe([this](const FailedOrder& f) {
            events.push_back("failed " + f.order.productId() + " " + std::string(ToString(f.reason)));
        }));
        add(store->onPurchaseDeferred().Subscribe([this](const Order& o) { events.push_back("deferred " + o.productId()); }));
        add(store->onConfirmFailed().Subscribe([this](const FailedOrder& f) { events.push_back("confirm failed " + std::string(ToString(f.reason))); }));
        return *store;
    }

    // Connects and fetches the whole catalogue, then forgets those events.
    void Ready() {
        // The event list must be empty on entry, because the check below compares all of it. 20
        // frames cover the 12 of connecting, and 10 cover the 6 of the fetch.
        store->Connect();
        loop.Step(20);
        store->FetchProducts({{"gems.small"}, {"gems.big"}}, 3);
        loop.Step(10);
        // A failed ASSERT leaves only this helper, not the calling test, which then runs on with
        // the events still in the list.
        ASSERT_EQ(events, (std::vector<std::string>{"connected", "fetched gems.small gems.big"}));
        events.clear();
    }

    // 40 frames outlast the 30 of a purchase, so its outcome is in the list on return and the next
    // purchase is not refused because of this one.
    void Buy(const std::string& id) {
        store->Purchase(id);
        loop.Step(40);
    }
};

} // namespace

TEST_F(StoreFixture, ConnectsAndFetchesAfterLatencyWithPricesFromTheCatalogue) {
    store->Connect();
    // 5 frames are about 0.08 s of the 0.2 s latency; the 10 after them bring it to 0.25 s.
    loop.Step(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(store->isConnected());
    loop.Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"connected"});
    // Being in the settings is not enough: a product can be looked up only once a fetch has
    // delivered it.
    EXPECT_EQ(store->GetProductById("gems.small"), nullptr);
    // One request can end in two events: the known id is delivered and the unknown one is reported
    // as failed, in that order.
    store->FetchProducts({{"gems.small"}, {"gems.unknown"}}, 3);
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "fetched gems.small", "fetch failed ProductUnavailable x1"}));
    const Product* p = store->GetProductById("gems.small");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->metadata.localizedPriceString, "$1.99");
    EXPECT_EQ(p->metadata.isoCurrencyCode, "USD");
    EXPECT_DOUBLE_EQ(p->metadata.localizedPrice, 1.99);
    EXPECT_EQ(store->GetProductById("gems.big"), nullptr);  // not asked for
}

TEST_F(StoreFixture, OfflineCannotConnectAndFetchGivesUpAfterItsAttempts) {
    store->SetFault(StoreFault::Offline);
    store->Connect();
    loop.Step(20);
    ASSERT_EQ(events.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // wording of the message open.
    EXPECT_EQ(events[0].rfind("disconnected: ", 0), 0u);
    EXPECT_FALSE(store->isConnected());

    store->FetchProducts({{"gems.small"}, {"gems.big"}}, 3);
    loop.Step(12);  // two attempts of 0.1 s: still trying
    EXPECT_EQ(events.size(), 1u);
    // Three attempts of 6 frames end at frame 18; 12 + 7 = 19 is just past it. Both definitions
    // are then given up together, hence x2.
    loop.Step(7);
    EXPECT_EQ(events.back(), "fetch failed StoreNotConnected x2");
}

TEST_F(StoreFixture, NoNetworkFromTheDeviceActsLikeTheOfflineSwitch) {
    reachability.SetFault(ReachabilityFault::Offline);
    store->Connect();
    loop.Step(20);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("disconnected", 0), 0u);
}

TEST_F(StoreFixture, SecondFetchWhileOneRunsIsRefusedAsAlreadyInProgress) {
    store->Connect();
    loop.Step(20);
    store->FetchProducts({{"gems.small"}}, 3);
    // The refusal is reported ahead of the first fetch's result and does not disturb that fetch,
    // which still delivers its product.
    store->FetchProducts({{"gems.small"}}, 3);
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"connected", "fetch failed product fetch already in progress x1", "fetched gems.small"}));
}

TEST_F(StoreFixture, PurchaseIsPendingWithAReceiptNamingTheStoreUntilConfirmed) {
    Ready();
    store->Purchase("gems.big");
    // 25 frames are about 0.42 s, short of the 0.5 s a purchase takes; 35 are about 0.58 s.
    loop.Step(25);
    EXPECT_TRUE(events.empty());
    loop.Step(10);
    ASSERT_EQ(events, std::vector<std::string>{"pending gems.big"});
    const Order order = pending.back();
    EXPECT_FALSE(order.transactionId.empty());
    auto receipt = platform::json::ParseJson(order.receipt);
    ASSERT_TRUE(receipt);
    EXPECT_EQ((*receipt)["Store"], "TestStore");
    EXPECT_EQ((*receipt)["TransactionID"], order.transactionId);
    // Payload is JSON text inside a JSON string, so it has to be parsed a second time.
    auto payload = platform::json::ParseJson((*receipt)["Payload"].get<std::string>());
    ASSERT_TRUE(payload);
    EXPECT_EQ((*payload)["productId"], "gems.big");

    store->Confirm(order);
    loop.Step(10);
    EXPECT_EQ(events.back(), "confirmed gems.big");
    store->Confirm(order);  // twice: the store has nothing left to confirm
    loop.Step(10);
    EXPECT_EQ(events.back(), "confirm failed Unknown");
    store->FetchPurchases();
    loop.Step(10);
    EXPECT_EQ(events.back(), "purchases 0/1/0");
}

TEST_F(StoreFixture, FaultSwitchesEndThePurchaseAsTheStoreWould) {
    const std::pair<StoreFault, const char*> cases[] = {
        {StoreFault::UserCancelled, "failed gems.small UserCancelled"},
        {StoreFault::FailWithError, "failed gems.small PaymentDeclined"},
        {StoreFault::Offline, "failed gems.small StoreUnavailable"},
        {StoreFault::Deferred, "deferred gems.small"},
    };
    // Connecting and fetching have to come before the first fault, since an offline store could do
    // neither.
    Ready();
    for (const auto& [fault, expected] : cases) {
        events.clear();
        store->SetFault(fault);
        Buy("gems.small");
        EXPECT_EQ(events, std::vector<std::string>{expected}) << ToString(fault);
    }
    // Cancelled, declined and offline purchases leave no order behind. Only the Deferred case
    // does, which is the single deferred order counted here.
    EXPECT_TRUE(store->pendingOrders().empty());
    EXPECT_EQ(store->deferredOrders().size(), 1u);
}

TEST_F(StoreFixture, ApprovedDeferredPurchaseArrivesAsPending) {
    Ready();
    store->SetFault(StoreFault::Deferred);
    Buy("gems.small");
    // The switch stays on until it is cleared.
    store->SetFault(StoreFault::None);
    const std::string tx = store->deferredOrders().at(0).transactionId;
    EXPECT_FALSE(store->ApproveDeferred("nope"));
    ASSERT_TRUE(store->ApproveDeferred(tx));
    // Approval only starts the delivery; the pending event needs frames to arrive. The order keeps
    // the id it was deferred under, and a second approval finds nothing deferred.
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"deferred gems.small", "pending gems.small"}));
    EXPECT_EQ(pending.back().transactionId, tx);
    EXPECT_FALSE(store->ApproveDeferred(tx));
}

TEST_F(StoreFixture, UnconfirmedOrdersAreDeliveredAgainAfterARestart) {
    Ready();
    Buy("gems.small");
    Buy("gems.big");
    // From here on the file holds one order in each state: gems.small pending, gems.big confirmed
    // and, after the next purchase, another gems.small deferred. That gives the 1/1/1 after the
    // restart.
    store->Confirm(pending[1]);
    loop.Step(10);
    const std::string lateTx = pending[0].transactionId;
    store->SetFault(StoreFault::Deferred);
    Buy("gems.small");

    // The Deferred switch belonged to the old store; the new one starts without it, which is why
    // the purchase at the end becomes pending.
    Open();
    events.clear();
    pending.clear();
    Ready();
    // Connecting and fetching products redeliver nothing, as the event check in Ready shows.
    // Asking for the purchases does, and only the pending order comes again, not the confirmed or
    // deferred one.
    store->FetchPurchases();
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"purchases 1/1/1", "pending gems.small"}));
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].transactionId, lateTx);
    EXPECT_EQ(pending[0].cartItems.at(0).product.metadata.localizedPriceString, "$1.99");
    // Ids continue where the last run stopped.
    Buy("gems.big");
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_NE(pending[1].transactionId, lateTx);
    // The number in an id is padded with zeros, so comparing the strings also compares the
    // numbers.
    EXPECT_GT(pending[1].transactionId, lateTx);
}

TEST_F(StoreFixture, AskPlayerModeWaitsForTheAnswer) {
    StoreSettings s = TestSettings();
    s.confirmation = ConfirmationMode::AskPlayer;
    // The mode is given at construction, so the fixture's first store is replaced. The prompt
    // subscription has to follow, because it belongs to this store.
    Open(s);
    std::vector<PurchasePrompt> prompts;
    auto sub = store->onPromptOpened().Subscribe([&](const PurchasePrompt& p) { prompts.push_back(p); });
    Ready();
    store->Purchase("gems.big");
    // 10 seconds, twenty times the purchase latency: without an answer no outcome may appear.
    loop.Step(600);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].product.metadata.localizedPriceString, "$20.00");
    EXPECT_FALSE(store->AnswerPrompt("nope", true));
    ASSERT_TRUE(store->AnswerPrompt(prompts[0].transactionId, false));
    EXPECT_TRUE(store->prompts().empty());
    loop.Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"failed gems.big UserCancelled"});

    store->Purchase("gems.big");
    // No frame is stepped since the purchase: the prompt opens within the call itself.
    ASSERT_EQ(prompts.size(), 2u);
    store->AnswerPrompt(prompts[1].transactionId, true);
    loop.Step(10);
    EXPECT_EQ(events.back(), "pending gems.big");
}

TEST_F(StoreFixture, RefusesASecondPurchaseAndUnfetchedProducts) {
    Ready();
    store->Purchase("gems.small");
    store->Purchase("gems.big");
    // This one is refused for the unknown product although another purchase is running, so the
    // product check takes precedence.
    store->Purchase("gems.other");
    // Refusals come within 2 frames, long before the accepted purchase ends at frame 30, and leave
    // it running.
    loop.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"failed gems.big ExistingPurchasePending", "failed gems.other ProductUnavailable"}));
    loop.Step(40);
    EXPECT_EQ(events.back(), "pending gems.small");
}

TEST_F(StoreFixture, ConfirmOfflineFailsAndTheOrderStaysPending) {
    Ready();
    Buy("gems.small");
    store->SetFault(StoreFault::Offline);
    store->Confirm(pending.back());
    loop.Step(10);
    EXPECT_EQ(events.back(), "confirm failed StoreUnavailable");
    EXPECT_EQ(store->pendingOrders().size(), 1u);
    store->SetFault(StoreFault::None);
    // Fetching again redelivers the order, so a confirmation that failed can be repeated.
    store->FetchPurchases();
    loop.Step(10);
    EXPECT_EQ(events.back(), "pending gems.small");
}

TEST_F(StoreFixture, DamagedOrdersFileIsSetAside) {
    store.reset();
    // Valid JSON, but the entry lacks its ids, and that alone gets the file moved aside. The
    // temporary stream closes at the end of the statement, so the text is on disk before Open
    // reads it.
    std::ofstream(dir / "store_orders.json") << R"({"orders": [{"state": "Pending"}]})";
    Open();
    EXPECT_TRUE(store->pendingOrders().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "store_orders.json.corrupt"));
}

// Whatever became of the orders file between two runs, the next purchase gets
// a number no earlier run handed out: a repeated one would pass for a
// redelivery of a purchase the game granted already.
TEST_F(StoreFixture, TransactionNumbersGoOnWhenTheOrdersFileIsLostDamagedOrBehind) {
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> mishaps = {
        {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        {"damaged", [](const std::filesystem::path& file) { std::ofstream(file) << "{\"orders\": [{\"sta"; }},
        {"an older copy", [](const std::filesystem::path& file) {
             std::ofstream(file) << R"({"version": 1, "nextTransaction": 1, "orders": []})";
         }},
    };
    for (const auto& [mishap, apply] : mishaps) {
        SCOPED_TRACE(mishap);
        std::filesystem::remove(dir / "store_orders.json");
        // A new ledger for each mishap lets the numbers start at 1 again. It outlives the first
        // store, so the second one can read the count from it.
        auto ledger = platform::prefs::SqlitePreferences::OpenInMemory();
        Open(TestSettings(), ledger.get());
        pending.clear();
        events.clear();
        Ready();
        Buy("gems.small");
        Buy("gems.big");
        ASSERT_EQ(pending.size(), 2u);
        EXPECT_EQ(pending[1].transactionId, "LS.000002");
        // The ledger holds the next free number: 1 and 2 are spent, so 3.
        EXPECT_EQ(ledger->GetInt(LocalStore::kLedgerKey), 3);

        store.reset();
        apply(dir / "store_orders.json");
        // The older copy says 1 and the ledger 3; the higher one must win, or LS.000001 would be
        // handed out twice. The pending list is not cleared here, so the new order is its third.
        Open(TestSettings(), ledger.get());
        events.clear();
        Ready();
        Buy("gems.small");
        ASSERT_EQ(pending.size(), 3u);
        EXPECT_EQ(pending[2].transactionId, "LS.000003");
    }
}

// A pending order the file still holds keeps its number spent even when the
// counter beside it went back.
TEST_F(StoreFixture, OrdersInTheFileKeepTheirNumbersSpent) {
    store.reset();
    // The counter says 2, but order 7 is in the file, so the next number is 8. No ledger is
    // passed, which leaves the orders themselves as the only evidence.
    std::ofstream(dir / "store_orders.json") << R"({"version": 1, "nextTransaction": 2, "orders": [
        {"transactionId": "LS.000007", "productId": "gems.small", "state": "Pending", "purchasedAtMs": 0}]})";
    Open();
    Ready();
    Buy("gems.big");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].transactionId, "LS.000008");
}

TEST(StoreSettings, ShippedCatalogueReadsWithoutProblems) {
    std::vector<std::string> problems;
    const StoreSettings s = StoreSettings::Load(testsupport::SourceDir() / "assets/platform/store.json", &problems);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(s.products.empty());
}

TEST(StoreSettings, BrokenEntriesAreReportedAndLeftOut) {
    testsupport::TempDir dir;
    // Four problems: the unknown confirmation, b without a price, c with a price of 0 and d with
    // an unknown type. The confirmation falls back to Auto, and one bad entry does not cost the
    // good one before it.
    std::ofstream(dir / "store.json") << R"({"confirmation": "Maybe", "products": [
        {"id": "a", "price": 1.5}, {"id": "b"}, {"id": "c", "price": 0}, {"id": "d", "price": 2, "type": "Gift"}]})";
    std::vector<std::string> problems;
    const StoreSettings s = StoreSettings::Load(dir / "store.json", &problems);
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(s.confirmation, ConfirmationMode::Auto);
    ASSERT_GE(s.products.size(), 1u);
    EXPECT_EQ(s.products[0].id, "a");
}
