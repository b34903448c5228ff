/*
 * Plays the part of an in-app purchase store on the local machine, with orders kept in a JSON
 * file. Requests are queued on `calls_` with a delay from the settings, and conditions such as the
 * network are checked when the delay is over. A purchase draws a transaction id, may wait for the
 * player's answer, and reaches Settle, which fails it or stores it as pending or deferred. Confirm
 * closes a pending order, and ApproveDeferred turns a deferred one into a pending one. Changes to
 * orders are saved before they are announced.
 */
#include "platform/store/LocalStore.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/IPreferences.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <system_error>

namespace platform::store {

namespace {

using Json = nlohmann::json;

// Confirmed orders are kept only to answer the purchase counts.
constexpr size_t kConfirmedKept = 100;

// 4.99 gives "$4.99", "4.99 €" or "£4.99"; any other currency puts its code in front, as in "CHF
// 4.99".
std::string PriceText(double price, const std::string& currency) {
    if (currency == "USD") return fmt::format("${:.2f}", price);
    if (currency == "EUR") return fmt::format("{:.2f} €", price);
    if (currency == "GBP") return fmt::format("£{:.2f}", price);
    return fmt::format("{} {:.2f}", currency, price);
}

} // namespace

const std::string& Order::productId() const {
    // The result is a reference, so an order without items needs an empty string that outlives the
    // call.
    static const std::string none;
    return cartItems.empty() ? none : cartItems.front().product.definition.id;
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::Unknown: return "Unknown";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    case PurchaseFailureReason::StoreUnavailable: return "StoreUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    }
    // Reached when the value matches no enumerator, for instance after a cast from a number.
    return "Unknown";
}

std::string_view ToString(StoreFault fault) {
    switch (fault) {
    case StoreFault::None: return "None";
    case StoreFault::Offline: return "Offline";
    case StoreFault::FailWithError: return "FailWithError";
    case StoreFault::UserCancelled: return "UserCancelled";
    case StoreFault::Deferred: return "Deferred";
    }
    return "None";
}

LocalStore::LocalStore(FrameLoop& loop, const IUtcClock& clock, StoreSettings settings, std::filesystem::path ordersFile,
                       const device::IReachability* reachability, prefs::IPreferences* ledger)
    : calls_(loop), clock_(clock), settings_(std::move(settings)), ordersFile_(std::move(ordersFile)), reachability_(reachability),
      ledger_(ledger) {
    Load();
    const int64_t fromFile = nextTransaction_;
    // The highest source wins, so a lost or older orders file does not bring used numbers back.
    // With 5 in the file, 9 in the ledger and a stored order LS.000012, the next number is 13.
    if (ledger_) nextTransaction_ = std::max(nextTransaction_, ledger_->GetInt(kLedgerKey, 1));
    // Numbers the orders themselves carry are spent whatever the counters say.
    for (const auto& order : orders_) {
        unsigned long long number = 0;
        // The upper bound keeps the cast and the + 1 within int64_t. Ids of another form are
        // skipped.
        if (std::sscanf(order.transactionId.c_str(), "LS.%llu", &number) == 1 && number < INT64_MAX)
            nextTransaction_ = std::max(nextTransaction_, static_cast<int64_t>(number) + 1);
    }
    if (nextTransaction_ != fromFile)
        Log::Warning("[Store] orders file {} numbers from LS.{:06}; transactions go on from LS.{:06}", ordersFile_.string(),
                     fromFile, nextTransaction_);
}

bool LocalStore::Offline() const {
    // The simulated fault counts even when the device is online. Without a reachability source,
    // only the fault decides.
    return fault_ == StoreFault::Offline || (reachability_ && !reachability_->IsOnline());
}

void LocalStore::Connect() {
    calls_.After(settings_.connectSeconds, [this] {
        if (Offline()) {
            isConnected_ = false;
            Log::Warning("[Store] cannot connect: offline");
            disconnected_.OnNext("store unreachable: no network");
            return;
        }
        isConnected_ = true;
        Log::Info("[Store] connected to {}", settings_.storeName);
        connected_.OnNext(rx::Unit{});
    });
}

void LocalStore::FetchProducts(const std::vector<ProductDefinition>& definitions, int maxAttempts) {
    if (fetching_) {
        // Even a refusal is queued, so the caller never gets its answer inside its own call. The
        // fetch already running goes on and keeps `fetching_` set.
        calls_.After(0, [this, definitions] { productsFetchFailed_.OnNext({"product fetch already in progress", definitions}); });
        return;
    }
    fetching_ = true;
    // A count of 0 or less still makes one attempt; otherwise no answer would come and `fetching_`
    // would stay set.
    FetchAttempt(definitions, std::max(1, maxAttempts));
}

void LocalStore::FetchAttempt(std::vector<ProductDefinition> definitions, int attemptsLeft) {
    // Each attempt waits the full delay first: three attempts without a connection fail after
    // three times fetchSeconds. A Connect that succeeds in between lets the next attempt go
    // through.
    calls_.After(settings_.fetchSeconds, [this, definitions = std::move(definitions), attemptsLeft]() mutable {
        if (isConnected_ && !Offline()) return CompleteFetch(definitions);
        if (attemptsLeft > 1) return FetchAttempt(std::move(definitions), attemptsLeft - 1);
        fetching_ = false;
        productsFetchFailed_.OnNext({isConnected_ ? "NoNetwork: the store cannot be reached" : "StoreNotConnected", definitions});
    });
}

void LocalStore::CompleteFetch(const std::vector<ProductDefinition>& definitions) {
    // Cleared before the results go out, so a subscriber can start another fetch from its handler.
    fetching_ = false;
    std::vector<Product> found;
    std::vector<ProductDefinition> missing;
    for (const auto& d : definitions) {
        auto it = std::find_if(settings_.products.begin(), settings_.products.end(), [&](const auto& e) { return e.id == d.id; });
        if (it == settings_.products.end()) {
            missing.push_back(d);
            continue;
        }
        Product p = ProductFor(d.id);
        // The caller's type takes precedence over the one in the settings for the fetched product.
        p.definition.type = d.type;
        // Products from earlier fetches stay, and fetching one again replaces its entry.
        fetched_[d.id] = p;
        found.push_back(p);
    }
    // One fetch can answer on both streams: with three definitions, one of them unknown, two
    // products arrive here and the third is reported as missing below.
    if (!found.empty()) productsFetched_.OnNext(found);
    if (!missing.empty()) productsFetchFailed_.OnNext({"ProductUnavailable", missing});
}

void LocalStore::FetchPurchases() {
    calls_.After(settings_.fetchSeconds, [this] {
        if (!isConnected_) return purchasesFetchFailed_.OnNext({"StoreNotConnected", "connect before fetching purchases"});
        if (Offline()) return purchasesFetchFailed_.OnNext({"NoNetwork", "the store cannot be reached"});
        PurchasesFetchCounts counts;
        for (const auto& o : orders_) {
            if (o.state == OrderState::Pending) ++counts.pending;
            else if (o.state == OrderState::Deferred) ++counts.deferred;
            else ++counts.confirmed;
        }
        purchasesFetched_.OnNext(counts);
        // A copy: a subscriber may confirm (and so change) orders while we hand them over.
        for (const Order& order : pendingOrders()) purchasePending_.OnNext(order);
    });
}

const Product* LocalStore::GetProductById(const std::string& id) const {
    auto it = fetched_.find(id);
    return it == fetched_.end() ? nullptr : &it->second;
}

void LocalStore::Purchase(const std::string& productId) {
    // A product that exists in the settings still has to be fetched before it can be bought.
    if (!GetProductById(productId)) {
        calls_.After(0, [this, productId] { Fail(productId, "", PurchaseFailureReason::ProductUnavailable, "product not fetched"); });
        return;
    }
    if (purchasing_) {
        calls_.After(0, [this, productId] {
            Fail(productId, "", PurchaseFailureReason::ExistingPurchasePending, "another purchase is in progress");
        });
        return;
    }
    // Stays set until Settle, also while a prompt is open, so a prompt left unanswered holds back
    // further purchases.
    purchasing_ = true;
    const std::string tx = NextTransactionId();
    // Offline there is no prompt: the purchase takes the timed path, and Settle checks the network
    // again at its end.
    if (settings_.confirmation == ConfirmationMode::AskPlayer && !Offline()) {
        PurchasePrompt prompt{tx, ProductFor(productId)};
        // Listed before it is announced, so a subscriber can answer it straight from its handler.
        // The local copy stays intact when that answer removes the listed one.
        prompts_.push_back(prompt);
        Log::Info("[Store] purchase of {} waits for the player's answer", productId);
        promptOpened_.OnNext(prompt);
        return;
    }
    calls_.After(settings_.purchaseSeconds, [this, tx, productId] { Settle(tx, productId, true); });
}

bool LocalStore::AnswerPrompt(const std::string& transactionId, bool approve) {
    auto it = std::find_if(prompts_.begin(), prompts_.end(), [&](const auto& p) { return p.transactionId == transactionId; });
    // Also covers a prompt already answered, so a second click cannot settle the same purchase
    // twice.
    if (it == prompts_.end()) return false;
    // Copied out because the erase destroys the prompt that holds it.
    const std::string productId = it->product.definition.id;
    prompts_.erase(it);
    // A cancel closes the store's sheet at once; only a payment takes the store's time.
    calls_.After(approve ? settings_.confirmSeconds : 0, [this, transactionId, productId, approve] {
        Settle(transactionId, productId, approve);
    });
    return true;
}

void LocalStore::Settle(const std::string& tx, const std::string& productId, bool approved) {
    // Released before any outcome is announced, so a handler can begin the next purchase.
    purchasing_ = false;
    // The player's refusal comes before any simulated fault: a cancelled prompt reports
    // UserCancelled even under FailWithError.
    if (!approved) return Fail(productId, tx, PurchaseFailureReason::UserCancelled, "the player cancelled");
    switch (fault_) {
    case StoreFault::Offline: return Fail(productId, tx, PurchaseFailureReason::StoreUnavailable, "no network");
    case StoreFault::UserCancelled: return Fail(productId, tx, PurchaseFailureReason::UserCancelled, "the player cancelled");
    case StoreFault::FailWithError: return Fail(productId, tx, PurchaseFailureReason::PaymentDeclined, "the payment was declined");
    case StoreFault::None:
    case StoreFault::Deferred: break;
    }
    // The switch has dealt with the simulated outage; this catches the device itself being
    // offline.
    if (Offline()) return Fail(productId, tx, PurchaseFailureReason::StoreUnavailable, "no network");
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.UtcNow().time_since_epoch()).count();
    const bool deferred = fault_ == StoreFault::Deferred;
    orders_.push_back({tx, productId, deferred ? OrderState::Deferred : OrderState::Pending, now});
    // The paid order is on its way to disk before anyone hears of it. If the program stops before
    // the confirm, a later run finds it through FetchPurchases.
    Save();
    // A value of its own, so handlers that change `orders_` do not affect what is being delivered.
    const Order order = MakeOrder(orders_.back());
    Log::Info("[Store] {} {} ({})", productId, deferred ? "deferred, awaiting approval" : "paid, pending confirm", tx);
    if (deferred) purchaseDeferred_.OnNext(order);
    else purchasePending_.OnNext(order);
}

