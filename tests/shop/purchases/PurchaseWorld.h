/*
 * Runs a PurchaseService against fakes while a test steps the frame loop by hand. A test sets up
 * settings, remote texts, seller or save, calls Start or StartLoaded, moves on with Advance, and
 * reads the outcome from the string vectors that the subscriptions fill. The save fake points back
 * at the current service, so SaveAll copies its record to disk and the next Start loads that copy.
 * Settings are read when the store is built, so a change to them takes effect at the next Start.
 */
#pragma once
// The purchase service over the local store stand-in, a stepped loop and
// fakes of the game's save, windows and remote configuration. "disk" is what
// the last committing save wrote; a restart builds a new store and service
// from the orders file and that record, as a new process would.
#include "core/save/ISaveService.h"
#include "shop/ShopTestFakes.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/store/LocalStore.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "shop/purchases/PurchaseService.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/purchase/PurchaseInitFailedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseFailedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseSucceedAnalyticMessage.h"

#include "support/TempDir.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace purchasetest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
using Core::ELoadingState;
namespace store = platform::store;

using FakeRemoteConfig = shoptest::RemoteConfigFake;

using Loading = shoptest::LoadingFake;

using RecordingWindows = shoptest::RecordingWindows;

// Keeps what a committing save would write of the purchase record.
class RecordSave final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    // Only counts: disk stays as it was, so a change saved this way and not by a later SaveAll is
    // gone after a restart.
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override { ++memorySaves; }
    // The reason is logged before the early return, so reasons also shows commits attempted while
    // saving was disabled; disk then keeps its previous record.
    void SaveAll(Core::ESaveLoadReason reason) override {
        reasons.push_back(reason);
        if (disabled || !service) return;
        disk = service->GetSave();
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return disabled; }
    void setSaveDisabled(bool value) override { disabled = value; }
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }

    PurchaseService* service = nullptr;
    // Empty until the first committing save, which sends Start down the LoadDefaults path.
    std::optional<PurchaseService::SaveData> disk;
    std::vector<Core::ESaveLoadReason> reasons;
    bool disabled = false;
    int memorySaves = 0;
};

// A seller of some base SKUs; counts late grants and can refuse them.
class Seller final : public IRealMoneyDeliveryHandler {
public:
    explicit Seller(std::set<std::string> skus) : skus(std::move(skus)) {}
    bool OwnsSku(const std::string& sku) override { return skus.contains(sku); }
    // The request is noted before the refusal: one refused call and then one accepted leave two
    // entries in asked but a count of 1 in granted.
    bool GrantLateDelivery(const std::string& sku) override {
        asked.push_back(sku);
        if (refuses) return false;
        ++granted[sku];
        return true;
    }
    std::set<std::string> skus;
    std::vector<std::string> asked;
    std::map<std::string, int> granted;
    bool refuses = false;
};

// Connecting and fetching add up to 0.3 s even one after the other, which fits in the 1.0 s that
// StartLoaded advances. Keep that margin when changing the delays.
inline store::StoreSettings Catalogue() {
    store::StoreSettings s;
    s.storeName = "TestStore";
    s.currency = "USD";
    s.confirmation = store::ConfirmationMode::Auto;
    s.connectSeconds = 0.2;
    s.fetchSeconds = 0.1;
    s.purchaseSeconds = 0.5;
    s.confirmSeconds = 0.1;
    s.products = {{"gems.small", store::ProductType::Consumable, 1.99, "Small", ""},
                  {"gems.big", store::ProductType::Consumable, 20, "Big", ""},
                  {"gems.small.sale", store::ProductType::Consumable, 0.99, "Small on sale", ""}};
    return s;
}

