/*
 * Runs one choice order per calendar run, from creation to completion or expiry. The calendar only
 * stores the run; binding a merge screen starts the work once static data is loaded: leftover
 * orders are removed, an outdated order is expired, a new one may be created, and its timer and
 * reward window are set up. The saved record is the shared state that these steps read and change,
 * and the order itself is found again through the name kept there. Callbacks hold weak references,
 * and unbinding drops the subscriptions and the timer but keeps the record, so a later bind
 * resumes the same order.
 */
#include "events/ruvara/RuvaraChoiceSpecialEvent.h"

#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/ruvara/RuvaraCoinReward.h"
#include "events/ruvara/RuvaraOrderNames.h"

#include "analytics/messages/special_event/RuvaraChoiceOrderActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/RuvaraChoiceOrderCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeConverter.h"
#include "core/time/TimerV2.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "promotions/RecordFields.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <chrono>

namespace Orchardy::Scripts::Events::Ruvara {

using Orders::EOrderStatus;
using Orders::OrderData;
using SpecialEvents::Ruvara::RuvaraChoiceOrderNames;
using SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository;
using SpecialEvents::Ruvara::StaticChoiceOrder;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;

// Absent strings are written as null, which from_json reads back as absent, so the record survives
// a round trip.
void to_json(nlohmann::json& json, const RuvaraChoiceSaveData& save) {
    json = nlohmann::json{{"eventId", save.eventId ? nlohmann::json(*save.eventId) : nlohmann::json(nullptr)},
                          {"isOrderActive", save.isOrderActive},
                          {"configId", save.configId ? nlohmann::json(*save.configId) : nlohmann::json(nullptr)},
                          {"orderName", save.orderName ? nlohmann::json(*save.orderName) : nlohmann::json(nullptr)},
                          {"createdAt", save.createdAt},
                          {"chosenRewardIndex", save.chosenRewardIndex}};
}

void from_json(const nlohmann::json& json, RuvaraChoiceSaveData& save) {
    // The reset keeps values of an earlier record from staying in fields that this JSON lacks.
    save = {};
    const auto text = [&json](const char* key) -> std::optional<std::string> {
        const auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    save.eventId = text("eventId");
    save.configId = text("configId");
    save.orderName = text("orderName");
    Promotions::RecordFields::Read(json, "isOrderActive", save.isOrderActive);
    Promotions::RecordFields::Read(json, "createdAt", save.createdAt);
    Promotions::RecordFields::Read(json, "chosenRewardIndex", save.chosenRewardIndex);
}

RuvaraChoiceSpecialEvent::RuvaraChoiceSpecialEvent(Dependencies dependencies) : _d(std::move(dependencies)) {}

// Unbinding here disposes a timer that is still running and ends the screen subscriptions.
RuvaraChoiceSpecialEvent::~RuvaraChoiceSpecialEvent() { UnbindMergeScreen(); }

void RuvaraChoiceSpecialEvent::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<RuvaraChoiceSpecialEvent>(FEATURE_NAME);
}

const std::string& RuvaraChoiceSpecialEvent::featureName() const {
    static const std::string name = FEATURE_NAME;
    return name;
}

// Keeps a copy of the run, or forgets it on null. No order is made or removed here; the stored run
// is next looked at by SweepAndOffer.
void RuvaraChoiceSpecialEvent::TryActivate(const Flow::Calendar::CalendarEventData* eventData) {
    if (eventData) _currentRun = *eventData;
    else _currentRun.reset();
}

bool RuvaraChoiceSpecialEvent::isEnabled() const { return _d.remoteConfig && _d.remoteConfig->GetBoolValue(ENABLED_KEY, false); }

int64_t RuvaraChoiceSpecialEvent::minLevel() const {
    return _d.remoteConfig ? _d.remoteConfig->GetLongValue(MIN_LEVEL_KEY, DEFAULT_MIN_LEVEL) : DEFAULT_MIN_LEVEL;
}

// Gives an empty list until static data is Loaded, so lookups made too early find nothing.
// FindVariant returns pointers into this list, and its callers use them only within one call.
const std::vector<StaticChoiceOrder>& RuvaraChoiceSpecialEvent::Variants() const {
    static const std::vector<StaticChoiceOrder> none;
    if (!_d.staticData || _d.staticData->loadingState().Value() != Core::ELoadingState::Loaded) return none;
    return _d.staticData->ruvaraChoiceOrders().orders();
}

// index is written only on a match and counts the rows of the whole table, the fallback included.
// AnalyticsIndexOf counts differently.
const StaticChoiceOrder* RuvaraChoiceSpecialEvent::FindVariant(const std::optional<std::string>& configId, int* index) const {
    if (!configId) return nullptr;
    const auto& variants = Variants();
    for (size_t i = 0; i < variants.size(); ++i)
        if (variants[i].configId == *configId) {
            if (index) *index = static_cast<int>(i);
            return &variants[i];
        }
    return nullptr;
}

// The end is counted from the saved creation time, so leaving the screen or restarting does not
// extend it: created at 12:00:00 with expireSec 3600, the order ends at 13:00:00.
Core::DateTime RuvaraChoiceSpecialEvent::ExpiryTime(const StaticChoiceOrder& variant) const {
    return _save.createdAt + std::chrono::seconds(variant.expireSec);
}

// The record holds the order's name and not its id, so the order is searched by name. The result
// is null without a bound screen or an active record, even if an order of that name exists.
std::shared_ptr<OrderData> RuvaraChoiceSpecialEvent::LiveOrder() const {
    if (!_screen || !_screen->ordersService || !_save.isOrderActive || !_save.orderName) return nullptr;
    for (const auto& [id, order] : _screen->ordersService->ordersRx())
        if (order && order->name() == *_save.orderName) return order;
    return nullptr;
}

const Core::IReadOnlyTimer* RuvaraChoiceSpecialEvent::lifetimeTimer() const { return _orderLifetimeTimer.get(); }

// ---- binding and entry -----------------------------------------------------

void RuvaraChoiceSpecialEvent::BindMergeScreen(MergeScreen screen) {
    // Dropping the earlier binding first keeps a second bind from leaving two sets of
    // subscriptions, which would handle each order event twice.
    UnbindMergeScreen();
    _screen = std::move(screen);
    if (!_d.staticData) return;
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    // Entry has to wait for Loaded: before that FindVariant returns null, and SweepAndOffer would
    // take the saved order for one with an unknown variant and expire it. Take(1) keeps a later
    // reload from entering again.
    _d.staticData->loadingState()
        .AsObservable()
        .Where([](const Core::ELoadingState& state) { return state == Core::ELoadingState::Loaded; })
        .Take(1)
        .Subscribe([weak](const Core::ELoadingState&) {
            auto self = weak.lock();
            if (!self || !self->_screen) return;
            try {
                self->EnterMergeScreen();
            } catch (const std::exception& e) {
                Core::DebugExtension::ReportException(e);
            }
        })
        .AddTo(_sceneSubscriptions);
}

void RuvaraChoiceSpecialEvent::UnbindMergeScreen() {
    // Subscriptions go before the timer they listen to, so its disposal cannot reach the expiry
    // callback. The save record is left alone, and the timer view is only forgotten here, while
    // CloseOrderState destroys its node.
    _sceneSubscriptions.Clear();
    _lifetimeSubscription.Clear();
    _timerStatusSubscription.Clear();
    if (_orderLifetimeTimer) _orderLifetimeTimer->Dispose();
    _orderLifetimeTimer.reset();
    _timerView = nullptr;
    _screen.reset();
}

void RuvaraChoiceSpecialEvent::EnterMergeScreen() {
    auto orders = _screen->ordersService;
    if (!orders) return;
    std::vector<int32_t> strays;
    // Without an active record there is no live name, and then each choice order on the panel
    // counts as a stray. With one, only the order of that name stays.
    const std::optional<std::string> live = _save.isOrderActive ? _save.orderName : std::nullopt;
    for (const auto& [id, order] : orders->ordersRx())
        if (order && RuvaraChoiceOrderNames::IsChoice(order->name()) && (!live || order->name() != *live)) strays.push_back(id);
    // The ids are gathered first because removing an order changes the dictionary that the loop
    // above walks through.
    for (int32_t id : strays) RemoveWithoutPayout(id);

    // Orders already present raise no add event, so they get their coins here and later ones
    // through the subscription below.
    for (const auto& [id, order] : orders->ordersRx())
        if (order) SetupCoinsReward(*order);
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    orders->ordersRx()
        .ObserveAdd()
        .Subscribe([weak](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<OrderData>>& added) {
            auto self = weak.lock();
            if (self && added.value) self->SetupCoinsReward(*added.value);
        })
        .AddTo(_sceneSubscriptions);
    // A removed order counts as completed only if its status says so; other removals pass
    // unnoticed. The subscription starts after the strays are gone, so their removal never reaches
    // it.
    orders->ordersRx()
        .ObserveRemove()
        .Subscribe([weak](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<OrderData>>& removed) {
            auto self = weak.lock();
            if (self && removed.value && removed.value->status() == EOrderStatus::Completed) self->HandleOrderCompleted(*removed.value);
        })
        .AddTo(_sceneSubscriptions);
    // Serves card views that are created after the timer has started. Views that exist earlier are
    // picked up by WatchOrderLifetime.
    if (_screen->ordersPanelView)
        _screen->ordersPanelView->onOrderViewCreatedRx()
            .Subscribe([weak](const Orders::IOrdersPanelView::OrderViewCreated& created) {
                if (auto self = weak.lock()) self->TryAttachTimer(created.first, created.second);
            })
            .AddTo(_sceneSubscriptions);
    SweepAndOffer();
    // Only a level that is too low is worth waiting for here. The other conditions of
    // ShouldCreateOrder are checked again at the next bind.
    if (!_save.isOrderActive && _d.playerProgress && _d.playerProgress->playerLevelRx().Value() < minLevel()) WaitForLevel();
}

void RuvaraChoiceSpecialEvent::WaitForLevel() {
    if (!_d.playerProgress) return;
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    // Take(1) stands after the filter, so levels below the minimum do not use it up: with a
    // minimum of 15, level 14 passes by and 15 triggers the offer. The minimum is read again for
    // each level, as the remote value may change.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .Where([weak](const int& level) {
            auto self = weak.lock();
            return self && level >= self->minLevel();
        })
        .Take(1)
        .Subscribe([weak](const int&) {
            auto self = weak.lock();
            if (!self || !self->_screen) return;
            try {
                self->SweepAndOffer();
            } catch (const std::exception& e) {
                Core::DebugExtension::ReportException(e);
            }
        })
        .AddTo(_sceneSubscriptions);
}

