#pragma once
#include "platform/device/DelayedCalls.h"
#include "platform/store/IStore.h"
#include "platform/store/StoreSettings.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

namespace platform {
class IUtcClock;
}
namespace platform::device {
class IReachability;
}
namespace platform::prefs {
class IPreferences;
}

namespace platform::store {

enum class StoreFault { None = 0, Offline = 1, FailWithError = 2, UserCancelled = 3, Deferred = 4 };
inline constexpr int kStoreFaultCount = 5;
std::string_view ToString(StoreFault fault);

// A purchase waiting for the player's yes or no in the debug console.
struct PurchasePrompt {
    std::string transactionId;
    Product product;
};

// The local purchase store. Its catalogue and latencies come from the store
// settings; its orders live in one JSON file in the data folder, so an order
// that was paid but not confirmed is handed over again after a restart, as a
// real store does. Offline (the fault switch, or no network) it cannot connect,
// fetch, sell or confirm.
//
// Transaction numbers are also kept in `ledger` (the store that holds the
// game's purchase record, committed with it), so losing the orders file never
// hands out a number the game has granted already: a repeated number would
// make a new purchase look like a redelivery.
class LocalStore final : public IStore {
public:
    static constexpr std::string_view kLedgerKey = "store_next_transaction";

    LocalStore(FrameLoop& loop, const IUtcClock& clock, StoreSettings settings, std::filesystem::path ordersFile,
               const device::IReachability* reachability = nullptr, prefs::IPreferences* ledger = nullptr);

    const std::string& storeName() const override { return settings_.storeName; }
    bool isConnected() const override { return isConnected_; }
    void Connect() override;
    void FetchProducts(const std::vector<ProductDefinition>& definitions, int maxAttempts) override;
    void FetchPurchases() override;
    const Product* GetProductById(const std::string& id) const override;
    void Purchase(const std::string& productId) override;
    void Confirm(const Order& order) override;

    StoreFault fault() const { return fault_; }
    void SetFault(StoreFault fault) { fault_ = fault; }
    ConfirmationMode confirmationMode() const { return settings_.confirmation; }
    void SetConfirmationMode(ConfirmationMode mode) { settings_.confirmation = mode; }

    rx::Observable<PurchasePrompt> onPromptOpened() const { return promptOpened_; }
    const std::vector<PurchasePrompt>& prompts() const { return prompts_; }
    // The player's answer to a prompt; false when no prompt has that id.
    bool AnswerPrompt(const std::string& transactionId, bool approve);

    // Deferred orders waiting for approval (by a parent, say).
    std::vector<Order> deferredOrders() const;
    // The approval: the order becomes pending and, while connected, is handed over at once.
    bool ApproveDeferred(const std::string& transactionId);

    std::vector<Order> pendingOrders() const;
    const StoreSettings& settings() const { return settings_; }

private:
    enum class OrderState { Pending, Deferred, Confirmed };
    struct StoredOrder {
        std::string transactionId;
        std::string productId;
        OrderState state = OrderState::Pending;
        int64_t purchasedAtMs = 0;
    };

    bool Offline() const;
    void FetchAttempt(std::vector<ProductDefinition> definitions, int attemptsLeft);
    void CompleteFetch(const std::vector<ProductDefinition>& definitions);
    void Settle(const std::string& transactionId, const std::string& productId, bool approved);
    void Fail(const std::string& productId, const std::string& transactionId, PurchaseFailureReason reason, std::string details);
    Product ProductFor(const std::string& productId) const;
    Order MakeOrder(const StoredOrder& stored) const;
    StoredOrder* Find(const std::string& transactionId);
    std::string NextTransactionId();
    void Load();
    void Save() const;

    device::DelayedCalls calls_;
    const IUtcClock& clock_;
    StoreSettings settings_;
    std::filesystem::path ordersFile_;
    const device::IReachability* reachability_;
    // Absent in tests of the store alone: the numbers then live in the orders file only.
    prefs::IPreferences* ledger_;
    StoreFault fault_ = StoreFault::None;
    bool isConnected_ = false;
    bool fetching_ = false;
    bool purchasing_ = false;
    std::map<std::string, Product> fetched_;
    std::vector<StoredOrder> orders_;
    std::vector<PurchasePrompt> prompts_;
    int64_t nextTransaction_ = 1;
    rx::Subject<PurchasePrompt> promptOpened_;
};

} // namespace platform::store
