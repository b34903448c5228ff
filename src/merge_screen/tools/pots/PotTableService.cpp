/*
 * Runs the brewings of the five pots from tap to claim. A prepared order may ask the table to turn
 * to a better pot; TriggerActivePot then checks the front pot, moves the items and hands over to
 * StartCrafting, which lists the brewing and watches its timer. At the end the brewing leaves the
 * list at once or, under the claim lock, stays until its order leaves the orders collection. Saves
 * keep start and end times, and loading either resumes the countdown or completes the order, so
 * the orders must be present before a save is loaded.
 */
#include "merge_screen/tools/pots/PotTableService.h"

#include "core/save/PersistentRegistry.h"
#include "merge_screen/tools/RecordJson.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "merge_field/service/MergeFieldService.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/OrderCraftingMessage.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/currency/ICurrencyService.h"
#include "core/reporting/DebugExtension.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

using Orders::EOrderStatus;

// The span as "[-][d.]hh:mm:ss[.fffffff]", the form the record has always carried.
std::string SpanText(Core::TimeSpan span) {
    int64_t ticks = span.count();
    std::string text = ticks < 0 ? "-" : "";
    // The sign is written first and then removed, because remainders of a negative count would be
    // negative too. At ten million ticks a second, 93,784.5 seconds become "1.02:03:04.5000000";
    // zero days and a zero fraction are left out.
    if (ticks < 0) ticks = -ticks;
    const int64_t perSecond = Core::DateTime::kTicksPerSecond;
    const int64_t fraction = ticks % perSecond;
    int64_t seconds = ticks / perSecond;
    const int64_t days = seconds / 86'400;
    seconds %= 86'400;
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
    if (fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

} // namespace

// A paused entry's remaining time is the gap between its two times and does not shrink with the
// clock; a running one counts down to its end and goes negative after it. With start 12:00, end
// 12:10 and the clock at 12:07, that is ten minutes paused or three minutes running.
Core::TimeSpan PotCraftEventSaveData::leftTime() const {
    const Core::DateTime start = Core::ServerTime::ToUtc(startTime);
    const Core::DateTime end = Core::ServerTime::ToUtc(endTime);
    return isPaused ? end - start : end - Core::ServerTime::UtcNow();
}

void to_json(nlohmann::json& json, const PotCraftEventSaveData& entry) {
    json = nlohmann::json::object();
    json["startTime"] = entry.startTime;
    json["endTime"] = entry.endTime;
    json["potIndex"] = entry.potIndex;
    json["orderId"] = entry.orderId;
    json["isPaused"] = entry.isPaused;
    json["boostPercentage"] = entry.boostPercentage;
    // Informative only: loading recomputes it from the two times.
    json["leftTime"] = SpanText(entry.leftTime());
}

void from_json(const nlohmann::json& json, PotCraftEventSaveData& entry) {
    ReadIfPresent(json, "startTime", entry.startTime);
    ReadIfPresent(json, "endTime", entry.endTime);
    ReadIfPresent(json, "potIndex", entry.potIndex);
    ReadIfPresent(json, "orderId", entry.orderId);
    ReadIfPresent(json, "isPaused", entry.isPaused);
    ReadIfPresent(json, "boostPercentage", entry.boostPercentage);
}

void to_json(nlohmann::json& json, const PotTableServiceSaveData& save) {
    json = nlohmann::json::object();
    json["activePotIndex"] = save.activePotIndex;
    json["craftEvents"] = save.craftEvents;
    // Written as null and not read back by from_json; the skins come from the inventory.
    json["activeSkins"] = nullptr;
}

void from_json(const nlohmann::json& json, PotTableServiceSaveData& save) {
    ReadIfPresent(json, "activePotIndex", save.activePotIndex);
    ReadIfPresent(json, "craftEvents", save.craftEvents);
}

PotTableService::PotTableService(Dependencies dependencies) : _d(std::move(dependencies)) {
    // The remote config is not demanded here, because isClaimLockEnabled() copes without one.
    if (!_d.ordersService || !_d.currencyService || !_d.mergeFieldService || !_d.inventory || !_d.broker)
        throw std::invalid_argument("[PotTableService] needs the orders, currencies, field service, inventory and broker");
    const auto& states = _d.inventory->potsLockStatesRx();
    const auto& skins = _d.inventory->potsActiveSkinsRx();
    // Checked before the loop, which indexes both lists by pot. PotData keeps references to these
    // inventory properties, so the inventory has to outlive the pots.
    if (states.size() < kPotsCount || skins.size() < kPotsCount)
        throw std::invalid_argument("[PotTableService] the inventory holds fewer than five pots");
    for (int32_t index = 0; index < kPotsCount; ++index) {
        // Each pot derives its active flag from the one shared property, so no two pots are active
        // together. With no active pot the flag is false.
        auto isActive = _activePotRx.AsObservable().Select(
            [index](const std::shared_ptr<PotData>& active) { return active && active->posIndex() == index; });
        _potsRx.Add(index, std::make_shared<PotData>(index, *states[static_cast<size_t>(index)],
                                                     *skins[static_cast<size_t>(index)], isActive));
    }
    // -1 means that no order is prepared, so clearing the cells does not turn the table.
    _subscriptions.Add(_d.ordersService->preparedMatchedOrderRx().AsObservable().Subscribe([this](int32_t orderId) {
        if (orderId != -1) HandleOrderPreparedForCrafting();
    }));
    // An order that leaves the collection, for whatever reason, frees the pot that brews or holds
    // it.
    _subscriptions.Add(_d.ordersService->ordersRx().ObserveRemove().Subscribe(
        [this](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<Orders::OrderData>>& removed) {
            ReleaseOrderPot(removed.key);
        }));
}

PotTableService::~PotTableService() {
    // Handlers capture `this`, so the subscriptions and timer watches go first; releasing the
    // brewings afterwards cannot call back into a half-destroyed service.
    _subscriptions.Dispose();
    _brewingWatches.clear();
    for (const auto& brewing : _potionCraftEventsRx.Items()) brewing->Release();
    _potsRx.Clear();
}

void PotTableService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<PotTableService>("PotTableService");
}