// Expiry comes before creation, so one pass can close the order of an old run and make that of the
// current one. A fresh order then goes through the same timer and window steps as a restored one.
void RuvaraChoiceSpecialEvent::SweepAndOffer() {
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (_save.isOrderActive) {
        const StaticChoiceOrder* variant = FindVariant(_save.configId);
        // A disabled feature or an unknown variant ends the order whatever its status. Running out
        // of time ends it only while CanExpireOrder agrees, which spares an order that is past
        // Open.
        if (!isEnabled() || !variant || (now >= ExpiryTime(*variant) && CanExpireOrder())) ExpireOrder();
    }
    if (!_save.isOrderActive && ShouldCreateOrder(now)) TryCreateOrderForRun(now);
    if (_save.isOrderActive) {
        WatchOrderLifetime(now);
        // A negative index means that no card was picked yet, so the window is offered again on
        // each entry until the pick is made.
        if (_save.chosenRewardIndex < 0) QueueActivationWindow();
    }
}

bool RuvaraChoiceSpecialEvent::ShouldCreateOrder(Core::DateTime now) const {
    if (!isEnabled() || !_currentRun) return false;
    // The start belongs to the run and the end does not: a run from 10:00 to 12:00 allows creation
    // at 10:00:00 but not at 12:00:00.
    if (_currentRun->startDate > now || now >= _currentRun->endDate) return false;
    // The event id stays in the record after the order is closed, so a completed or expired order
    // is not made again for the same run.
    if (_save.eventId && *_save.eventId == _currentRun->eventId) return false;
    const int level = _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
    return level >= minLevel();
}

