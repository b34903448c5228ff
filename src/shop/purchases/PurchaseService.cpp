/*
 * Runs real-money purchases from request to store confirm, along with the store's start-up and the
 * saved record of what was granted. Start-up waits for the configuration, reads the SKU list,
 * connects, fetches the catalogue and then asks for pending orders. A request waits on a task
 * source that the store's callbacks answer, since results arrive there and not from the purchase
 * call. An order is matched to the open request by SKU; otherwise a registered delivery handler
 * may grant it. On both routes the record is saved before the confirm, so an interruption leaves
 * an order to be redelivered.
 */
#include "shop/purchases/PurchaseService.h"

#include "analytics/messages/purchase/PurchaseInitFailedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseFailedAnalyticMessage.h"
#include "analytics/messages/purchase/RealMoneyPurchaseSucceedAnalyticMessage.h"
#include "core/boot/ClassName.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/store/IStore.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "shop/ErrorText.h"
#include "shop/purchases/IPurchaseAttribution.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "shop/purchases/ISkuAliasProvider.h"
#include "shop/purchases/PriceFormat.h"
#include "shop/purchases/PurchaseDeliveryRouting.h"
#include "shop/purchases/PurchaseTexts.h"
#include "ui/common_windows/ConfirmationWindowData.h"
#include "ui/common_windows/ConfirmationWindowOpener.h"
#include "ui/common_windows/LoaderCoverWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Orchardy::Scripts::Shop {

namespace {

using platform::Log;
using namespace Analytics::AnalyticMessages::Purchase;
using Core::ELoadingState;

std::string Trim(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return begin < end ? std::string(begin, end) : std::string();
}

std::string Join(const std::vector<platform::store::ProductDefinition>& definitions) {
    std::string out;
    for (const auto& d : definitions) out += (out.empty() ? "" : ", ") + d.id;
    return out;
}

// The remote list, trimmed, without blanks and later duplicates, in its order.
std::vector<std::string> ReadSkuList(const Core::IRemoteConfigService& remoteConfig) {
    std::vector<std::string> skus;
    const auto text = remoteConfig.GetRemoteText("real_money_skus");
    if (!text) return skus;
    // With exceptions off, malformed JSON parses to a discarded value, which is no array and so
    // yields an empty list, as a missing key does. For [" a ", "b", "", 3, "a"] the result is a,
    // b: the blank and the number are skipped, and the last a duplicates the trimmed first one.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_array()) return skus;
    for (const auto& entry : json) {
        if (!entry.is_string()) continue;
        std::string sku = Trim(entry.get<std::string>());
        if (sku.empty() || std::find(skus.begin(), skus.end(), sku) != skus.end()) continue;
        skus.push_back(std::move(sku));
    }
    return skus;
}

} // namespace

void PurchaseService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<PurchaseService>("PurchaseService");
}

// Callbacks are subscribed here, not in Initialize, so the store can hand over an order before the
// saved record has loaded; HandlePending checks for that. The broker is tested while the reference
// is being bound, because a null could not be detected afterwards.
PurchaseService::PurchaseService(Dependencies dependencies)
    : _deps(std::move(dependencies)),
      _loop(_deps.loop ? _deps.loop : platform::FrameLoop::Current()),
      _broker([broker = _deps.broker]() -> rx::MessageBroker& {
          if (!broker) throw std::invalid_argument("PurchaseService needs the game's message broker");
          return *broker;
      }()),
      _retryGuard([this](std::exception_ptr error) { HandleRetryFailed(error); }) {
    SubscribeStore();
}

PurchaseService::~PurchaseService() {
    // The coroutines hold a raw pointer to this service, so the token they wait with is cancelled
    // before the members go. Disposing the subscriptions keeps the store, which may outlive this
    // object, from calling into it.
    _alive.Cancel();
    _subscriptions.Dispose();
}