// On by default, both without a remote config and as the default passed for the key. StartCrafting
// passes the current answer to each brewing, so a later change does not reach those already
// started through it.
bool PotTableService::isClaimLockEnabled() const {
    return !_d.remoteConfig || _d.remoteConfig->GetBoolValue(kClaimLockKey, true);
}

std::shared_ptr<PotData> PotTableService::PotAt(int32_t index) const {
    std::shared_ptr<PotData> pot;
    _potsRx.TryGet(index, pot);
    return pot;
}

void PotTableService::SetActivePot(int32_t activePotIndex) {
    // LoadSave relies on this check: a stored index out of range leaves the front pot as it was.
    if (activePotIndex < 0 || activePotIndex >= kPotsCount) return;
    _activePotRx.SetValue(PotAt(activePotIndex));
}

void PotTableService::HandleOrderPreparedForCrafting() {
    const auto& active = _activePotRx.Value();
    if (!active) {
        platform::Log::Error("Active pot is null. Cannot handle order prepared for crafting.");
        return;
    }
    // The front pot can take the order itself, so the table stays put.
    if (active->isUnlocked() && !active->isBusy()) return;
    const int32_t target = PickSwitchTarget();
    if (target >= 0) _switchToPotRequest.OnNext(target);
}

// Needs an active pot, which the caller has checked. The kind of pot outranks distance: a free one
// wins over a completed one, and that over one whose skip price is below 1. From pot 0, with pot 1
// completed and pot 4 free, the answer is 4.
int32_t PotTableService::PickSwitchTarget() const {
    struct Best {
        int32_t index = -1;
        int32_t distance = INT_MAX;
        void Offer(int32_t candidate, int32_t at) {
            // The strict comparison keeps the pot met first when two are equally far away.
            if (at < distance) index = candidate, distance = at;
        }
    };
    Best free, completed, nearlyDone;
    const int32_t from = _activePotRx.Value()->posIndex();
    for (const auto& [index, pot] : _potsRx) {
        if (!pot->isUnlocked()) continue;
        // The turntable is round, but the distance is counted along the row.
        const int32_t distance = std::abs(index - from);
        // The order of the tests matters: a completed pot is busy too, and only a busy pot has a
        // brewing whose skip price can be asked.
        if (!pot->isBusy())
            free.Offer(index, distance);
        else if (pot->isCompleted())
            completed.Offer(index, distance);
        else if (pot->potionCraftEventRx().Value()->EvaluateSkipPrice() < 1)
            nearlyDone.Offer(index, distance);
    }
    const int32_t target = free.index >= 0 ? free.index : completed.index >= 0 ? completed.index : nearlyDone.index;
    // The front pot can itself be the best choice, for example when it is completed and none is
    // free; then there is nothing to turn to.
    return target == from ? -1 : target;
}