void RuvaraChoiceSpecialEvent::TryCreateOrderForRun(Core::DateTime now) {
    const StaticChoiceOrder* named = FindVariant(_currentRun->configId);
    if (!named) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("[RuvaraChoice] {}: unknown configId '{}', the order is not created",
                                                                 _currentRun->eventId, _currentRun->configId));
        return;
    }
    // The named variant is used only if each of its items has a descriptor and a permanent source.
    // A single item that fails, or a missing progress service, switches the whole order to the
    // fallback variant.
    bool producible = true;
    const auto& descriptors = _d.staticData->itemDescriptors().descriptors();
    for (const auto& item : named->items) {
        const auto it = descriptors.find(item);
        if (it == descriptors.end() || !_screen->itemProgress || !_screen->itemProgress->HasPermanentSource(it->second)) {
            producible = false;
            break;
        }
    }
    int index = -1;
    const StaticChoiceOrder* used = producible ? FindVariant(named->configId, &index) : FindVariant(std::string(FALLBACK_CONFIG_ID), &index);
    if (!used) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[RuvaraChoice] {}: no generators for '{}' and no '{}' variant in the sheet, the order is not created",
                        _currentRun->eventId, _currentRun->configId, FALLBACK_CONFIG_ID));
        return;
    }
    const std::string name = RuvaraChoiceOrderNames::Create(index);
    // The record is written only after this call returns. If it throws, the event id is not stored
    // and the run can still get its order on a later attempt.
    _screen->ordersService->CreateCustomOrder(used->items, used->clientName, name, used->timeSec, true);
    RuvaraChoiceSaveData record;
    record.eventId = _currentRun->eventId;
    record.configId = used->configId;
    record.orderName = name;
    record.createdAt = now;
    record.chosenRewardIndex = -1;
    record.isOrderActive = true;
    _save = record;
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::None);
    if (_d.broker)
        _d.broker->Publish(Messages::SpecialEventActivatedAnalyticMessage(std::string(FEATURE_NAME), used->configId,
                                                                          static_cast<double>(used->expireSec)));
}