void LocalStore::Fail(const std::string& productId, const std::string& transactionId, PurchaseFailureReason reason, std::string details) {
    FailedOrder failed;
    failed.order.transactionId = transactionId;
    // ProductFor also accepts an unknown id, so the failure still names the product that was asked
    // for. The transaction id is empty when the purchase was refused before one was drawn.
    if (!productId.empty()) failed.order.cartItems.push_back({ProductFor(productId), 1});
    failed.reason = reason;
    failed.details = std::move(details);
    Log::Info("[Store] purchase of {} failed: {} {}", productId, ToString(reason), failed.details);
    purchaseFailed_.OnNext(failed);
}

void LocalStore::Confirm(const Order& order) {
    const std::string tx = order.transactionId;
    calls_.After(settings_.confirmSeconds, [this, tx, order] {
        // Looked up by id when the delay is over, as the orders may have changed meanwhile. Of two
        // confirms for one order, the second finds it already Confirmed and gets onConfirmFailed.
        StoredOrder* stored = Find(tx);
        if (!stored || stored->state != OrderState::Pending)
            return confirmFailed_.OnNext({order, PurchaseFailureReason::Unknown, "no pending order with this transaction"});
        if (Offline()) return confirmFailed_.OnNext({order, PurchaseFailureReason::StoreUnavailable, "no network"});
        stored->state = OrderState::Confirmed;
        // Saved before the announcement, so a successful write keeps the order from being handed
        // out as pending in the next run.
        Save();
        purchaseConfirmed_.OnNext(MakeOrder(*stored));
    });
}