void PurchaseService::SubscribeStore() {
    if (!_deps.store) return;
    auto& store = *_deps.store;
    store.onConnected().Subscribe([this](const rx::Unit&) {
        // A reconnect after the catalogue has arrived must not put the state back to Loading or
        // fetch again.
        if (_productsFetched) return;
        _loadingState.SetValue(ELoadingState::Loading);
        FetchProducts();
    }).AddTo(_subscriptions);
    store.onDisconnected().Subscribe([this](const std::string& message) { FailStart(message); }).AddTo(_subscriptions);
    store.onProductsFetched()
        .Subscribe([this](const std::vector<platform::store::Product>&) { HandleProductsFetched(); })
        .AddTo(_subscriptions);
    store.onProductsFetchFailed()
        .Subscribe([this](const platform::store::ProductFetchFailure& f) { HandleProductsFetchFailed(f); })
        .AddTo(_subscriptions);
    store.onPurchasesFetched()
        .Subscribe([](const platform::store::PurchasesFetchCounts& c) {
            Log::Info("Purchases fetched: {} pending, {} confirmed, {} deferred", c.pending, c.confirmed, c.deferred);
        })
        .AddTo(_subscriptions);
    store.onPurchasesFetchFailed()
        .Subscribe([](const platform::store::PurchasesFetchFailure& f) {
            Log::Error("Purchases fetch failed: {} {}", f.reason, f.message);
        })
        .AddTo(_subscriptions);
    store.onPurchasePending().Subscribe([this](const platform::store::Order& o) { HandlePending(o); }).AddTo(_subscriptions);
    store.onPurchaseFailed()
        .Subscribe([this](const platform::store::FailedOrder& f) { HandleFailed(f); })
        .AddTo(_subscriptions);
    store.onPurchaseDeferred().Subscribe([this](const platform::store::Order& o) { HandleDeferred(o); }).AddTo(_subscriptions);
    store.onConfirmFailed()
        .Subscribe([this](const platform::store::FailedOrder& f) { HandleConfirmFailed(f); })
        .AddTo(_subscriptions);
}

// ---- start-up ----

void PurchaseService::Initialize() { Core::DebugExtension::ForgetWithReport(InitializeAsync(this, _alive.Token())); }

// Static with an explicit self, as the coroutine outlives the call that began it. It ends either
// in FailStart, when there is no SKU to sell, or in StartStore through the retry guard, the same
// route RetryLoad takes later.
task::Task<void> PurchaseService::InitializeAsync(PurchaseService* self, task::CancellationToken alive) {
    auto ready = [self] {
        auto isLoaded = [](const auto& service) {
            return !service || service->loadingState().Value() == ELoadingState::Loaded;
        };
        return isLoaded(self->_deps.staticData) && isLoaded(self->_deps.remoteConfig);
    };
    co_await task::WaitUntil(ready, alive, self->_loop);
    const auto skus = self->_deps.remoteConfig ? ReadSkuList(*self->_deps.remoteConfig) : std::vector<std::string>{};
    // _productDefinitions stays unset on this path, so later RetryLoad calls return without doing
    // anything.
    if (skus.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            "RemoteConfig key 'real_money_skus' has no SKUs: the store is unavailable");
        self->FailStart("NoSkuList");
        co_return;
    }
    std::vector<platform::store::ProductDefinition> definitions;
    for (const auto& sku : skus) definitions.push_back({sku, platform::store::ProductType::Consumable});
    self->_productDefinitions = std::move(definitions);
    self->_retryGuard.TryRun([self] { self->StartStore(); });
}

void PurchaseService::StartStore() {
    if (!_deps.store) throw std::logic_error("no purchase store is bound");
    _loadingState.SetValue(ELoadingState::Loading);
    if (_deps.store->isConnected()) FetchProducts();
    else _deps.store->Connect();
}

void PurchaseService::FetchProducts() {
    if (!_productDefinitions) return;
    _deps.store->FetchProducts(*_productDefinitions, _PRODUCTS_FETCH_ATTEMPTS);
}

void PurchaseService::HandleProductsFetched() {
    // The flags are settled before the state turns Loaded, because a listener woken by that change
    // may call RetryLoad, which reads Loaded together with _initFailed. Pending orders are asked
    // for last, once the catalogue is in.
    _initFailed = false;
    _productsFetched = true;
    _retryGuard.Complete();
    _loadingState.SetValue(ELoadingState::Loaded);
    _deps.store->FetchPurchases();
}