EPotInteractionStatus PotTableService::TriggerActivePot() {
    const auto active = _activePotRx.Value();
    if (!active) return EPotInteractionStatus::None;
    if (!active->isUnlocked()) return EPotInteractionStatus::PotIsLocked;
    // Must precede the busy test, since a completed brewing still occupies its pot and would
    // otherwise be reported as PotIsBusy.
    if (active->isCompleted()) return EPotInteractionStatus::ClaimOrder;
    if (active->isBusy()) return EPotInteractionStatus::PotIsBusy;

    std::shared_ptr<Orders::OrderData> order;
    _d.ordersService->ordersRx().TryGet(_d.ordersService->preparedMatchedOrderRx().Value(), order);
    // Without an open prepared order nothing starts; the most promising order only decides which
    // reason the tap reports.
    if (!order || order->status() != EOrderStatus::Open) {
        std::optional<std::vector<int32_t>> misplaced;
        switch (_d.ordersService->GetMostPotentialOrderStatus(misplaced)) {
        case Orders::EMostPotentialOrderStatus::WrongIngredientsPlacement:
            return EPotInteractionStatus::WrongIngredientsPlacement;
        case Orders::EMostPotentialOrderStatus::Ready:
            platform::Log::Error("MostPotentialOrder is ready but PreparedMatchedOrder not found. Something went wrong.");
            return EPotInteractionStatus::NothingToCraft;
        default:
            return EPotInteractionStatus::NothingToCraft;
        }
    }
    // Comes after every refusal, so a tap that starts nothing leaves the items where they are. The
    // shared pointer keeps the order alive whatever the move changes.
    _d.mergeFieldService->MoveItemsToPot();
    StartCrafting(active, order, std::nullopt, PotionCraftEvent::_START_BOOST_PERCENTAGE);
    // Sent after StartCrafting, so the pot counts are taken with the new brewing already in the
    // list.
    _d.broker->Publish(Orders::OrderBrewingAnalyticMessage{order, static_cast<int32_t>(_d.ordersService->ordersRx().Count()),
                                                           GetEmptyPotCount(), GetUnlockedPotCount()});
    return EPotInteractionStatus::TriggerCraft;
}

