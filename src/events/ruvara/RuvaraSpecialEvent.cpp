/*
 * Runs a repeating chain of chest orders built from a static table. A chest order leaving the
 * orders service as completed is claimed and starts a cooldown, and the end of that cooldown
 * creates the order of the next row. A claim turns the chest's contents into reward promises,
 * which wait in a map under the order's id. Either the removal presentation takes them and grants
 * them one per throw, or a coroutine grants them a frame later; whichever takes the map entry
 * first does the granting. The handlers hold the event weakly, and the row indices and the
 * cooldown end are persisted so that the chain continues after a restart.
 */
#include "events/ruvara/RuvaraSpecialEvent.h"

#include "events/ruvara/IRuvaraFlightFxPool.h"
#include "events/ruvara/RuvaraChest.h"
#include "events/ruvara/RuvaraCoinReward.h"
#include "events/ruvara/RuvaraChestTooltip.h"
#include "events/ruvara/RuvaraOrderNames.h"
#include "events/ruvara/RuvaraOrdersRepository.h"
#include "events/ruvara/RuvaraQueenAvatarAnimator.h"

#include "analytics/messages/special_event/RuvaraRepeatableOrderCompletedAnalyticMessage.h"
#include "core/extensions/TweenExtensions.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/GeneratorConfigsRepository.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/production/IOrdersHelperFilterService.h"
#include "merge_screen/views/ItemFlightPresenterRegistry.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderPanelConfig.h"
#include "orders/OrderRemovalPresenterRegistry.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewardGroups.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/avatars/AvatarAnimator.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/RewardPromise.h"
#include "story/service/IStoryService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "data/localization/LocalizationUtils.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Orchardy::Scripts::Events::Ruvara {

using Orders::EOrderStatus;
using Orders::OrderData;
using SpecialEvents::Ruvara::RuvaraOrderNames;
using SpecialEvents::Ruvara::RuvaraChoiceOrderNames;
using SpecialEvents::Ruvara::RuvaraOrdersRepository;
using SpecialEvents::Ruvara::StaticOrder;

RuvaraSpecialEvent::RuvaraSpecialEvent(Dependencies dependencies) : _d(std::move(dependencies)) {}

// Once Initialize has registered the event, the registry's shared pointer keeps it alive, so
// dropping the owner's pointer is not enough to get here: Dispose has to remove it, or the
// registry has to let go first.
RuvaraSpecialEvent::~RuvaraSpecialEvent() { Dispose(); }

// The set of processed claims and the map of waiting promises are not among these fields, so both
// last only as long as this object.
void RuvaraSpecialEvent::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Auto<RuvaraSpecialEvent>("RuvaraSpecialEvent")
        .Field("_isActivated", &RuvaraSpecialEvent::_isActivated)
        .Field("_currentOrderIndex", &RuvaraSpecialEvent::_currentOrderIndex)
        .Field("_currentCycleIndex", &RuvaraSpecialEvent::_currentCycleIndex)
        .Field("_legacyConvertedOrderId", &RuvaraSpecialEvent::_legacyConvertedOrderId)
        .Field("_legacyMatchedRowIndex", &RuvaraSpecialEvent::_legacyMatchedRowIndex)
        .Field("_chestOrderCooldownEndTicks", &RuvaraSpecialEvent::_chestOrderCooldownEndTicks);
}

// Until static data is loaded this returns a shared empty table instead of failing, so callers
// test for empty before they index. A non-empty result also proves that staticData is set.
const std::vector<StaticOrder>& RuvaraSpecialEvent::Rows() const {
    static const std::vector<StaticOrder> none;
    if (!_d.staticData || _d.staticData->loadingState().Value() != Core::ELoadingState::Loaded) return none;
    return _d.staticData->ruvaraOrders().orders();
}

// The client id alone decides. An order of the legacy client therefore counts only after
// ConvertLegacyOrders has changed its client id.
bool RuvaraSpecialEvent::IsChestOrder(const OrderData& order) { return order.clientId() == CHEST_CLIENT; }

bool RuvaraSpecialEvent::isCooldownTimerRunning() const { return _cooldownTimer && _cooldownTimer->isRunningRx().Value(); }

// ---- activation and the visit ----------------------------------------------

