/*
 * Loads and saves the event's state, sets up its token storage on activation and attaches a token
 * reward to the orders the ledger marks. OnActivated prepares config, ledger, save and storage
 * first, because HandleOrderServiceLifecycle then passes the present orders to DecideAndAttach and
 * subscribes for later ones. The ledger works directly on _saveData.orderDecisions, so its
 * decisions are saved with the rest. The token amount lives in the storage and is copied back to
 * the save in GetSave.
 */
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"

#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeSpecialEventConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/currency/EnergyStorage.h"

#include "platform/rx/MessageBroker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

void to_json(nlohmann::json& json, const MiniMergeTokensEventSaveData& save) {
    json = nlohmann::json::object();
    WriteSaveBase(json, save);
    json["energyAmount"] = save.energyAmount;
    nlohmann::json decisions = nlohmann::json::object();
    // JSON object names are text, so id 17 is written as "17" and parsed back on load.
    for (const auto& [orderId, marked] : save.orderDecisions) decisions[std::to_string(orderId)] = marked;
    json["orderDecisions"] = std::move(decisions);
}

void from_json(const nlohmann::json& json, MiniMergeTokensEventSaveData& save) {
    save = {};
    ReadSaveBase(json, save);
    if (!json.is_object()) return;
    if (const auto it = json.find("energyAmount"); it != json.end() && it->is_number_integer()) it->get_to(save.energyAmount);
    if (const auto it = json.find("orderDecisions"); it != json.end() && it->is_object())
        for (const auto& [key, marked] : it->items()) {
            // An entry with an unreadable id or a non-boolean value is skipped alone; the others
            // still load.
            const auto orderId = MiniMergeEventRepository::ParseInt(key);
            if (orderId && marked.is_boolean()) save.orderDecisions[*orderId] = marked.get<bool>();
        }
}

MiniMergeTokensEvent::MiniMergeTokensEvent(Dependencies dependencies, uint32_t randomSeed)
    : MiniMergeSpecialEventBase(std::move(dependencies)), _random(randomSeed) {
    _ledger.Rehydrate(&_saveData.orderDecisions);
}

// The order handlers capture `this`, so they are dropped before the members they use are
// destroyed.
MiniMergeTokensEvent::~MiniMergeTokensEvent() { _orderSubscriptions.Dispose(); }

void MiniMergeTokensEvent::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MiniMergeTokensEvent>("MiniMergeTokensEvent");
}

bool MiniMergeTokensEvent::isEnabled() const { return RemoteSwitch(SWITCH); }

int MiniMergeTokensEvent::minPlayerLevel() const { return RemoteLevel(SWITCH); }

bool MiniMergeTokensEvent::IsOwnConfig(const MiniMergeSpecialEventConfig& config) const {
    return dynamic_cast<const MiniMergeTokensEventConfig*>(&config) != nullptr;
}

void MiniMergeTokensEvent::OnActivated() {
    // A config of another kind gives null here: the ledger then gets default settings and
    // DecideAndAttach returns at once.
    _tokensConfig = std::dynamic_pointer_cast<const MiniMergeTokensEventConfig>(config());
    const MiniMergeOrderTokensConfig tokens = _tokensConfig ? _tokensConfig->orderTokens : MiniMergeOrderTokensConfig{};
    _ledger.Configure(tokens.chance, tokens.maxMarked);
    _ledger.Rehydrate(&_saveData.orderDecisions);
    int32_t amount = _saveData.energyAmount;
    // A different saved id means a new run, which starts from the configured amount with no
    // decisions; the same id resumes both. The comparison must come before eventId is overwritten
    // below.
    if (_saveData.eventId != eventId()) {
        amount = _tokensConfig ? _tokensConfig->tokenInitAmount : 0;
        _saveData.orderDecisions.clear();
    }
    _energy = std::make_shared<Rewards::EnergyStorage>(amount, INT_MAX, 0, ENERGY_ID);
    _saveData.eventId = eventId();
    if (broker())
        broker()
            ->Receive<Orders::OrderServiceLifecycleMessage>()
            .Subscribe([this](const Orders::OrderServiceLifecycleMessage& message) { HandleOrderServiceLifecycle(message.orderService); })
            .AddTo(reactivatableSubs());
    if (auto known = _orderService.lock()) HandleOrderServiceLifecycle(known);
}