// Runs for each order on the screen, and the name alone tells choice orders from the rest, which
// stay untouched.
void RuvaraChoiceSpecialEvent::SetupCoinsReward(OrderData& order) {
    if (RuvaraChoiceOrderNames::IsChoice(order.name())) RuvaraCoinReward::AttachTo(order, _d.currencyService);
}

// ---- lifetime and expiry ---------------------------------------------------

void RuvaraChoiceSpecialEvent::WatchOrderLifetime(Core::DateTime now) {
    const StaticChoiceOrder* variant = FindVariant(_save.configId);
    if (!variant) return;
    // The old subscription is cleared before its timer is replaced, so one lifetime end is handled
    // once.
    _lifetimeSubscription.Clear();
    if (_orderLifetimeTimer) _orderLifetimeTimer->Dispose();
    _orderLifetimeTimer = std::make_unique<Core::TimerV2>(_d.loop);
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    _orderLifetimeTimer->onTimerEndRx()
        .Subscribe([weak](const rx::Unit&) {
            auto self = weak.lock();
            // The status is checked when the time runs out, not when the timer starts. An order
            // that is no longer Open by then keeps its place and can still be completed.
            if (self && self->_save.isOrderActive && self->CanExpireOrder()) self->ExpireOrder();
        })
        .AddTo(_lifetimeSubscription);
    // Only the rest of the lifetime is counted: with 3600 seconds from 12:00, a bind at 12:45
    // starts a timer of 15 minutes.
    _orderLifetimeTimer->Start(ExpiryTime(*variant) - now);
    // A view created during CreateCustomOrder came too early for the panel subscription, since
    // neither the record nor the timer was set then. It gets its timer here.
    if (auto order = LiveOrder(); order && _screen->ordersPanelView) {
        Orders::IOrderView* view = nullptr;
        if (_screen->ordersPanelView->TryGetOrderView(order->id(), view)) TryAttachTimer(order, view);
    }
}

// Both the view-created event and WatchOrderLifetime may call this for the same order. The check
// of _timerView keeps the card from getting a second timer, and the comparison with LiveOrder
// ignores cards of other orders.
void RuvaraChoiceSpecialEvent::TryAttachTimer(const std::shared_ptr<OrderData>& order, Orders::IOrderView* view) {
    auto live = LiveOrder();
    if (!order || !view || order != live || !_orderLifetimeTimer || !_orderLifetimeTimer->isRunningRx().Value()) return;
    if (_timerView || !_screen->makeTimerView) return;
    platform::ui::RectTransform* decor = view->orderDecorContainer();
    if (!decor) return;
    Core::TimerView* timer = _screen->makeTimerView(*decor);
    if (!timer) return;
    _timerView = timer;
    timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
    timer->Setup(*_orderLifetimeTimer);
    _timerStatusSubscription.Clear();
    platform::scene::Ref<Core::TimerView> ref = timer;
    // The countdown shows only while the order is Open, the one status in which a live order can
    // run out of time. The reference is checked on each change because the view may be gone before
    // the order is.
    order->statusRx()
        .Subscribe([ref](const EOrderStatus& status) {
            if (Core::TimerView* shown = ref.get()) shown->node().SetActive(status == EOrderStatus::Open);
        })
        .AddTo(_timerStatusSubscription);
}