// Serves new brewings, which pass no remaining time, and those resumed from a save, which pass
// what is left.
std::shared_ptr<PotionCraftEvent> PotTableService::StartCrafting(const std::shared_ptr<PotData>& pot,
                                                                 const std::shared_ptr<Orders::OrderData>& order,
                                                                 std::optional<Core::TimeSpan> leftTime,
                                                                 int32_t boostPercentage) {
    auto brewing = PotionCraftEvent::Start(pot, order, leftTime, _d.currencyService->gemsStorage(), boostPercentage,
                                           isClaimLockEnabled(), _d.frameLoop);
    _potionCraftEventsRx.Add(brewing);
    PublishStarted(*brewing);
    // The watches hold the brewing weakly: its timer keeps the handlers, so a strong reference
    // would form a cycle. The lock inside a handler keeps the brewing alive while it is being
    // removed.
    std::weak_ptr<PotionCraftEvent> weak = brewing;
    // Keyed by address, so the entry must go when the brewing leaves the list; RemoveBrewing does
    // both together.
    auto& watch = _brewingWatches[brewing.get()];
    // After the brewing's own end handling, so the order is already completed.
    watch.Add(brewing->timer().onTimerEndRx().Subscribe([this, weak](rx::Unit) {
        if (auto held = weak.lock()) HandleCraftingEnded(held);
    }));
    // The local notices follow a countdown moved by a boost or the brew skipper.
    watch.Add(brewing->onEndMovedRx().Subscribe([this, weak](Core::DateTime) {
        if (auto held = weak.lock()) PublishStarted(*held);
    }));
    return brewing;
}

void PotTableService::HandleCraftingEnded(const std::shared_ptr<PotionCraftEvent>& brewing) {
    const int32_t orderId = brewing->orderData()->id();
    // Under the claim lock the brewing stays listed until ReleaseOrderPot removes it. Completion
    // is announced in both cases.
    if (!brewing->holdsPotWhenCompleted()) RemoveBrewing(brewing);
    PublishCompleted(orderId);
}

void PotTableService::RemoveBrewing(const std::shared_ptr<PotionCraftEvent>& brewing) {
    _potionCraftEventsRx.Remove(brewing);
    _brewingWatches.erase(brewing.get());
}

void PotTableService::ReleaseOrderPot(int32_t orderId) {
    for (const auto& brewing : _potionCraftEventsRx.Items()) {
        if (brewing->orderData()->id() != orderId) continue;
        // The loop variable refers into the list that RemoveBrewing changes, so this copy keeps
        // the brewing valid for Release. The return below ends the loop before it could step
        // through the changed list.
        const auto held = brewing;
        RemoveBrewing(held);
        if (held->Release()) PublishCompleted(orderId);
        return;
    }
}

// May be sent several times for one order, as each moved end sends it again; the latest finish
// time is the one that counts.
void PotTableService::PublishStarted(const PotionCraftEvent& brewing) const {
    _d.broker->Publish(OrderCraftingMessage{OrderCraftingMessage::EStatus::Started, brewing.orderData()->id(),
                                            brewing.timer().endTime()});
}

void PotTableService::PublishCompleted(int32_t orderId) const {
    _d.broker->Publish(OrderCraftingMessage{OrderCraftingMessage::EStatus::Completed, orderId, Core::DateTime{}});
}

int32_t PotTableService::GetUnlockedPotCount() const {
    int32_t count = 0;
    for (const auto& [index, pot] : _potsRx) count += pot->isUnlocked();
    return count;
}

// Judges by running timers, not by isBusy(): a completed brewing that still holds its pot counts
// as empty. Four unlocked pots, one brewing and one waiting for its claim, give three.
int32_t PotTableService::GetEmptyPotCount() const {
    int32_t count = 0;
    for (const auto& [index, pot] : _potsRx) {
        if (!pot->isUnlocked()) continue;
        std::shared_ptr<PotionCraftEvent> brewing;
        for (const auto& candidate : _potionCraftEventsRx.Items())
            if (candidate->potData() == pot) {
                brewing = candidate;
                break;
            }
        count += !brewing || !brewing->timer().isRunningRx().Value();
    }
    return count;
}