void PurchaseService::HandleProductsFetchFailed(const platform::store::ProductFetchFailure& failure) {
    // The fetch already running will report its own outcome, so this rejection must neither fail
    // the start nor complete the retry guard.
    if (failure.reason.find(_FETCH_ALREADY_IN_PROGRESS) != std::string::npos) {
        Log::Warning("[Purchases] product fetch already in progress, retry ignored");
        return;
    }
    const size_t total = _productDefinitions ? _productDefinitions->size() : 0;
    const size_t failed = failure.failedDefinitions.size();
    // Only a fetch that lost the whole list fails the start. With 10 SKUs asked for, 10 missing
    // calls FailStart, while 3 missing is just logged and leaves the loading state alone.
    if (failed >= total) {
        FailStart(fmt::format("ProductsFetchFailed: {} ({} products: {})", failure.reason, failed,
                              Join(failure.failedDefinitions)));
        return;
    }
    Log::Warning("[Purchases] {}/{} products missing in the store: {}. {}", failed, total, Join(failure.failedDefinitions),
                 failure.reason);
}

void PurchaseService::FailStart(const std::string& reason) {
    Log::Error("Purchase Initialization Failed. {}", reason);
    // A store that started well and drops later keeps its catalogue; only a start can fail.
    if (_loadingState.Value() == ELoadingState::Loaded) return;
    Publish(PurchaseInitFailedAnalyticMessage(reason));
    // A failed start also ends in Loaded, so whoever waits for the service goes on without the
    // store. _initFailed tells it from a good start, and it is set before the state changes so
    // that a listener calling RetryLoad is not turned away.
    _initFailed = true;
    _retryGuard.Complete();
    _loadingState.SetValue(ELoadingState::Loaded);
}

// Retries only a start that has not succeeded: before the SKU list is read there is nothing to
// fetch, and Loaded without _initFailed means the catalogue arrived. A stalled attempt is released
// before TryRun, since otherwise the guard is completed only by HandleProductsFetched or
// FailStart.
void PurchaseService::RetryLoad(bool releaseStalledAttempt) {
    if (!_productDefinitions) return;
    if (_loadingState.Value() == ELoadingState::Loaded && !_initFailed) return;
    if (releaseStalledAttempt) _retryGuard.ReleaseStalledAttempt();
    _retryGuard.TryRun([this] { StartStore(); });
}

void PurchaseService::HandleRetryFailed(std::exception_ptr error) {
    Log::Error("Purchase retry rejected by the store SDK. {}", ErrorText(error));
}

// ---- persistence ----

void PurchaseService::LoadSave(const SaveData& save, int) { _purchaseServiceSaveData = save; }

// An empty record differs from no record: HandlePending leaves orders untouched until this or
// LoadSave has run.
void PurchaseService::LoadDefaults() { _purchaseServiceSaveData = SaveData{}; }

// ---- queries ----

int PurchaseService::purchasesCount() const {
    return _purchaseServiceSaveData ? static_cast<int>(_purchaseServiceSaveData->purchasedOffers.size()) : 0;
}

int PurchaseService::GetPurchaseCountInLastDays(int days) const {
    if (!_purchaseServiceSaveData) return 0;
    // A sliding window counted back from the current moment, not from midnight, with its edge
    // included: for days = 7 on Monday at 12:00 UTC, purchases since the previous Monday at 12:00
    // count.
    const Core::DateTime since = Core::ServerTime::UtcNow() - Core::TimeSpan(int64_t{days} * Core::kDayTicks);
    return static_cast<int>(std::count_if(_purchaseServiceSaveData->purchaseDates.begin(),
                                          _purchaseServiceSaveData->purchaseDates.end(),
                                          [since](const Core::DateTime& at) { return at >= since; }));
}

std::string PurchaseService::GetPrice(const std::string& productSku) const {
    const auto* product = _deps.store ? _deps.store->GetProductById(productSku) : nullptr;
    if (!product) return "";
    const auto& m = product->metadata;
    return PriceFormat::Iso(m.localizedPrice, m.isoCurrencyCode, m.localizedPriceString);
}