std::vector<Order> LocalStore::deferredOrders() const {
    std::vector<Order> out;
    for (const auto& o : orders_)
        if (o.state == OrderState::Deferred) out.push_back(MakeOrder(o));
    return out;
}

std::vector<Order> LocalStore::pendingOrders() const {
    std::vector<Order> out;
    for (const auto& o : orders_)
        if (o.state == OrderState::Pending) out.push_back(MakeOrder(o));
    return out;
}

bool LocalStore::ApproveDeferred(const std::string& transactionId) {
    StoredOrder* stored = Find(transactionId);
    if (!stored || stored->state != OrderState::Deferred) return false;
    stored->state = OrderState::Pending;
    Save();
    const Order order = MakeOrder(*stored);
    calls_.After(settings_.confirmSeconds, [this, order] {
        // The approval is already saved at this point. Without a connection the order is not
        // announced here, but as a pending one it comes with the next successful FetchPurchases.
        if (isConnected_) purchasePending_.OnNext(order);
    });
    return true;
}

Product LocalStore::ProductFor(const std::string& productId) const {
    Product p;
    p.definition.id = productId;
    auto it = std::find_if(settings_.products.begin(), settings_.products.end(), [&](const auto& e) { return e.id == productId; });
    if (it == settings_.products.end()) {
        // An id outside the settings gives a product with just its id, so an old order for a
        // removed product can still be built.
        p.availableToPurchase = false;
        return p;
    }
    p.definition.type = it->type;
    p.metadata = {PriceText(it->price, settings_.currency), it->title, it->description, settings_.currency, it->price};
    return p;
}