// Members are destroyed in reverse order, so the service and the store go before the loop, clock
// and broker declared above them, to which they are given pointers or references.
struct PurchaseWorld {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    // A fixed start, a whole number of days after the epoch. Advance steps only the loop, so a
    // test that needs later wall time must move this clock itself.
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 20000))};
    rx::MessageBroker broker;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<Loading> staticData = std::make_shared<Loading>();
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    std::shared_ptr<RecordSave> save = std::make_shared<RecordSave>();
    // gems.small.sale is left out on purpose of the set: the catalogue and the remote list hold
    // it, but OwnsSku answers false for it.
    std::shared_ptr<Seller> seller = std::make_shared<Seller>(std::set<std::string>{"gems.small", "gems.big"});
    std::shared_ptr<store::LocalStore> store;
    std::shared_ptr<PurchaseService> service;
    store::StoreSettings settings = Catalogue();
    // Copied into the dependencies by Make, so it must be set before Start.
    bool isAppleStore = false;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> failures;  // "sku reason placement"
    std::vector<std::string> successes; // "sku placement window source"
    std::vector<std::string> initFailures;
    std::vector<std::string> granted;   // onAnyPurchaseSucceeded

    // These subscriptions belong to the world, not to a service, so the vectors keep growing
    // across restarts. The callbacks capture this, so a world must not be copied or moved.
    PurchaseWorld() {
        remote->texts["real_money_skus"] = R"(["gems.small", "gems.big", "gems.small.sale"])";
        broker.Receive<Analytics::AnalyticMessages::Purchase::RealMoneyPurchaseFailedAnalyticMessage>()
            .Subscribe([this](const auto& m) { failures.push_back(m.sku() + " " + m.reason() + " " + m.placement()); })
            .AddTo(subscriptions);
        broker.Receive<Analytics::AnalyticMessages::Purchase::RealMoneyPurchaseSucceedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                successes.push_back(m.sku() + " " + m.placement() + " " + m.windowName() + " " + m.windowSource());
            })
            .AddTo(subscriptions);
        broker.Receive<Analytics::AnalyticMessages::Purchase::PurchaseInitFailedAnalyticMessage>()
            .Subscribe([this](const auto& m) { initFailures.push_back(m.reason()); })
            .AddTo(subscriptions);
    }

    // A service over `over` with this world's fakes; the record is not loaded yet.
    void Make(std::shared_ptr<store::IStore> over) {
        service.reset();
        PurchaseService::Dependencies d;
        d.store = std::move(over);
        d.save = save;
        d.staticData = staticData;
        d.windows = windows;
        d.remoteConfig = remote;
        d.isAppleStore = isAppleStore;
        d.loop = &loop;
        d.broker = &broker;
        service = std::make_shared<PurchaseService>(std::move(d));
        // Without this, SaveAll would still look at the service of the previous Start.
        save->service = service.get();
        service->RegisterDeliveryHandler(seller);
    }

    // A new process: the store reads its orders file, the service the record on disk.
    PurchaseService& Start() {
        service.reset();
        // The same file in the same directory is used at each Start, which is how orders outlive a
        // restart within one world.
        store = std::make_shared<store::LocalStore>(loop, clock, settings, dir / "store_orders.json");
        Make(store);
        if (save->disk) service->LoadSave(*save->disk, 1);
        else service->LoadDefaults();
        // Subscribed before Initialize, so purchases that succeed during startup are recorded too.
        // Each new service needs its own subscription.
        service->onAnyPurchaseSucceeded().Subscribe([this](const std::string& sku) { granted.push_back(sku); }).AddTo(subscriptions);
        service->Initialize();
        return *service;
    }

    PurchaseService& StartLoaded() {
        Start();
        Advance(1.0);
        return *service;
    }

    // Rounds to the nearest frame at 60 per second: 0.1 s gives 6.5, cut to 6 steps, and anything
    // under half a frame gives none. Without the 0.5, a product just below a whole number would
    // lose a frame.
    void Advance(double seconds) { loop.Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    // A different text in each field makes a mix-up visible in the recorded strings.
    static PurchaseAnalyticData Shop() { return {"GemPackView", "ShopWindow", "badge_click"}; }
};

} // namespace purchasetest
