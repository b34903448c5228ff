/*
 * Turns an unbought close of the out-of-energy window into a queued window that sells a bundle for
 * real money. Initialize subscribes to the close signal, the handler tests the offer, the saved
 * date and the prices, and the orchestrator later runs ShowWindow, which stamps the date and opens
 * the window. The purchase, promise and grant calls read the current offer and do nothing without
 * one.
 */
#include "promotions/energy_offers/EnergyRushService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "promotions/energy_offers/IOutOfEnergyService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/JsonFields.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"
#include "platform/task/CompletedTasks.h"

#include "promotions/RecordFields.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Promotions {

std::optional<EnergyRushBalanceData> EnergyRushBalanceData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    EnergyRushBalanceData d;
    // Assigns the shared offer fields through the base part only, so the two fields of the derived
    // record are filled separately below.
    static_cast<PromotionOfferData&>(d) = json.get<PromotionOfferData>();
    d.minEnergyPriceInGems = Shop::JsonFields::IntAt(json, "minEnergyPriceInGems", 1);
    d.windowSeconds = Shop::JsonFields::IntAt(json, "windowSeconds", 1);
    std::optional<EnergyRushBalanceData> result(std::move(d));
    if (!IsValid(result)) return std::nullopt;
    return result;
}

// A price or window of 0, a blank SKU, or a reward list of any size but one rejects the whole
// record.
bool EnergyRushBalanceData::IsValid(const std::optional<EnergyRushBalanceData>& data) {
    return data && data->minEnergyPriceInGems >= 1 && data->windowSeconds >= 1 &&
           !Shop::JsonFields::IsBlank(data->skuBase) && data->rewards.size() == 1;
}

void to_json(nlohmann::json& json, const EnergyRushSaveData& save) {
    json = nlohmann::json{{"energyRushPackShownDate", save.energyRushPackShownDate}};
}

void from_json(const nlohmann::json& json, EnergyRushSaveData& save) {
    save = {};
    RecordFields::Read(json, "energyRushPackShownDate", save.energyRushPackShownDate);
}

void EnergyRushService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<EnergyRushService>("EnergyRushService");
}

EnergyRushService::EnergyRushService(Dependencies dependencies) : _d(std::move(dependencies)) {
    // Dated one day back so that the date check in the close handler passes on the very first day:
    // a service built on day 10 starts with day 9.
    _save.energyRushPackShownDate = Core::ServerTime::UtcNow() - Core::TimeSpan(Core::kDayTicks);
    _balance = std::make_shared<EnergyRushBalance>(_d.remoteConfig, _d.staticData, _d.rewards, nullptr, _d.broker);
    _balance->Initialize();
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_balance);
}

EnergyRushService::~EnergyRushService() { Dispose(); }

// Clearing the subscriptions stops new events, and the flag stops those already queued. The
// destructor calls this again, which changes nothing more.
void EnergyRushService::Dispose() {
    _subscriptions.Clear();
    *_alive = false;
}

void EnergyRushService::LoadSave(const EnergyRushSaveData& save, int) {
    _save = save;
    // Brought to UTC because the handler compares its date with that of UtcNow.
    _save.energyRushPackShownDate = Core::ServerTime::ToUtc(_save.energyRushPackShownDate);
}

void EnergyRushService::LoadDefaults() {
    _save = {};
    _save.energyRushPackShownDate = Core::ServerTime::UtcNow() - Core::TimeSpan(Core::kDayTicks);
}

void EnergyRushService::Initialize() {
    // Without this service nothing is subscribed, which is why the handler can use the pointer
    // unchecked.
    if (!_d.outOfEnergy) return;
    _d.outOfEnergy->isOutOfEnergyClosedWithoutPurchaseRx()
        .Subscribe([this](bool) { OnOutOfEnergyClosedUnbought(); })
        .AddTo(_subscriptions);
}

void EnergyRushService::OnOutOfEnergyClosedUnbought() {
    const auto& data = offer();
    if (!data || !_d.orchestrator || !_d.windows) return;
    // Compares calendar dates, not elapsed hours: a window shown at 23:50 does not block a close
    // at 00:10.
    if (Core::DateOf(_save.energyRushPackShownDate) == Core::DateOf(Core::ServerTime::UtcNow())) return;
    // A price equal to the minimum passes: with a minimum of 100, a price of 50 stops here and 100
    // goes on.
    if (_d.outOfEnergy->energyPriceInGems() < data->minEnergyPriceInGems) return;
    if (!_d.purchases || _d.purchases->GetPrice(data->skuBase).empty()) return;
    // The event may run after the service is gone, so it carries a weak flag to test before the
    // raw pointer is used.
    std::weak_ptr<bool> alive = _alive;
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window,
                                  [alive, this] { return ShowWindow(alive, this); });
}

task::Task<void> EnergyRushService::ShowWindow(std::weak_ptr<bool> alive, EnergyRushService* self) {
    auto token = alive.lock();
    if (!token || !*token) co_return;
    // Stamped when the window is about to open, not when the event is queued, so an event that
    // never runs does not use up the day.
    self->_save.energyRushPackShownDate = Core::ServerTime::UtcNow();
    // A local copy keeps the window service alive and lets the code after the wait do without
    // self, which may be destroyed by then.
    auto windows = self->_d.windows;
    token.reset();
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<EnergyRushWindowData>());
    // The open is not awaited. The event's task ends with the close instead.
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(EnergyRushWindowData{}, "auto"));
    co_await std::move(closed);
}

task::Task<bool> EnergyRushService::TryPurchaseEnergyRushPack(Shop::PurchaseAnalyticData analyticData) {
    const auto& data = offer();
    if (!data || !_d.purchases) return task::FromResult(false);
    return _d.purchases->RealMoneyPurchase(data->skuBase, std::move(analyticData));
}

bool EnergyRushService::GrantEnergyRushPack(bool isEnqueue) {
    const auto& data = offer();
    return data && _balance->Grant(*data, isEnqueue);
}

// Null also when there is no current offer.
std::shared_ptr<Rewards::RewardPromise> EnergyRushService::RegisterEnergyRushPack() {
    const auto& data = offer();
    return data ? _balance->Register(*data) : nullptr;
}

} // namespace Orchardy::Scripts::Promotions