void RuvaraSpecialEvent::Activate() {
    if (_isActivated) return;
    _isActivated = true;
    // Subscribing comes before CreateOrder so that the first order passes through the add handler
    // and gets its coin reward there.
    SubToOrders();
    // Saved with the next pass over all records, like the order it creates.
    CreateOrder(std::string(RuvaraOrdersRepository::FIRST_ORDER_NAME));
}

void RuvaraSpecialEvent::OnLoaded(int) {
    // With a restored save _isActivated is already true and Activate would return at once, so the
    // order subscriptions are set up here instead.
    if (_isActivated) SubToOrders();
}

void RuvaraSpecialEvent::Initialize() {
    // shared_from_this needs the event to be owned by a shared_ptr already, so this cannot run
    // from the constructor.
    if (_d.removalPresenters) _d.removalPresenters->Add(shared_from_this());
    if (!_d.staticData) return;
    std::weak_ptr<RuvaraSpecialEvent> weak = weak_from_this();
    _d.staticData->loadingState()
        .AsObservable()
        .Where([](const Core::ELoadingState& state) { return state == Core::ELoadingState::Loaded; })
        .Take(1)
        .Subscribe([weak](const Core::ELoadingState&) {
            if (auto self = weak.lock()) self->OnStaticDataLoaded();
        })
        .AddTo(_disposables);
}

void RuvaraSpecialEvent::OnStaticDataLoaded() {
    // Converting and scheduling happen at most once per object, even if the loaded state is
    // reported again.
    if (_staticDataHandled) return;
    _staticDataHandled = true;
    if (!_isActivated) return;
    // Conversion comes before the cooldown check: a converted order counts as a live chest order,
    // and HandleChestCooldownEnded must see it or it would create a second one beside it.
    ConvertLegacyOrders();
    if (_chestOrderCooldownEndTicks > 0) ScheduleChestOrderCreation();
}

void RuvaraSpecialEvent::Dispose() {
    if (_d.removalPresenters) {
        // The registry holds presenters by shared pointer; a disposing owner may already be past its last reference.
        if (auto self = weak_from_this().lock()) _d.removalPresenters->Remove(self);
    }
    _cooldownSubscription.Clear();
    if (_cooldownTimer) _cooldownTimer->Dispose();
    _cooldownTimer.reset();
    _orderSubscriptions.Clear();
    _disposables.Clear();
    // Resetting the flag lets a later SubToOrders subscribe afresh; with it left set, that call
    // would return without doing anything.
    _subscribedToOrders = false;
}

void RuvaraSpecialEvent::SubToOrders() {
    // The flag is set only once an orders service exists, so a call made without one does not
    // block a later attempt.
    if (_subscribedToOrders || !_d.ordersService) return;
    _subscribedToOrders = true;
    // The add handler below reports only later additions, so orders already in the service get
    // their reward in this loop.
    for (const auto& [id, order] : _d.ordersService->ordersRx())
        if (order && IsChestOrder(*order)) SetupOrderRewards(*order);
    std::weak_ptr<RuvaraSpecialEvent> weak = weak_from_this();
    _d.ordersService->ordersRx()
        .ObserveAdd()
        .Subscribe([weak](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<OrderData>>& added) {
            auto self = weak.lock();
            if (self && added.value && IsChestOrder(*added.value)) self->SetupOrderRewards(*added.value);
        })
        .AddTo(_orderSubscriptions);
    _d.ordersService->ordersRx()
        .ObserveRemove()
        .Subscribe([weak](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<OrderData>>& removed) {
            auto self = weak.lock();
            if (!self || !removed.value) return;
            // Only a completed order leads on to the claim and the cooldown. A chest order removed
            // in any other status leaves the chain untouched.
            if (removed.value->status() == EOrderStatus::Completed && IsChestOrder(*removed.value))
                self->HandleOrderCompleted(*removed.value);
        })
        .AddTo(_orderSubscriptions);
    if (_d.ordersPanelView)
        _d.ordersPanelView->onOrderViewCreatedRx()
            .Subscribe([weak](const Orders::IOrdersPanelView::OrderViewCreated& created) {
                if (auto self = weak.lock()) self->HandleOrderViewCreated(created.first, created.second);
            })
            .AddTo(_orderSubscriptions);
}