bool PurchaseService::IsOfferPurchased(const std::string& offerSku) const {
    if (!_purchaseServiceSaveData) return false;
    const auto& offers = _purchaseServiceSaveData->purchasedOffers;
    // The record holds store SKUs, so an offer sold under an alias is found by mapping each saved
    // entry back. If the provider maps "pack_sale" to "pack", a saved "pack_sale" answers true for
    // both names.
    return std::any_of(offers.begin(), offers.end(),
                       [&](const std::string& sku) { return sku == offerSku || ToBaseSku(sku) == offerSku; });
}

void PurchaseService::RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler> handler) {
    if (handler) _deliveryHandlers.push_back(std::move(handler));
}

void PurchaseService::RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider> provider) {
    _skuAliasProvider = std::move(provider);
}

std::string PurchaseService::ToStoreSku(const std::string& sku) const {
    if (!_skuAliasProvider) return sku;
    return _skuAliasProvider->ToStoreSku(sku).value_or(sku);
}

std::string PurchaseService::ToBaseSku(const std::string& storeSku) const {
    if (!_skuAliasProvider) return storeSku;
    return _skuAliasProvider->ToBaseSku(storeSku).value_or(storeSku);
}

IRealMoneyDeliveryHandler* PurchaseService::FindHandler(const std::string& baseSku) const {
    for (const auto& handler : _deliveryHandlers)
        if (handler->OwnsSku(baseSku)) return handler.get();
    return nullptr;
}

// ---- the request ----

bool PurchaseService::IsRequestInFlight() const {
    return _purchaseTaskSource && !_purchaseTaskSource->task().IsCompleted();
}

void PurchaseService::ResolveRequest(bool result) {
    // The first answer wins: TrySetResult leaves an already answered request as it is, which lets
    // the callbacks and the error path call this without checking.
    if (_purchaseTaskSource) _purchaseTaskSource->TrySetResult(result);
}

double PurchaseService::SecondsSinceConfirm(const std::string& sku) const {
    auto it = _lastConfirmTimeBySku.find(sku);
    // Infinity for a SKU not confirmed since start-up makes SameSkuDelaySeconds return 0 and
    // ReplayReasonSuffix return "NoConfirm".
    if (it == _lastConfirmTimeBySku.end()) return std::numeric_limits<double>::infinity();
    return _loop->realtimeSinceStartup() - it->second;
}

// Refusals are answered at once with false and a published reason; only an accepted request
// reaches RequestAsync. The caller's base SKU is mapped first, so everything after this works with
// the store SKU that orders carry.
task::Task<bool> PurchaseService::RealMoneyPurchase(std::string offerSku, PurchaseAnalyticData purchaseAnalyticData) {
    const std::string sku = ToStoreSku(offerSku);
    if (IsRequestInFlight()) {
        PublishFailed(sku, &purchaseAnalyticData, "AlreadyProcessing");
        return task::FromResult(false);
    }
    if (!_deps.store || !_deps.store->GetProductById(sku)) {
        PublishFailed(sku, &purchaseAnalyticData, "StoreUnavailable");
        return task::FromResult(false);
    }
    // SKU, analytics data and task source are set together before RequestAsync is called, so an
    // order handed over during its waits already matches. HandlePending relies on the data being
    // present whenever the SKU matches.
    _processingOfferSku = sku;
    _processingOfferAnalyticData = std::move(purchaseAnalyticData);
    _purchaseTaskSource.emplace();
    return RequestAsync(this, _alive.Token(), sku);
}