// A record whose order can't be found may expire too; otherwise it would stay active and block the
// orders of later runs.
bool RuvaraChoiceSpecialEvent::CanExpireOrder() const {
    auto order = LiveOrder();
    return !order || order->status() == EOrderStatus::Open;
}

void RuvaraChoiceSpecialEvent::ExpireOrder() {
    // The order has to be removed first, because LiveOrder returns null once CloseOrderState
    // clears isOrderActive.
    if (auto order = LiveOrder()) RemoveWithoutPayout(order->id());
    CloseOrderState();
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::None);
}

// The flag tells HandleOrderCompleted to ignore the removal made here, so it reports no
// completion. It is reset on the exception path as well, since a flag left set would also silence
// real completions.
void RuvaraChoiceSpecialEvent::RemoveWithoutPayout(int32_t orderId) {
    if (!_screen || !_screen->ordersService) return;
    _isExpiryInProgress = true;
    try {
        _screen->ordersService->RemoveOrder(orderId);
    } catch (...) {
        _isExpiryInProgress = false;
        throw;
    }
    _isExpiryInProgress = false;
}

// Clears what belongs to the running order but keeps eventId, which ShouldCreateOrder needs to
// refuse a second order in this run. Nothing is saved here; both callers save afterwards.
void RuvaraChoiceSpecialEvent::CloseOrderState() {
    _save.isOrderActive = false;
    _save.chosenRewardIndex = -1;
    _lifetimeSubscription.Clear();
    _timerStatusSubscription.Clear();
    if (_orderLifetimeTimer) _orderLifetimeTimer->Dispose();
    _orderLifetimeTimer.reset();
    if (Core::TimerView* shown = _timerView.get()) platform::scene::Object::Destroy(&shown->node());
    _timerView = nullptr;
}

void RuvaraChoiceSpecialEvent::HandleOrderCompleted(const OrderData& order) {
    if (_isExpiryInProgress || !_save.isOrderActive || !_save.orderName || order.name() != *_save.orderName) return;
    // A missing pick does not stop the completion: it is reported with the type "unknown" and the
    // record is closed as usual.
    if (_save.chosenRewardIndex < 0) platform::Log::Warning("RuvaraChoiceSpecialEvent: choice order completed with no picked reward");
    // Index and type are read before CloseOrderState, which resets the chosen index and would turn
    // the type into "unknown".
    const int32_t index = _save.configId ? AnalyticsIndexOf(*_save.configId) : -1;
    const std::string chosen = ChosenRewardType();
    if (_d.broker) _d.broker->Publish(Messages::RuvaraChoiceOrderCompletedAnalyticMessage(index, chosen));
    CloseOrderState();
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

// ---- the window and the pick -----------------------------------------------

void RuvaraChoiceSpecialEvent::QueueActivationWindow() {
    if (!_d.orchestrator) return;
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    // The job may run much later, so it holds only a weak reference and leaves it to
    // OpenActivationWindow to check whether the window still makes sense.
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, [weak]() -> task::Task<void> {
        auto self = weak.lock();
        return self ? self->OpenActivationWindow() : task::CompletedTask();
    });
}

task::Task<void> RuvaraChoiceSpecialEvent::OpenActivationWindow() {
    // The order may have been picked, completed or expired while the window waited in the queue.
    // In those cases the task completes at once, so the queue can go on.
    if (!_screen || !_d.windowService || !_save.isOrderActive || _save.chosenRewardIndex >= 0 || !LiveOrder()) return task::CompletedTask();
    const StaticChoiceOrder* variant = FindVariant(_save.configId);
    if (!variant || Core::ServerTime::UtcNow() >= ExpiryTime(*variant)) return task::CompletedTask();
    RuvaraEventActivationWindowData data;
    data.timer = _orderLifetimeTimer.get();
    // Cards keep the variant's order, because the index returned by onPicked is used on the same
    // list in PickReward. An empty type becomes "General" in both places.
    for (const auto& card : variant->cards) data.choiceRewards.emplace_back(card.id, card.amount, card.type.empty() ? "General" : card.type);
    std::weak_ptr<RuvaraChoiceSpecialEvent> weak = weak_from_this();
    data.onPicked = [weak](int index, platform::scene::Node* visual) {
        if (auto self = weak.lock()) self->PickReward(index, visual);
    };
    return _d.windowService->OpenFor(std::move(data), OPEN_SOURCE);
}