// ---- orders of the chain ---------------------------------------------------

void RuvaraSpecialEvent::CreateOrder(const std::optional<std::string>& overrideName) {
    // Moves the chain one row on and creates that row's order. An override replaces only the name;
    // items, client and time still come from the row.
    const auto& rows = Rows();
    // An empty table makes nothing; the chain stays where it is.
    if (rows.empty() || !_d.ordersService) return;
    ++_currentOrderIndex;
    // Past the last row the chain wraps and a new cycle starts. With 3 rows, index 2 becomes 3,
    // which is reset to 0 while the cycle goes from 0 to 1; a row named "a" then gives the order
    // name "a_1_0".
    if (_currentOrderIndex >= static_cast<int32_t>(rows.size())) {
        _currentOrderIndex = 0;
        ++_currentCycleIndex;
    }
    const StaticOrder& row = rows[static_cast<size_t>(_currentOrderIndex)];
    const std::string name = overrideName ? *overrideName
                                          : fmt::format("{0}_{1}_{2}", row.overrideName, _currentCycleIndex, _currentOrderIndex);
    _d.ordersService->CreateCustomOrder(row.items, row.clientName, name, row.timeSec, true);
}

void RuvaraSpecialEvent::SetupOrderRewards(OrderData& order) { RuvaraCoinReward::AttachTo(order, _d.currencyService); }

// Finds the table row behind an order from three sources in turn: the row stored for the converted
// legacy order, the row parsed from the order's name, and last the chain's current index.
int32_t RuvaraSpecialEvent::ResolveRowIndex(const OrderData& order) const {
    const auto n = static_cast<int32_t>(Rows().size());
    // The modulo keeps a stored or parsed row inside a table that is now shorter: row 7 with 5
    // rows gives 2. With an empty table the index comes back unreduced, so callers must check for
    // rows before using it.
    const auto reduce = [n](int32_t index) { return n > 0 ? index % n : index; };
    if (order.id() == _legacyConvertedOrderId && _legacyMatchedRowIndex >= 0) return reduce(_legacyMatchedRowIndex);
    int32_t row = -1;
    if (RuvaraOrderNames::TryParseRepeatableRow(order.name(), row)) return reduce(row);
    return reduce(std::max(0, _currentOrderIndex));
}

std::optional<std::string> RuvaraSpecialEvent::ResolveChestConfigId(const OrderData& order) const {
    if (!IsChestOrder(order)) return std::nullopt;
    const auto& rows = Rows();
    if (rows.empty()) return std::nullopt;
    const bool isLegacy = order.id() == _legacyConvertedOrderId && _legacyMatchedRowIndex >= 0;
    // A negative index means the chain has not created an order yet, so there is no row to name a
    // chest from. The converted legacy order is exempt because it brings its own row.
    if (!isLegacy && _currentOrderIndex < 0) return std::nullopt;
    return rows[static_cast<size_t>(ResolveRowIndex(order))].chestConfigId;
}

// ---- completion and the cooldown -------------------------------------------

void RuvaraSpecialEvent::HandleOrderCompleted(const OrderData& order) {
    if (Rows().empty()) return;
    // Row and cycle are read before anything else changes. The row of a legacy order depends on
    // the two fields cleared below, and scheduling can create the next order at once and so
    // advance the cycle.
    const int32_t row = ResolveRowIndex(order);
    const int32_t cycle = _currentCycleIndex;
    // This must precede the clearing of the legacy fields, because the claim resolves the order's
    // row again. If PlayBeforeRemoval has already claimed the order, the call does nothing.
    ProcessChestClaim(order);
    if (order.id() == _legacyConvertedOrderId) {
        _legacyConvertedOrderId = -1;
        _legacyMatchedRowIndex = -1;
    }
    // The end is kept as an absolute server time rather than a remaining span, so the cooldown
    // also runs down while the game is closed.
    const Core::DateTime end = Core::ServerTime::UtcNow() + std::chrono::hours(_CHEST_ORDER_COOLDOWN_HOURS);
    _chestOrderCooldownEndTicks = end.ticks;
    ScheduleChestOrderCreation();
    if (_d.broker)
        _d.broker->Publish(Analytics::AnalyticMessages::SpecialEvent::RuvaraRepeatableOrderCompletedAnalyticMessage(row, cycle));
}