task::Task<bool> PurchaseService::RequestAsync(PurchaseService* self, task::CancellationToken alive, std::string sku) {
    // A copy, because the cover is closed before the last cancellation check, when self may no
    // longer exist.
    const auto windows = self->_deps.windows;
    if (windows) {
        // Temporaries of an awaited expression are destroyed twice by our compiler: the open stands alone.
        auto opened = windows->OpenFor(Core::LoaderCoverWindowData(PurchaseTexts::ProgressHeader()), std::string(_SOURCE));
        co_await opened;
    }
    if (alive.IsCancellationRequested()) throw task::OperationCanceledException(alive);
    bool result = false;
    std::exception_ptr error;
    try {
        // A SKU confirmed 2 s ago waits 3 s, as ceil(3.0 * 1000) = 3000 ms; rounding up keeps the
        // wake from falling inside the window. The wait runs on real time, as the confirm stamps
        // do.
        const float delay = PurchaseDeliveryRouting::SameSkuDelaySeconds(self->SecondsSinceConfirm(sku));
        if (delay > 0) {
            Log::Info("[Purchases] {} bought again {:.1f}s after its confirm: waiting {:.1f}s for the store's replay to pass",
                      sku, PurchaseDeliveryRouting::SAME_SKU_REPLAY_WINDOW_SECONDS - delay, delay);
            co_await task::Delay(static_cast<int>(std::ceil(delay * 1000.0f)), alive, task::DelayType::Realtime,
                                 self->_loop);
        }
        auto request = self->_purchaseTaskSource->task();
        // What sells the order is committed before the store takes the money: a
        // kill before the grant's commit then leaves the offer that sold it (a
        // run just begun, a step not yet written) in the save, for the late
        // delivery of the next start to settle instead of offering it again.
        if (!request.IsCompleted() && self->_deps.save) self->_deps.save->SaveAll(Core::ESaveLoadReason::Purchase);
        // An order of this SKU handed over during the wait has answered already.
        if (!request.IsCompleted()) self->_deps.store->Purchase(sku);
        result = co_await request;
    } catch (...) {
        error = std::current_exception();
    }
    if (windows) windows->CloseFor<Core::LoaderCoverWindowData>(_SOURCE);
    // The service went away with the request: nothing of it is left to clear.
    if (alive.IsCancellationRequested())
        std::rethrow_exception(error ? error : std::make_exception_ptr(task::OperationCanceledException(alive)));
    self->_processingOfferSku.clear();
    self->_processingOfferAnalyticData.reset();
    if (error) {
        // Later requests must not find this one still in flight.
        self->ResolveRequest(false);
        std::rethrow_exception(error);
    }
    // The confirm runs detached so that the caller gets its result first and can grant; awaiting
    // it here would put the confirm before the grant.
    if (result && self->_orderAwaitingConfirm) {
        Core::DebugExtension::ForgetWithReport(ConfirmAfterCommit(self, alive, std::move(self->_orderAwaitingConfirm)));
        self->_orderAwaitingConfirm.reset();
    }
    co_return result;
}

// The seller grants as the request's true resumes it, before this wakes, so
// the save below holds the grant together with its transaction id.
task::Task<void> PurchaseService::ConfirmAfterCommit(PurchaseService* self, task::CancellationToken alive,
                                                     std::shared_ptr<AwaitingConfirm> awaiting) {
    // Listed before the wait so that ReportGrantFailed can find the purchase during that frame,
    // and removed right after it, when a report can no longer stop the confirm.
    self->_confirmsAwaiting.push_back(awaiting);
    co_await task::NextFrame(alive, self->_loop);
    std::erase(self->_confirmsAwaiting, awaiting);
    const std::string& sku = awaiting->sku;
    try {
        if (awaiting->grantFailed) {
            Log::Warning("[Purchases] {}: the seller's grant failed, left pending for a late delivery", sku);
            co_return;
        }
        if (self->_deps.save && self->_deps.save->isSaveDisabled()) {
            Log::Info("[Purchases] {}: saves disabled, confirm skipped", sku);
            co_return;
        }
        // Save, then confirm: if the process dies between the two, the redelivered order finds its
        // transaction id in the ledger and is only confirmed. In the reverse order the store would
        // be done with an order whose grant was never written.
        if (self->_deps.save) self->_deps.save->SaveAll(Core::ESaveLoadReason::Purchase);
        self->ConfirmWithStore(awaiting->order, sku);
        Log::Info("[Purchases] {} committed, confirm sent", sku);
    } catch (const std::exception& e) {
        Log::Error("Purchase confirm of {} failed: {}", sku, e.what());
    }
}