void RuvaraChoiceSpecialEvent::PickReward(int chosenCardIndex, platform::scene::Node* flyingVisual) {
    // The first pick wins: once an index of 0 or more is stored, further calls change nothing. A
    // pick at or after the expiry time is refused below.
    if (!_screen || !_save.isOrderActive || _save.chosenRewardIndex >= 0) return;
    const StaticChoiceOrder* variant = FindVariant(_save.configId);
    if (!variant || Core::ServerTime::UtcNow() >= ExpiryTime(*variant)) return;
    _save.chosenRewardIndex = chosenCardIndex;
    auto order = LiveOrder();
    std::optional<int> slot;
    if (order && _screen->ordersPanelView) {
        Orders::IOrderView* view = nullptr;
        if (_screen->ordersPanelView->TryGetOrderView(order->id(), view)) {
            // The new reward is appended, so the current count is its slot: with one extra reward
            // already there, it is slot 1. This has to be read before AddExtraReward raises the
            // count. The slot is hidden until the flying visual arrives.
            slot = static_cast<int>(order->extraRewards().size());
            if (auto* card = dynamic_cast<Orders::OrderView*>(view)) card->HideExtraRewardSlot(*slot);
        }
    }
    if (order && chosenCardIndex >= 0 && chosenCardIndex < static_cast<int>(variant->cards.size())) {
        const auto& card = variant->cards[static_cast<size_t>(chosenCardIndex)];
        Rewards::RewardData reward(card.id, card.amount, card.type.empty() ? "General" : card.type);
        // A reward with the same id and type is not added again; the amount plays no part in the
        // comparison.
        bool present = false;
        for (const auto& extra : order->extraRewards())
            if (extra.id() == reward.id() && extra.type() == reward.type()) present = true;
        if (!present) order->AddExtraReward(reward);
    }
    if (_d.broker)
        _d.broker->Publish(Messages::RuvaraChoiceOrderActivatedAnalyticMessage(AnalyticsIndexOf(variant->configId), ChosenRewardType()));
    // The pick is saved before the animation starts, and the animation is not awaited, so the
    // stored choice does not depend on it finishing.
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::None);
    if (slot && order && _screen->ordersPanelView)
        task::Forget(_screen->ordersPanelView->PlayRewardArrivalToExtraSlot(order->id(), *slot, flyingVisual));
}

// For rows A, fallback, B the result is 0 for A and 1 for B, though FindVariant gives B index 2.
// Moving the fallback row therefore leaves the reported numbers unchanged.
int32_t RuvaraChoiceSpecialEvent::AnalyticsIndexOf(const std::string& configId) const {
    if (configId == FALLBACK_CONFIG_ID) return -1;
    int32_t index = 0;
    for (const auto& variant : Variants()) {
        if (variant.configId == configId) return index;
        if (variant.configId != FALLBACK_CONFIG_ID) ++index;
    }
    return -1;
}

std::string RuvaraChoiceSpecialEvent::ChosenRewardType() const {
    const StaticChoiceOrder* variant = FindVariant(_save.configId);
    // The saved index is checked against the current table, since a variant may have fewer cards
    // than when the pick was stored.
    if (!variant || _save.chosenRewardIndex < 0 || _save.chosenRewardIndex >= static_cast<int32_t>(variant->cards.size()))
        return "unknown";
    return RuvaraChoiceOrdersRepository::CardAnalyticsType(variant->cards[static_cast<size_t>(_save.chosenRewardIndex)].type);
}

// ---- the merge screen's binder ---------------------------------------------

RuvaraChoiceMergeScreenBinder::RuvaraChoiceMergeScreenBinder(std::shared_ptr<RuvaraChoiceSpecialEvent> event,
                                                             RuvaraChoiceSpecialEvent::MergeScreen screen)
    : _event(std::move(event)), _screen(std::move(screen)) {}

// The flag makes a repeated call harmless, as a second bind would tear down the running one. The
// screen is passed as a copy, so the binder can bind again after Dispose.
void RuvaraChoiceMergeScreenBinder::Initialize() {
    if (!_event || _bound) return;
    _bound = true;
    _event->BindMergeScreen(_screen);
}

// A binder that never bound, or has already let go, leaves the event alone and so does not end a
// binding made by another.
void RuvaraChoiceMergeScreenBinder::Dispose() {
    if (!_event || !_bound) return;
    _bound = false;
    _event->UnbindMergeScreen();
}

} // namespace Orchardy::Scripts::Events::Ruvara