// Starts a timer for whatever is left of the stored cooldown, or ends the cooldown directly. It
// serves both a fresh completion and a restored save; with an end 2 hours in the past, left is
// negative and the next order is made without a timer.
void RuvaraSpecialEvent::ScheduleChestOrderCreation() {
    const Core::DateTime end = Core::DateTime::Utc(_chestOrderCooldownEndTicks);
    const Core::TimeSpan left = end - Core::ServerTime::UtcNow();
    // The subscription goes before the timer it listens to, so replacing a running timer cannot
    // trigger the old end handler.
    _cooldownSubscription.Clear();
    if (_cooldownTimer) _cooldownTimer->Dispose();
    _cooldownTimer.reset();
    if (left <= Core::TimeSpan::zero()) {
        HandleChestCooldownEnded();
        return;
    }
    _cooldownTimer = std::make_unique<Core::TimerV2>(_d.loop);
    std::weak_ptr<RuvaraSpecialEvent> weak = weak_from_this();
    _cooldownTimer->onTimerEndRx()
        .Subscribe([weak](const rx::Unit&) {
            if (auto self = weak.lock()) self->HandleChestCooldownEnded();
        })
        .AddTo(_cooldownSubscription);
    _cooldownTimer->Start(left);
}

// Status is not looked at, so a completed chest order that is still in the service counts as live
// too.
bool RuvaraSpecialEvent::HasLiveRepeatableChestOrder() const {
    if (!_d.ordersService) return false;
    for (const auto& [id, order] : _d.ordersService->ordersRx())
        if (order && IsChestOrder(*order)) return true;
    return false;
}

void RuvaraSpecialEvent::HandleChestCooldownEnded() {
    // The end stays stored; the next visit looks again.
    if (HasLiveRepeatableChestOrder()) return;
    // The end is cleared and the order created before saving, so one save holds both. A cleared
    // end also keeps the next load from scheduling again.
    _chestOrderCooldownEndTicks = 0;
    CreateOrder(std::nullopt);
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::None);
}

// ---- orders of older saves -------------------------------------------------

int32_t RuvaraLegacyOrderMatcher::MatchRow(const std::vector<StaticOrder>& rows, const std::vector<std::string>& orderItems,
                                           const std::function<int32_t(const std::string&)>& priceOf) {
    // Returns -1 only for an empty table; otherwise some row is always chosen, by equal items
    // first and by nearest total price after that.
    if (rows.empty()) return -1;
    std::vector<std::string> wanted = orderItems;
    // Sorting both lists makes the comparison ignore order but keep duplicates: {b, a} matches {a,
    // b}, while {a, a} does not.
    std::sort(wanted.begin(), wanted.end());
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> items = rows[i].items;
        // Empty lists never count as an exact match, so an order whose items could not be read is
        // decided by price.
        if (items.empty() || wanted.empty() || items.size() != wanted.size()) continue;
        std::sort(items.begin(), items.end());
        if (items == wanted) return static_cast<int32_t>(i);
    }
    const auto total = [&priceOf](const std::vector<std::string>& items) {
        int64_t sum = 0;
        // Without a price function each item counts as 0, all distances are equal and row 0 wins.
        for (const auto& id : items) sum += priceOf ? priceOf(id) : 0;
        return sum;
    };
    const int64_t target = total(orderItems);
    int32_t best = 0;
    int64_t bestDistance = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int64_t distance = std::llabs(total(rows[i].items) - target);
        // A negative bestDistance marks that no row has been measured yet. The strict comparison
        // keeps the earlier row on a tie: totals of 30 and 50 against a target of 40 are both 10
        // away, so the first is taken.
        if (bestDistance < 0 || distance < bestDistance) {
            best = static_cast<int32_t>(i);
            bestDistance = distance;
        }
    }
    return best;
}