void PurchaseService::ReportGrantFailed(const std::string& storeSku) {
    for (const auto& awaiting : _confirmsAwaiting) {
        // Accepts the store SKU or its base SKU, and skips entries already marked, so a second
        // report for the same SKU moves on to the next waiting purchase.
        if (awaiting->grantFailed || (awaiting->sku != storeSku && ToBaseSku(awaiting->sku) != storeSku)) continue;
        awaiting->grantFailed = true;
        // Nothing of this purchase may reach the disk: a saved transaction id
        // would turn its redelivery into a confirm without a grant.
        _purchaseServiceSaveData = awaiting->recordBefore;
        if (_deps.save) _deps.save->Save(*this, Core::ESaveLoadReason::None);
        Log::Error("[Purchases] {} transaction {}: grant failed after the purchase, left pending for a late delivery",
                   awaiting->sku, awaiting->order.transactionId);
        return;
    }
    Log::Warning("[Purchases] grant failure reported for {} with no purchase awaiting its confirm", storeSku);
}

void PurchaseService::ConfirmWithStore(const platform::store::Order& order, const std::string& sku) {
    _lastConfirmTimeBySku[sku] = _loop->realtimeSinceStartup();
    _deps.store->Confirm(order);
}

// ---- store callbacks ----

void PurchaseService::HandlePending(const platform::store::Order& order) {
    const std::string sku = order.productId();
    if (sku.empty()) {
        Log::Error("Pending order without a product. In flight: {}", _processingOfferSku);
        return;
    }
    // Without the record the ledger cannot be checked nor the grant noted. Returning without a
    // confirm keeps the order with the store.
    if (!_purchaseServiceSaveData) {
        Log::Error("Purchase of {} delivered before the save loaded, left pending", sku);
        return;
    }
    const bool isInFlight = sku == _processingOfferSku;
    const std::string baseSku = ToBaseSku(sku);
    IRealMoneyDeliveryHandler* handler = FindHandler(baseSku);
    const std::string& tx = order.transactionId;
    const auto& granted = _purchaseServiceSaveData->grantedTransactions;
    // An order without a transaction id never counts as granted, as RecordPurchase keeps no ledger
    // entry for one.
    const bool alreadyGranted = !tx.empty() && std::find(granted.begin(), granted.end(), tx) != granted.end();

    switch (PurchaseDeliveryRouting::Decide(isInFlight, handler != nullptr, alreadyGranted)) {
    case EPurchaseDelivery::GrantInFlight: {
        PublishSucceed(sku, *_processingOfferAnalyticData);
        // The record is copied before RecordPurchase changes it, for ReportGrantFailed to restore.
        // The awaiting entry must be in place before the request resolves, because RequestAsync
        // reads it on resuming to start the confirm.
        auto awaiting = std::make_shared<AwaitingConfirm>(AwaitingConfirm{order, sku, *_purchaseServiceSaveData});
        RecordPurchase(order, sku);
        _orderAwaitingConfirm = std::move(awaiting);
        ResolveRequest(true);
        return;
    }
    case EPurchaseDelivery::GrantOutOfBand: GrantOutOfBand(order, sku, baseSku, *handler); return;
    case EPurchaseDelivery::HoldUnknownSku:
        Log::Error("Purchase of unknown sku {} left pending. In flight: {}", sku, _processingOfferSku);
        PublishFailed(sku, nullptr, "UnknownSkuLeftPending");
        return;
    case EPurchaseDelivery::ConfirmOnly:
        Log::Info("[Purchases] {} transaction {} redelivered, already granted: confirm only", sku, tx);
        // This order belongs to a purchase granted earlier, so the open request gets false; true
        // would make the seller grant it a second time.
        if (isInFlight) ResolveRequest(false);
        ConfirmWithStore(order, sku);
        return;
    }
}