Order LocalStore::MakeOrder(const StoredOrder& stored) const {
    Order order;
    order.transactionId = stored.transactionId;
    order.cartItems.push_back({ProductFor(stored.productId), 1});
    const Json payload{{"orderId", stored.transactionId}, {"productId", stored.productId}, {"purchaseTimeMs", stored.purchasedAtMs}};
    // The payload goes in as JSON text, not as a nested object, so a reader has to parse the
    // receipt first and then its Payload.
    const Json receipt{{"Store", settings_.storeName}, {"TransactionID", stored.transactionId}, {"Payload", json::DumpJson(payload)}};
    order.receipt = json::DumpJson(receipt);
    return order;
}

LocalStore::StoredOrder* LocalStore::Find(const std::string& transactionId) {
    auto it = std::find_if(orders_.begin(), orders_.end(), [&](const auto& o) { return o.transactionId == transactionId; });
    // Points into `orders_`, so use it before another order is added. Null when no order has the
    // id.
    return it == orders_.end() ? nullptr : &*it;
}

std::string LocalStore::NextTransactionId() {
    // Number 7 gives "LS.000007" and leaves 8 as the next one, which is what gets saved. Six
    // digits are a minimum: 1234567 is written in full. A purchase that is cancelled or fails uses
    // up its number too.
    const std::string tx = fmt::format("LS.{:06}", nextTransaction_++);
    Save();  // an id is never handed out twice, even across runs
    // Rides the game's next commit, which is the one that records the grant.
    if (ledger_) ledger_->SetInt(kLedgerKey, nextTransaction_);
    return tx;
}