void RuvaraSpecialEvent::ConvertLegacyOrders() {
    if (!_d.ordersService) return;
    // Forgets a converted order that is no longer in the service. ResolveRowIndex compares ids
    // only, so a stale pair would impose its row on a later order that got the same id.
    if (_legacyConvertedOrderId >= 0 && !_d.ordersService->ordersRx().Contains(_legacyConvertedOrderId)) {
        _legacyConvertedOrderId = -1;
        _legacyMatchedRowIndex = -1;
    }
    for (const auto& [id, order] : _d.ordersService->ordersRx()) {
        if (!order || order->clientId() != LEGACY_CLIENT || RuvaraChoiceOrderNames::IsChoice(order->name())) continue;
        // From here on IsChestOrder accepts the order, and a later visit no longer finds it under
        // the legacy client. SubToOrders passed it over while it had the old client, so its reward
        // is attached on the next line.
        order->clientId(CHEST_CLIENT);
        SetupOrderRewards(*order);
        _legacyConvertedOrderId = order->id();
        std::vector<std::string> items;
        for (const auto& ingredient : order->requirements) {
            try {
                // An ingredient whose config cannot be read is reported and left out, and the
                // match goes on with the remaining items.
                items.push_back(ingredient.itemConfig().descriptor.id);
            } catch (const std::exception& e) {
                Core::DebugExtension::ReportException(e);
            }
        }
        std::shared_ptr<MergeField::MergeFieldConfig> config = _d.mergeFieldConfig;
        _legacyMatchedRowIndex = RuvaraLegacyOrderMatcher::MatchRow(Rows(), items, [config](const std::string& itemId) {
            const MergeField::ItemConfig* item = config ? config->TryGetItemConfig(itemId) : nullptr;
            return item && item->data ? item->data->orderPrice : 0;
        });
        if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::None);
        // Only one order is converted per visit, because there is a single id and row pair to
        // remember it by.
        return;
    }
}

// ---- the chest -------------------------------------------------------------

void RuvaraSpecialEvent::ProcessChestClaim(const OrderData& order) {
    if (order.status() != EOrderStatus::Completed || !IsChestOrder(order)) return;
    // PlayBeforeRemoval and HandleOrderCompleted both call this for the same order. The insert
    // succeeds for the first of them only, so the chest is drawn once. The status test comes
    // before it, so an unfinished order is not marked.
    if (!_processedChestClaims.insert(order.id()).second) return;
    const auto& rows = Rows();
    if (rows.empty()) return;
    const StaticOrder& row = rows[static_cast<size_t>(ResolveRowIndex(order))];
    std::vector<Rewards::PendingRewardData> drawn;
    if (!row.chestConfigId.empty()) {
        // No null check on staticData is needed here: Rows would have been empty without it.
        const MergeField::GeneratorConfig* config = _d.staticData->generatorConfigs().Find(row.chestConfigId);
        if (!config) {
            platform::Log::Error("RuvaraSpecialEvent: no generator config '{}' for the chest", row.chestConfigId);
        } else {
            RuvaraChestContentGenerator generator(_d.ordersHelperFilter.get(), _d.random.get());
            drawn = generator.Generate(config);
        }
    }
    const std::vector<Rewards::RewardData> plan = RuvaraChestPromisePlanner::Plan(drawn);
    if (plan.empty() || !_d.rewardService) return;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
    for (const auto& reward : plan)
        if (auto promise = _d.rewardService->Register(reward)) promises.push_back(std::move(promise));
    _chestPromisesByOrder[order.id()] = std::move(promises);
    // A safety net for orders whose removal is not presented. PlayBeforeRemoval takes the entry
    // right after its own claim, before a frame has passed, so the delayed grant then finds
    // nothing.
    GrantLeftoverPromisesSoon(order.id());
}

void RuvaraSpecialEvent::GrantChestPromise(const std::shared_ptr<Rewards::IRewardPromise>& promise) {
    if (!promise) return;
    const platform::Vector3 origin = _d.placementGateway ? _d.placementGateway->throwOrigin : platform::Vector3{};
    // The source position is registered before Grant so that it is already known when the reward
    // is handed out.
    if (_d.rewardsPresenter) _d.rewardsPresenter->RegisterAnimationSource(*promise, {origin.x, origin.y});
    promise->Grant(false);
    // The flag belongs to the grant just made, so it is read straight away, before another grant
    // can change it. The extra flight to the pending place is played only when the reward went
    // there.
    if (!_d.placementGateway || !_d.placementGateway->lastGrantWentToPending || !_d.ordersPanelView) return;
    const MergeField::ItemConfig* item =
        _d.mergeFieldConfig ? _d.mergeFieldConfig->TryGetItemConfig(promise->data().id()) : nullptr;
    if (!item) return;
    const platform::render::Sprite* sprite = _d.sprites ? _d.sprites->FindSprite(item->sprite) : nullptr;
    _d.ordersPanelView->PlayItemFlyToPending(sprite, origin);
}