void MiniMergeTokensEvent::HandleOrderServiceLifecycle(const std::shared_ptr<Orders::IOrdersService>& ordersService) {
    // Clearing first keeps a repeated message from subscribing twice, and a null service leaves no
    // handlers behind.
    _orderSubscriptions.Clear();
    _orderService = ordersService;
    if (!ordersService || !isActivated()) return;
    // The loop below walks this copy, so a change to the dictionary while attaching cannot
    // invalidate it.
    std::vector<std::shared_ptr<Orders::OrderData>> current;
    for (const auto& [id, order] : ordersService->ordersRx()) current.push_back(order);
    for (const auto& order : current) DecideAndAttach(*ordersService, order);
    // The add handler holds the service weakly, so the subscription does not keep it alive.
    std::weak_ptr<Orders::IOrdersService> weak = ordersService;
    ordersService->ordersRx()
        .ObserveAdd()
        .Subscribe([this, weak](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<Orders::OrderData>>& added) {
            if (auto service = weak.lock()) DecideAndAttach(*service, added.value);
        })
        .AddTo(_orderSubscriptions);
    ordersService->ordersRx()
        .ObserveRemove()
        .Subscribe([this](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<Orders::OrderData>>& removed) {
            _ledger.Prune(removed.key);
        })
        .AddTo(_orderSubscriptions);
}

void MiniMergeTokensEvent::DecideAndAttach(Orders::IOrdersService& service, const std::shared_ptr<Orders::OrderData>& order) {
    if (!order || !_tokensConfig) return;
    const MiniMergeOrderTokensConfig& tokens = _tokensConfig->orderTokens;
    const bool eligible = order->EvaluateOrderPrice() >= tokens.minOrderPrice;
    // The order itself may be in this list; while undecided it has no ledger entry, so it does not
    // count toward the cap.
    std::vector<int32_t> alive;
    for (const auto& [id, living] : service.ordersRx()) alive.push_back(id);
    if (!_ledger.Decide(order->id(), eligible, alive, _random)) return;
    // A remembered decision returns true again when the same service is announced twice; without
    // this check the order would carry the reward twice.
    if (order->reward().Find<Orders::MiniMergeEnergyOrderReward>()) return;
    // The reward does not own the storage: once that is gone, collecting the order adds nothing.
    std::weak_ptr<Rewards::EnergyStorage> energy = _energy;
    order->reward().Add(std::make_shared<Orders::MiniMergeEnergyOrderReward>(tokens.tokensPerOrder, [energy](int32_t amount) {
        if (auto storage = energy.lock()) storage->AddWithMaxCheck(amount);
    }));
}

// Takes the rewards off the present orders but keeps their decisions, so resuming the same run
// marks the same orders again.
void MiniMergeTokensEvent::OnDeactivating() {
    if (auto service = _orderService.lock())
        for (const auto& [id, order] : service->ordersRx())
            if (order) order->reward().Remove<Orders::MiniMergeEnergyOrderReward>();
    _orderSubscriptions.Clear();
}

std::optional<MiniMergeTokensEventSaveData> MiniMergeTokensEvent::GetSave() {
    // Before the first activation there is no storage, and the loaded amount is kept as it is.
    if (_energy) _saveData.energyAmount = _energy->amount();
    return _saveData;
}

void MiniMergeTokensEvent::LoadSave(const MiniMergeTokensEventSaveData& save, int) {
    _saveData = save;
    _ledger.Rehydrate(&_saveData.orderDecisions);
}

void MiniMergeTokensEvent::LoadDefaults() {
    _saveData = {};
    _ledger.Rehydrate(&_saveData.orderDecisions);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