void PurchaseService::GrantOutOfBand(const platform::store::Order& order, const std::string& sku,
                                     const std::string& baseSku, IRealMoneyDeliveryHandler& handler) {
    const std::string& tx = order.transactionId;
    if (!handler.GrantLateDelivery(baseSku)) {
        // The store may offer a refused order again; the key limits the error and analytics to one
        // report per transaction, or per SKU when the order has no id.
        const std::string key = tx.empty() ? sku : tx;
        if (!_refusedDeliveryReported.insert(key).second) return;
        Log::Error("[Purchases] {} transaction {}: {} refused the late delivery, left pending", sku, tx,
                   Core::ClassName::Of(typeid(handler)));
        PublishFailed(sku, nullptr, "LateDeliveryRefused_LeftPending");
        return;
    }
    PublishFailed(sku, nullptr, "PurchasedGrantedWithFallbackFlow");
    RecordPurchase(order, sku);
    // Without saves the grant lives in memory only; a confirm would lose the
    // order for good when the process stops, so the store keeps offering it.
    if (_deps.save && _deps.save->isSaveDisabled()) {
        Log::Info("[Purchases] {}: saves disabled, confirm skipped", sku);
        return;
    }
    if (_deps.save) _deps.save->SaveAll(Core::ESaveLoadReason::Purchase);
    ConfirmWithStore(order, sku);
}

// Shared by both grant routes. The record is complete before subscribers are told, so one that
// asks for purchasesCount or IsOfferPurchased in its callback already sees this purchase.
void PurchaseService::RecordPurchase(const platform::store::Order& order, const std::string& sku) {
    auto& record = *_purchaseServiceSaveData;
    record.purchasedOffers.push_back(sku);
    record.purchaseDates.push_back(Core::ServerTime::UtcNow());
    if (!order.transactionId.empty()) {
        record.grantedTransactions.push_back(order.transactionId);
        // Drops the oldest ids first. An id that has fallen out no longer marks a redelivery as
        // granted, so the cap limits how far back duplicates are recognised.
        while (record.grantedTransactions.size() > _LEDGER_CAP)
            record.grantedTransactions.erase(record.grantedTransactions.begin());
    }
    // A throwing subscriber must not stop the attribution call or, for an open request, the answer
    // that follows in HandlePending.
    try {
        _onAnyPurchaseSucceeded.OnNext(sku);
    } catch (const std::exception& e) {
        Log::Error("OnAnyPurchaseSucceeded exception: {}", e.what());
    }
    if (_deps.attribution)
        _deps.attribution->Track(order.cartItems.empty() ? nullptr : &order.cartItems.front().product, order.receipt,
                                 order.transactionId);
}

void PurchaseService::HandleFailed(const platform::store::FailedOrder& failed) {
    const std::string failedSku = failed.order.productId();
    const std::string reason(platform::store::ToString(failed.reason));
    const bool duplicate = failed.reason == platform::store::PurchaseFailureReason::DuplicateTransaction;
    // Only a failure naming the SKU in flight, or naming no product at all, reaches the code below
    // the switch.
    switch (PurchaseDeliveryRouting::ClassifyFailure(duplicate, _deps.isAppleStore, failedSku, _processingOfferSku)) {
    case EFailureAnswer::ReplayForRequest: HandleReplay(failedSku); return;
    case EFailureAnswer::NotForRequest:
        Log::Info("[Purchases] store reported {} failed with nothing in flight: {}. {}", failedSku, reason, failed.details);
        return;
    case EFailureAnswer::FailsRequest: break;
    }
    try {
        if (failed.order.cartItems.empty()) {
            Log::Error("Purchase failed. Product is null. {} {}", reason, failed.details);
        } else if (!_processingOfferAnalyticData) {
            Log::Error("Purchase failed. _processingOfferAnalyticData is null {} {} {}", reason, failed.details, failedSku);
        } else if (failedSku.empty()) {
            Log::Error("Purchase failed. product.definition is null {} {} {}", reason, failed.details, failedSku);
        } else {
            PublishFailed(failedSku, &*_processingOfferAnalyticData, reason);
            if (failed.reason != platform::store::PurchaseFailureReason::UserCancelled)
                Log::Error("Purchase failed. {} {} {}", reason, failed.details, failedSku);
        }
    } catch (const std::exception& e) {
        Log::Error("PM Analytics TrackPurchase exception: {}", e.what());
    }
    // Outside the try, so an exception while reporting still leaves the seller with an answer.
    ResolveRequest(false);
}