std::optional<PotTableService::SaveData> PotTableService::GetSave() {
    SaveData save;
    save.activePotIndex = _activePotRx.Value() ? _activePotRx.Value()->posIndex() : 0;
    for (const auto& brewing : _potionCraftEventsRx.Items()) {
        CraftEvent entry;
        const auto pot = brewing->potData();
        entry.potIndex = pot ? pot->posIndex() : 0;
        entry.orderId = brewing->orderData()->id();
        entry.boostPercentage = brewing->boostPercentage();
        if (brewing->isCompleted()) {
            // Equal times in the past leave no remaining time, so loading takes the completed
            // path. The order's own timestamp is kept, and TryComplete writes the same one back.
            entry.startTime = entry.endTime = brewing->orderData()->statusUpdateTimestamp();
        } else {
            entry.startTime = brewing->timer().startTime();
            entry.endTime = brewing->timer().endTime();
            entry.isPaused = brewing->isPaused();
        }
        save.craftEvents.push_back(entry);
    }
    return save;
}

void PotTableService::LoadSave(const SaveData& save, int /*saveVersion*/) {
    SetActivePot(save.activePotIndex);
    for (const auto& entry : save.craftEvents) LoadCrafting(entry);
}

// True means that nothing is left to brew: the order is gone, and `order` is null, or it is now
// completed. False means that the countdown goes on, with `order` set for the caller.
bool PotTableService::TryComplete(const CraftEvent& entry, std::shared_ptr<Orders::OrderData>& order) {
    order = nullptr;
    if (!_d.ordersService->ordersRx().TryGet(entry.orderId, order) || !order) {
        Core::DebugExtension::LogError(fmt::format("Order with id {} not found", entry.orderId));
        order = nullptr;
        return true;
    }
    // An order already completed wins over remaining time, so it is not brewed again.
    if (entry.leftTime() > Core::TimeSpan::zero() && order->status() != EOrderStatus::Completed) return false;
    // Dated by the planned end, not by the moment of loading: an end at 12:10 loaded at 12:30 is
    // recorded as 12:10.
    order->SetStatus(EOrderStatus::Completed, Core::ServerTime::ToUtc(entry.endTime));
    return true;
}

void PotTableService::LoadCrafting(const CraftEvent& entry) {
    const auto pot = PotAt(entry.potIndex);
    // Returns before TryComplete, so an entry with an unknown pot leaves its order's status alone.
    if (!pot) {
        Core::DebugExtension::LogError(fmt::format("Pot with index {} not found", entry.potIndex));
        return;
    }
    std::shared_ptr<Orders::OrderData> order;
    if (!TryComplete(entry, order)) {
        auto brewing = StartCrafting(pot, order, entry.leftTime(), entry.boostPercentage);
        // Pausing needs a live brewing, so it follows the start; the time passed in was already
        // the frozen remainder.
        if (entry.isPaused) brewing->Pause();
        return;
    }
    // Without the claim lock a finished brewing needs no pot and is not restored. With it, the
    // brewing joins the list directly: its countdown is over, so it gets no watches and no Started
    // message.
    if (order && isClaimLockEnabled())
        _potionCraftEventsRx.Add(PotionCraftEvent::RestoreCompleted(pot, order, _d.currencyService->gemsStorage(), _d.frameLoop));
}

void PotTableService::ReloadSave(const SaveData& save, Core::ESaveLoadReason reason) {
    // Only a return to the app is handled, where the brewings still exist in memory; they are
    // adjusted here, not created.
    if (reason != Core::ESaveLoadReason::AppResume) return;
    for (const auto& entry : save.craftEvents) {
        std::shared_ptr<Orders::OrderData> order;
        if (TryComplete(entry, order)) continue;
        const auto pot = PotAt(entry.potIndex);
        const auto live = pot ? pot->potionCraftEventRx().Value() : nullptr;
        if (!live) {
            Core::DebugExtension::LogError(fmt::format("PotionCraftEvent with pot index {} not found", entry.potIndex));
            continue;
        }
        // Sets the countdown from the stored end and the current time: an end at 12:10 with a
        // resume at 12:04 leaves six minutes. A paused entry passes its frozen remainder and is
        // paused again below.
        live->ForceTimerUpdate(entry.leftTime());
        if (entry.isPaused) live->Pause();
    }
}

} // namespace Orchardy::Scripts::MergeScreen::Tools