void RuvaraSpecialEvent::GrantLeftoverPromisesSoon(int32_t orderId) {
    task::Forget(LeftoverAfterFrame(weak_from_this(), orderId, _d.loop));
}

task::Task<void> RuvaraSpecialEvent::LeftoverAfterFrame(std::weak_ptr<RuvaraSpecialEvent> weak, int32_t orderId,
                                                        platform::FrameLoop* loop) {
    // The coroutine is static and takes its arguments by value, so the event may be destroyed
    // during this wait; the weak pointer is locked only afterwards.
    co_await task::NextFrame(task::CancellationToken::None(), loop);
    auto self = weak.lock();
    if (!self) co_return;
    const auto it = self->_chestPromisesByOrder.find(orderId);
    if (it == self->_chestPromisesByOrder.end()) co_return;
    auto promises = std::move(it->second);
    // The entry is erased before the first grant, so code reached from a grant cannot find the
    // same promises and grant them again.
    self->_chestPromisesByOrder.erase(it);
    for (const auto& promise : promises) self->GrantChestPromise(promise);
}

task::Task<void> RuvaraSpecialEvent::PlayBeforeRemoval(const OrderData& order, Orders::OrderView* view) {
    // The claim may not have been made yet, since HandleOrderCompleted runs only when the order is
    // removed. If it has been made, this call changes nothing.
    ProcessChestClaim(order);
    const auto it = _chestPromisesByOrder.find(order.id());
    if (it == _chestPromisesByOrder.end()) co_return;
    auto promises = std::move(it->second);
    // Taking the entry out of the map makes this coroutine the one that must grant every promise
    // in it, with or without an animation.
    _chestPromisesByOrder.erase(it);
    RuvaraQueenAvatarAnimator* avatar =
        view && !view->destroyed() ? view->node().GetComponentInChildren<RuvaraQueenAvatarAnimator>(true) : nullptr;
    // With no view or no queen avatar on the card, the rewards are granted at once and the removal
    // is not held up.
    if (!avatar) {
        for (const auto& promise : promises) GrantChestPromise(promise);
        co_return;
    }
    float delay = 0.0f;
    if (_d.orderPanelConfig) {
        std::vector<std::shared_ptr<Orders::IOrderReward>> rewards;
        for (const auto& [type, reward] : order.reward().rewardsRx()) rewards.push_back(reward);
        const int32_t rank =
            Orders::OrderRewardGroups::RankOf(rewards, static_cast<int32_t>(order.extraRewards().size()), 1000);
        delay = _d.orderPanelConfig->RewardGroupDelayFor(rank);
    }
    // Whatever is needed from the order is read before this await, so the reference is not used
    // after the coroutine resumes.
    co_await PresentChest(weak_from_this(), order.id(), std::move(promises), view, avatar, delay);
}