// The store answered with a transaction it had already finished, so there is nothing to grant and
// the request ends false on all three branches. The player is told once per SKU in a run; when
// another confirmation window is open the SKU is not marked, so a later replay can still show the
// message.
void PurchaseService::HandleReplay(const std::string& sku) {
    const std::string suffix = PurchaseDeliveryRouting::ReplayReasonSuffix(SecondsSinceConfirm(sku));
    PublishFailed(sku, _processingOfferAnalyticData ? &*_processingOfferAnalyticData : nullptr,
                  "StoreReplayedFinishedTransaction_" + suffix);
    const auto confirmation = Core::WindowKey<Core::ConfirmationWindowData>();
    if (_replayMessagedSkus.contains(sku)) {
        Log::Info("[Purchases] store answered {} with an already finished transaction again ({}); failed quietly", sku,
                  suffix);
    } else if (_deps.windows && _deps.windows->openWindowsRx().Contains(confirmation)) {
        Log::Info("[Purchases] store answered {} with an already finished transaction ({}); another confirmation is "
                  "open, message deferred",
                  sku, suffix);
    } else {
        _replayMessagedSkus.insert(sku);
        Log::Error("[Purchases] store answered {} with an already finished transaction ({}); request failed, nothing "
                   "charged",
                   sku, suffix);
        if (_deps.windows)
            Core::ConfirmationWindowOpener::TryOpen(
                *_deps.windows,
                Core::ConfirmationWindowData::Simple(PurchaseTexts::ReplayDescription(), PurchaseTexts::ReplayHeader(),
                                                     nullptr, {}, {}, PurchaseTexts::ReplayButton()),
                _SOURCE);
    }
    ResolveRequest(false);
}

void PurchaseService::HandleDeferred(const platform::store::Order& order) {
    const std::string sku = order.productId();
    Log::Info("Purchase deferred, awaiting approval: {}", sku);
    const bool isInFlight = !sku.empty() && sku == _processingOfferSku;
    PublishFailed(sku, isInFlight && _processingOfferAnalyticData ? &*_processingOfferAnalyticData : nullptr, "Deferred");
    // Approval may come much later. The request is answered false now, and the approved order then
    // arrives in HandlePending, normally as a late delivery because the request has been cleared.
    if (isInFlight) ResolveRequest(false);
}

// No request is touched: if there was one, it was answered before Confirm was called. When the
// store offers the order again, its transaction id in the ledger leads to ConfirmOnly, which sends
// the confirm once more.
void PurchaseService::HandleConfirmFailed(const platform::store::FailedOrder& failed) {
    const std::string sku = failed.order.productId();
    const std::string reason(platform::store::ToString(failed.reason));
    Log::Error("Purchase confirm failed for {}: {} {}", sku, reason, failed.details);
    PublishFailed(sku, nullptr, "ConfirmFailed_" + reason);
}

// ---- analytics ----

template <class Message>
void PurchaseService::Publish(const Message& message) {
    // A std::exception from an analytics listener is logged and dropped; otherwise PublishSucceed
    // could stop HandlePending before the purchase is recorded and the request answered.
    try {
        _broker.Publish(message);
    } catch (const std::exception& e) {
        Log::Error("PM Analytics TrackPurchase exception: {}", e.what());
    }
}

void PurchaseService::PublishFailed(const std::string& sku, const PurchaseAnalyticData* context, std::string reason) {
    const PurchaseAnalyticData empty;
    const PurchaseAnalyticData& c = context ? *context : empty;
    Publish(RealMoneyPurchaseFailedAnalyticMessage(sku, c.placement, c.windowName, c.windowSource, std::move(reason)));
}

void PurchaseService::PublishSucceed(const std::string& sku, const PurchaseAnalyticData& context) {
    Publish(RealMoneyPurchaseSucceedAnalyticMessage(sku, context.placement, context.windowName, context.windowSource));
}

} // namespace Orchardy::Scripts::Shop