void LocalStore::Load() {
    std::string error;
    auto text = json::AtomicFile::Read(ordersFile_, &error);
    if (!text) return;
    auto root = json::ParseJson(*text, &error);
    try {
        if (!root || !root->is_object()) throw std::runtime_error(error.empty() ? "not an object" : error);
        // A missing counter, or one below 1, starts at 1.
        nextTransaction_ = std::max<int64_t>(1, root->value("nextTransaction", int64_t{1}));
        for (const auto& o : root->value("orders", Json::array())) {
            const std::string state = o.value("state", "");
            // Confirmed is the default, so an order with a missing or unfamiliar state is not
            // handed out as a payment to grant. A missing transactionId or productId throws, and
            // the whole file is set aside.
            StoredOrder s{o.at("transactionId").get<std::string>(), o.at("productId").get<std::string>(), OrderState::Confirmed,
                          o.value("purchasedAtMs", int64_t{0})};
            if (state == "Pending") s.state = OrderState::Pending;
            else if (state == "Deferred") s.state = OrderState::Deferred;
            orders_.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        // Keep the damaged file for a look; paid orders in it would otherwise be lost silently.
        Log::Error("[Store] orders file {} unreadable, set aside: {}", ordersFile_.string(), e.what());
        std::error_code ec;
        // With an error code a failed rename does not throw, and the store still starts.
        std::filesystem::rename(ordersFile_, ordersFile_.string() + ".corrupt", ec);
        // Drops the orders read before the bad one as well. The counter keeps its value if it was
        // read, so numbering goes on from there.
        orders_.clear();
    }
}

void LocalStore::Save() const {
    Json orders = Json::array();
    size_t confirmedToSkip = 0;
    const auto confirmed = std::count_if(orders_.begin(), orders_.end(), [](const auto& o) { return o.state == OrderState::Confirmed; });
    // With 130 confirmed orders, the first 30 are left out, the ones added earliest. Pending and
    // deferred orders are written whatever their number. The list in memory is not trimmed, so
    // counts within a run can exceed the limit.
    if (static_cast<size_t>(confirmed) > kConfirmedKept) confirmedToSkip = confirmed - kConfirmedKept;
    for (const auto& o : orders_) {
        if (o.state == OrderState::Confirmed && confirmedToSkip > 0) {
            --confirmedToSkip;
            continue;
        }
        const char* state = o.state == OrderState::Pending ? "Pending" : o.state == OrderState::Deferred ? "Deferred" : "Confirmed";
        orders.push_back({{"transactionId", o.transactionId}, {"productId", o.productId}, {"state", state}, {"purchasedAtMs", o.purchasedAtMs}});
    }
    std::error_code ec;
    // The error is not looked at here; if the folder cannot be made, the write below fails and is
    // logged.
    std::filesystem::create_directories(ordersFile_.parent_path(), ec);
    const Json root{{"version", 1}, {"nextTransaction", nextTransaction_}, {"orders", orders}};
    std::string error;
    // After a failed write the orders in memory stand, and the next Save writes the full state
    // again.
    if (!json::AtomicFile::Write(ordersFile_, json::DumpJson(root, 2), &error)) Log::Error("[Store] cannot write {}: {}", ordersFile_.string(), error);
}

} // namespace platform::store