task::Task<void> RuvaraSpecialEvent::PresentChest(std::weak_ptr<RuvaraSpecialEvent> weak, int32_t orderId,
                                                  std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises,
                                                  platform::scene::Ref<Orders::OrderView> view,
                                                  platform::scene::Ref<RuvaraQueenAvatarAnimator> avatar, float delaySeconds) {
    (void)orderId;
    // Shared with the throw callback, this counts the promises already granted, so the loop at the
    // end knows where to go on.
    auto granted = std::make_shared<size_t>(0);
    {
        auto self = weak.lock();
        if (!self) co_return;
        if (self->_d.fxPool) avatar->PrewarmFlightFx(self->_d.fxPool);
        // The presenter and the flavor are set before the first throw, so that items granted while
        // the chest opens can be routed to this avatar's arcs.
        if (self->_d.flightPresenters) self->_d.flightPresenters->Set(FLIGHT_FLAVOR, avatar.get());
        if (self->_d.placementGateway) self->_d.placementGateway->flightFlavor = std::string(FLIGHT_FLAVOR);
    }
    try {
        // Seconds become whole milliseconds by rounding: 0.35 gives 350.
        if (delaySeconds > 0.0f) co_await task::Delay(static_cast<int>(std::lround(delaySeconds * 1000.0f)));
        if (view && avatar) {
            co_await Core::TweenExtensions::AsTask(view->PlayClaimHide(0.25f));
            // The card or the avatar can be destroyed during each wait, so both are tested again
            // after it.
            if (view && avatar) {
                // Built before the await: a lambda made inside an awaiting statement may outlive its captures.
                std::function<void()> onThrow = ThrowOne(weak, avatar, granted, &promises);
                task::Task<void> opening = avatar->PlayChestOpen(static_cast<int>(promises.size()), std::move(onThrow));
                co_await opening;
            }
        }
    } catch (const task::OperationCanceledException&) {
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
    // Normal end, cancellation and error all arrive here, so the flavor and the presenter are
    // withdrawn in each case and later grants do not refer to this avatar.
    auto self = weak.lock();
    if (!self) co_return;
    if (self->_d.placementGateway) self->_d.placementGateway->flightFlavor.reset();
    if (self->_d.flightPresenters) self->_d.flightPresenters->Clear(FLIGHT_FLAVOR);
    // Grants what the animation did not throw. With 5 promises and an opening that broke off after
    // 2 throws, indices 2 to 4 are granted here, so a cut-off animation costs no reward.
    for (size_t i = *granted; i < promises.size(); ++i) self->GrantChestPromise(promises[i]);
}

std::function<void()> RuvaraSpecialEvent::ThrowOne(std::weak_ptr<RuvaraSpecialEvent> weak,
                                                  platform::scene::Ref<RuvaraQueenAvatarAnimator> avatar,
                                                  std::shared_ptr<size_t> granted,
                                                  const std::vector<std::shared_ptr<Rewards::IRewardPromise>>* promises) {
    // The raw pointer refers to the vector in PresentChest's coroutine frame. It is valid only
    // while that coroutine awaits the opening, so the callback must not be kept or called after
    // that.
    return [weak, avatar, granted, promises] {
        auto self = weak.lock();
        // Calls beyond the number of promises do nothing.
        if (!self || *granted >= promises->size()) return;
        // The origin is refreshed for each throw, so an item starts from where the anchor is at
        // that moment. GrantChestPromise reads it back.
        if (self->_d.placementGateway && avatar) self->_d.placementGateway->throwOrigin = avatar->chestAnchorPosition();
        self->GrantChestPromise((*promises)[*granted]);
        ++*granted;
    };
}

// ---- the card --------------------------------------------------------------

void RuvaraSpecialEvent::HandleOrderViewCreated(const std::shared_ptr<OrderData>& order, Orders::IOrderView* view) {
    if (!order || !IsChestOrder(*order)) return;
    // The session flag keeps the chapter from being queued again when the first order's card is
    // rebuilt.
    if (order->name() == RuvaraOrdersRepository::FIRST_ORDER_NAME && !_tutorialEnqueuedThisSession && _d.storyService) {
        _tutorialEnqueuedThisSession = true;
        task::Forget(_d.storyService->EnqueueChapter(TUTORIAL_CHAPTER, -1));
    }
    auto* card = dynamic_cast<Orders::OrderView*>(view);
    MakeOrderCardClickable(order, card);
    const std::optional<std::string> chest = ResolveChestConfigId(*order);
    if (!card || !chest || chest->empty()) return;
    const std::string id = *chest;
    // The id is captured by value because the lambda outlives this call in the subscription below.
    // Avatars of another type, and null, fall through the cast untouched.
    const auto dress = [id](Progress::AvatarAnimator* avatar) {
        if (auto* queen = dynamic_cast<RuvaraQueenAvatarAnimator*>(avatar)) queen->SetChestSkin(id);
    };
    dress(card->clientView());
    // The avatar may be bound later or replaced, so it is dressed now and again on each binding.
    // The card's collector holds the subscription.
    card->onClientViewBoundRx().Subscribe(dress).AddTo(card->collector());
}

void RuvaraSpecialEvent::MakeOrderCardClickable(const std::shared_ptr<OrderData>& order, Orders::OrderView* view) {
    // An existing button also marks a card that is already set up, so a second call does not add a
    // second click handler.
    if (!view || view->node().GetComponent<platform::ui::Button>()) return;
    platform::scene::Node& card = view->node();
    if (!card.GetComponent<platform::ui::Graphic>()) {
        auto* hit = card.AddComponent<platform::ui::Image>();
        // Alpha 0 gives the button an area to hit without changing how the card looks.
        hit->setColor(platform::Color{1, 1, 1, 0});
    }
    auto* button = card.AddComponent<platform::ui::Button>();
    button->transition = platform::ui::Selectable::Transition::None;
    std::weak_ptr<RuvaraSpecialEvent> weak = weak_from_this();
    // The order is held weakly, so the card's handler does not keep a removed order alive; a click
    // after that does nothing.
    std::weak_ptr<OrderData> weakOrder = order;
    platform::scene::Ref<Orders::OrderView> ref = view;
    // A press that turned into a scroll of the strip is no click.
    button->OnClickAsObservable()
        .Subscribe([weak, weakOrder, ref](const rx::Unit&) {
            auto self = weak.lock();
            auto held = weakOrder.lock();
            if (self && held && ref) self->ShowChestTooltip(*held, ref.get());
        })
        .AddTo(view->collector());
}

void RuvaraSpecialEvent::ShowChestTooltip(const OrderData& order, Orders::OrderView* view) {
    if (!_d.tooltipConfig || !view) return;
    const std::optional<std::string> chest = ResolveChestConfigId(order);
    RuvaraChestTooltipContent content;
    // A chest without tooltip content is a silent no-op, whereas a missing prefab below is logged
    // as a setup error.
    if (!chest || !_d.tooltipConfig->TryGetContent(*chest, content)) return;
    if (_d.tooltipConfig->tooltipPrefab.empty() || !_d.templates) {
        platform::Log::Error("RuvaraSpecialEvent: chest tooltip prefab is not assigned in RuvaraTooltipConfig");
        return;
    }
    // The reaction comes before the canvas lookup, so the avatar answers the tap even when there
    // is no parent to show a tooltip in.
    PlayAvatarTapReaction(view->clientView());
    auto* canvas = _d.ordersPanelView ? _d.ordersPanelView->node().GetComponentInParent<platform::ui::Canvas>(true) : nullptr;
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    auto* parent = root ? root->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!parent) return;
    // An open tooltip is destroyed before the new one is made, so repeated taps leave one on
    // screen.
    if (RuvaraChestTooltipView* open = _openChestTooltip.get()) platform::scene::Object::Destroy(&open->node());
    platform::scene::Node* made = _d.templates->Instantiate(_d.tooltipConfig->tooltipPrefab, root->node());
    auto* tooltip = made ? made->GetComponent<RuvaraChestTooltipView>() : nullptr;
    if (!tooltip) {
        // A template without the expected view would otherwise stay on the canvas with nothing
        // referring to it.
        if (made) platform::scene::Object::Destroy(made);
        platform::Log::Error("RuvaraSpecialEvent: the chest tooltip template \"{}\" has no RuvaraChestTooltipView",
                             _d.tooltipConfig->tooltipPrefab);
        return;
    }
    _openChestTooltip = tooltip;
    RuvaraChestTooltipData data;
    data.parentTransform = parent;
    data.targetTransform = view->node().GetComponent<platform::ui::RectTransform>();
    data.background = _d.sprites && !content.background.empty() ? _d.sprites->FindSprite(content.background) : nullptr;
    data.title = Core::LocalizationUtils::GetLocalizedString(content.titleKey);
    data.description = Core::LocalizationUtils::GetLocalizedString(content.descriptionKey);
    tooltip->Setup(data);
}

void RuvaraSpecialEvent::PlayAvatarTapReaction(Progress::AvatarAnimator* avatar) {
    if (!avatar || !avatar->node().GetComponent<platform::ui::RectTransform>()) return;
    platform::scene::Node* node = &avatar->node();
    // Tweens already running on the node are ended first, so quick taps do not stack several
    // punches.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(node, true);
    platform::tween::DOPunchPosition(node, {0, 25, 0}, 0.35f, 6, 0.7f).SetLink(node);
}

} // namespace Orchardy::Scripts::Events::Ruvara
