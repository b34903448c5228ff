/*
 * Keeps the order board: creates orders, tracks their readiness, pays out claims, and saves and
 * restores the state. New orders are built as OrderData and put on `_ordersRx`, whose add event
 * runs HandleNewOrder; external orders live in a separate list and bypass that. Field and board
 * changes only set dirty flags, which Update turns into at most one resolve per call. Ids come
 * from one counter shared by board and external orders. A start of brewing, a removed order or
 * loaded static data leads to CreateNewOrdersIfNeed, which prefers static orders and falls back to
 * random ones.
 */
#include "orders/OrdersService.h"

#include "collections/service/IStickerCollectionService.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "data/static_data/IStaticDataService.h"
#include "data/static_data/StaticOrdersV2Repository.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrdersIngredientsStateResolver.h"
#include "orders/RandomOrderGenerator.h"
#include "orders/analytics/OrderAnalyticMessages.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "progress/tables/CharactersConfigRepository.h"
#include "progress/tables/LevelConfigRepository.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "platform/task/Forget.h"
#include "platform/task/Task.h"
#include "platform/task/Waits.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IRewardPromise.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "orders/rewards/OrderRewardGroups.h"
#include "shop/IShopService.h"

#include <limits>
#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Orders {

namespace {
using Data::EStaticOrderDifficulty;

// LoadSave rejects saved numbers above these bounds before casting them to enums. They hold while
// Completed and Hard stay the largest values; a larger value added later needs its bound moved, or
// orders saved with it are dropped on load.
constexpr int32_t kMaxStatus = static_cast<int32_t>(EOrderStatus::Completed);
constexpr int32_t kMaxDifficulty = static_cast<int32_t>(EStaticOrderDifficulty::Hard);

// The configuration's chain of that id, shared so an ingredient can hold it; null when unknown.
std::shared_ptr<const MergeField::ItemCategoryConfig> ChainOf(const MergeField::MergeFieldConfig& config, const std::string& id) {
    for (const auto& chain : config.categoryConfigs)
        if (chain && chain->id == id) return chain;
    return nullptr;
}

// Parameters are taken by value so the coroutine frame owns the promise through the wait. It holds
// nothing of the service and takes no cancellation, so disposing the service does not stop a
// pending grant; the loop is a raw pointer and must outlast the wait.
task::Task<void> GrantAfter(std::shared_ptr<Rewards::IRewardPromise> promise, int milliseconds, platform::FrameLoop* loop) {
    co_await task::Delay(milliseconds, task::CancellationToken::None(), task::DelayType::Scaled, loop);
    promise->Grant(false);
}
} // namespace

OrdersService::OrdersService(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (!_d.currencyService || !_d.mergeFieldConfig || !_d.staticDataService || !_d.itemProgress || !_d.fieldState ||
        !_d.facade || !_d.random)
        throw std::invalid_argument("OrdersService needs the wallet, the field configuration and state, static data, item "
                                    "progress, the orders facade and a random source");
    if (!_d.broker) throw std::invalid_argument("OrdersService needs the game's message broker");
    if (!_d.frameLoop) _d.frameLoop = platform::FrameLoop::Current();
    if (!_d.panelConfig) _d.panelConfig = std::make_shared<OrderPanelConfig>();
    // The resolver is handed references to the board, the external list, the most-potential
    // property and the broker, which is why the broker is checked first and why the resolver must
    // not outlive this service.
    _resolver = std::make_unique<OrdersIngredientsStateResolver>(_ordersRx, _mostPotentialOrderRx, _d.fieldState, _d.itemStorage,
                                                                 _d.shop, _externalOrders, *_d.broker);
    _randomOrders = std::make_unique<RandomOrderGenerator>(_d.mergeFieldConfig, _d.staticDataService, _d.itemProgress, _d.random);
    // Every order that joins the board is handled, the loaded ones included.
    _ordersRx.ObserveAdd()
        .Subscribe([this](const rx::DictionaryAddEvent<int32_t, std::shared_ptr<OrderData>>& added) { HandleNewOrder(added.value); })
        .AddTo(_disposables);
}

OrdersService::~OrdersService() { _disposables.Dispose(); }

void OrdersService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<OrdersService>("OrdersService");
}

// Call it once a shared_ptr owns the service, because shared_from_this below throws otherwise;
// that also rules out doing this work in the constructor. A repeated call returns at once, which
// keeps the subscriptions from doubling.
void OrdersService::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    // Producers only mark what changed; the next frame resolves it once.
    std::vector<rx::Observable<rx::Unit>> potCells;
    // The pot list is read once, so a pot that joins the field later would not set the flag here.
    for (const MergeField::HexCell* cell : _d.fieldState->specialCells())
        if (cell) potCells.push_back(cell->itemRx().AsUnitObservable());
    rx::Observable<rx::Unit>::Merge(potCells).Subscribe([this](rx::Unit) { _isSpecialCellsDirty = true; }).AddTo(_disposables);
    _d.fieldState->anyItemAssignedToCell()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>&) { _isIngredientStateDirty = true; })
        .AddTo(_disposables);
    _d.fieldState->poppedBubbleOnItemRx()
        .AsObservable()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>&) { _isIngredientStateDirty = true; })
        .AddTo(_disposables);
    _ordersRx.ObserveRemove()
        .Subscribe([this](const rx::DictionaryRemoveEvent<int32_t, std::shared_ptr<OrderData>>&) { _isIngredientStateDirty = true; })
        .AddTo(_disposables);
    if (_d.frameLoop) _frame = _d.frameLoop->Add(platform::FramePhase::Update, [this] { Update(); });
    _d.broker->Publish(OrderServiceLifecycleMessage{shared_from_this()});
    // Orders cannot be made before static data is loaded, so creation waits for the first Loaded
    // state; Take(1) keeps a reload from triggering it again.
    _d.staticDataService->loadingState()
        .AsObservable()
        .Where([](Core::ELoadingState state) { return state == Core::ELoadingState::Loaded; })
        .Take(1)
        .Subscribe([this](Core::ELoadingState) { CreateNewOrdersIfNeed(); })
        .AddTo(_disposables);
    if (_d.shop) {
        _d.shop->onFlashSalesReset().Subscribe([this](rx::Unit) { _resolver->SyncAllIngredientsWithShop(); }).AddTo(_disposables);
        _d.shop->onSupplyPurchased()
            .Subscribe([this](const Shop::SupplyOfferData&) { _resolver->SyncAllIngredientsWithShop(); })
            .AddTo(_disposables);
    }
}

// The frame callback goes first so that no Update runs during teardown. The null message tells
// listeners the service is gone, and a second call does not repeat it because the flag is cleared.
// The board subscription made in the constructor is cut too and Initialize does not renew it, so
// orders added afterwards would miss HandleNewOrder.
void OrdersService::Dispose() {
    _frame.Reset();
    _disposables.Dispose();
    if (_isInitialized) _d.broker->Publish(OrderServiceLifecycleMessage{nullptr});
    _isInitialized = false;
}

// Builds without touching the board or the counter, so a throw leaves both unchanged. One item of
// an unknown chain fails the whole order: LoadSave then drops that record, while automatic
// creation stops for this round. Callers pass a null `extraRewards` when there are none.
std::shared_ptr<OrderData> OrdersService::CreateOrderData(int32_t orderId, int32_t staticOrderId, EStaticOrderDifficulty difficulty,
                                                          const std::vector<Rewards::RewardData>* extraRewards,
                                                          const std::vector<std::string>& itemIds, const std::string& clientId,
                                                          const std::string& name, int32_t overrideCraftTime,
                                                          bool isSpecial) const {
    auto order = std::make_shared<OrderData>(orderId, staticOrderId, difficulty, extraRewards, name, overrideCraftTime, isSpecial);
    order->clientId(clientId);
    for (const auto& itemId : itemIds) {
        const MergeField::ItemDescriptor& descriptor = _d.mergeFieldConfig->GetItemConfig(itemId).descriptor;
        auto category = ChainOf(*_d.mergeFieldConfig, descriptor.categoryId);
        if (!category) throw std::out_of_range("no item category '" + descriptor.categoryId + "' for the item '" + itemId + "'");
        order->requirements.emplace_back(category, descriptor.lvl);
    }
    return order;
}

std::shared_ptr<OrderData> OrdersService::CreateOrderDataOfCategory(int32_t orderId, int32_t requirements, int32_t tier,
                                                                    const std::string& categoryId,
                                                                    const std::string& clientId) const {
    // The same item is repeated: with `requirements` 3 the order asks for three copies of the item
    // at `tier`. A negative count gives an order without requirements instead of a huge vector
    // size.
    const MergeField::ItemCategoryConfig& category = _d.mergeFieldConfig->GetItemCategoryConfig(categoryId);
    const std::string itemId = category[tier].descriptor.id;
    return CreateOrderData(orderId, -1, EStaticOrderDifficulty::Undefined, nullptr,
                           std::vector<std::string>(static_cast<size_t>(std::max(0, requirements)), itemId), clientId, "", -1,
                           false);
}

void OrdersService::Update() {
    // Each flag is cleared before its work, so a mark set by an observer during that work survives
    // for a later pass; clearing it afterwards would lose the change.
    if (_isIngredientStateDirty) {
        _isIngredientStateDirty = false;
        _resolver->UpdateOrderIngredientsState();
    }
    if (_isSpecialCellsDirty) {
        _isSpecialCellsDirty = false;
        UpdatePotentialOrder();
    }
}

// Reads the pots as if they were an order, so that the board can be compared with their contents.
// Empty pots, bubbled items and items of unknown chains are left out of the comparison.
void OrdersService::UpdatePotentialOrder() {
    std::vector<IngredientData> ingredients;
    for (const MergeField::HexCell* cell : _d.fieldState->specialCells()) {
        if (!cell || !cell->hasItem() || cell->itemReactive()->isBubbled()) continue;
        const auto& descriptor = cell->itemReactive()->descriptor();
        if (auto category = ChainOf(*_d.mergeFieldConfig, descriptor.categoryId)) ingredients.emplace_back(category, descriptor.lvl);
    }
    CheckIfAnyOrderIsPrepared(std::move(ingredients));
}

std::shared_ptr<OrderData> OrdersService::CraftPotentialOrder(std::vector<IngredientData> ingredients) const {
    auto order = std::make_shared<OrderData>(-1, -1, EStaticOrderDifficulty::Undefined, nullptr, "", -1, false);
    order->requirements = std::move(ingredients);
    return order;
}

void OrdersService::CheckIfAnyOrderIsPrepared(std::vector<IngredientData> ingredients) {
    const auto potential = CraftPotentialOrder(std::move(ingredients));
    for (const auto& [id, order] : _ordersRx)
        if (order->status() == EOrderStatus::Open && order->IsEquivalent(*potential)) {
            _preparedMatchedOrderRx.SetValue(id);
            return;
        }
    _preparedMatchedOrderRx.SetValue(-1);
}

bool OrdersService::ClosestMatch(const OrderData& order, int32_t& matchedOrderId) const {
    matchedOrderId = -1;
    int32_t best = 0;
    for (const auto& [id, candidate] : _ordersRx) {
        std::optional<std::vector<std::vector<float>>> scores;
        const int32_t score = candidate->GetMatchingScore(order, scores);
        // Ties go to the later candidate: scores 3, 5, 5 pick the third order. A score of 0 still
        // matches, while a negative one never does, so the result is false when the board is empty
        // or holds nothing but negative scores.
        if (score < best) continue;
        best = score;
        matchedOrderId = id;
    }
    return matchedOrderId != -1;
}

EMostPotentialOrderStatus OrdersService::GetMostPotentialOrderStatus(std::optional<std::vector<int32_t>>& itemsToCompleteOrder) const {
    return _resolver->GetMostPotentialOrderStatus(itemsToCompleteOrder);
}

void OrdersService::DiscoverItems(const OrderData& order) {
    for (const auto& ingredient : order.requirements) _d.itemProgress->DiscoverItem(ingredient.itemConfig().descriptor);
}

void OrdersService::AddCoinReward(const std::shared_ptr<OrderData>& order) {
    int32_t held = 0;
    // An order can come here twice, through HandleNewOrder and LoadDefaults; this check keeps it
    // from getting a second coin reward.
    if (order->reward().TryGet<CoinsOrderReward>(held)) return;
    std::shared_ptr<Rewards::ICurrencyService> currency = _d.currencyService;
    auto reward = std::make_shared<CoinsOrderReward>(
        *order, [currency](int32_t amount) { currency->coinStorage().AddPromised(amount, "CompleteOrder"); },
        [currency](int32_t portion) { currency->coinStorage().AddToBalance(portion); }, 1.0f);
    order->reward().Add<CoinsOrderReward>(std::move(reward));
}

// Runs inside `_ordersRx.Add`, before AddNewOrder moves the counter, and also for the orders
// LoadSave restores. Special orders get neither coins nor a replacement when they start brewing.
void OrdersService::HandleNewOrder(const std::shared_ptr<OrderData>& order) {
    DiscoverItems(*order);
    // Held weakly because the subscription below sits on the order's own property: a shared
    // pointer captured there would let the order keep itself alive.
    std::weak_ptr<OrderData> weak = order;
    // Skip(1) passes over the status the order arrives with, so restoring an order that is already
    // brewing does not count as a start.
    if (!order->isSpecial()) {
        // An order that starts brewing makes room for a new one.
        order->statusRx()
            .AsObservable()
            .Skip(1)
            .Where([](EOrderStatus status) { return status == EOrderStatus::InProgress; })
            .Subscribe([this](EOrderStatus) { CreateNewOrdersIfNeed(); })
            .AddTo(_disposables);
        AddCoinReward(order);
    }
    _isIngredientStateDirty = true;
    order->ingredientsReadyRx()
        .AsObservable()
        .Where([](bool ready) { return ready; })
        .Subscribe([this, weak](bool) {
            if (auto held = weak.lock())
                _d.broker->Publish(OrderIngredientsReadyAnalyticMessage{held, static_cast<int32_t>(_ordersRx.Count())});
        })
        .AddTo(_disposables);
    if (order->status() == EOrderStatus::Open) _resolver->SyncSingleOrderIngredientsWithShop(*order);
}

void OrdersService::AddNewOrder(const std::shared_ptr<OrderData>& order) {
    if (!_ordersRx.Add(order->id(), order))
        throw std::logic_error("OrdersService: the board already holds an order with id " + std::to_string(order->id()));
    AdvanceOrderCounter();
    _d.broker->Publish(OrderCreatedAnalyticMessage{order, static_cast<int32_t>(_ordersRx.Count())});
}

std::shared_ptr<OrderData> OrdersService::CreateCustomOrder(const std::vector<std::string>& requirements,
                                                            const std::string& clientId, const std::string& orderName,
                                                            int32_t overrideCraftTime, bool isSpecial) {
    auto order = CreateOrderData(_orderCounter, -1, EStaticOrderDifficulty::Undefined, nullptr, requirements, clientId,
                                 orderName, overrideCraftTime, isSpecial);
    AddNewOrder(order);
    return order;
}

// External orders skip the board, so HandleNewOrder never sees them: discovery, the dirty mark and
// the shop sync are done here by hand, and no coin reward is added. They take an id from the same
// counter, which keeps them apart from board orders, and GetSave does not write them.
std::shared_ptr<OrderData> OrdersService::CreateExternalOrder(const std::vector<std::string>& itemIds, const std::string& name) {
    auto order = CreateOrderData(_orderCounter, -1, EStaticOrderDifficulty::Undefined, nullptr, itemIds, "", name, -1, true);
    AdvanceOrderCounter();
    DiscoverItems(*order);
    _externalOrders.Add(order);
    _isIngredientStateDirty = true;
    _resolver->SyncSingleOrderIngredientsWithShop(*order);
    return order;
}

void OrdersService::RemoveExternalOrder(const std::shared_ptr<OrderData>& order) {
    if (_externalOrders.Remove(order)) _isIngredientStateDirty = true;
}

// The order leaves first so that the creation rules count the freed place. The paid mark goes with
// it, since it matters only while GetSave can still meet the order on the board.
void OrdersService::RemoveOrder(int32_t orderId) {
    _ordersRx.Remove(orderId);
    _paidOrders.erase(orderId);
    CreateNewOrdersIfNeed();
}

void OrdersService::CreateRandomOrder(const std::string& overrideClientId) {
    const std::string client = RandomClient();
    auto order = _randomOrders->CreateRandomOrderData(_orderCounter, client, OpenOrders());
    if (!order) return;
    if (!overrideClientId.empty()) order->clientId(overrideClientId);
    AddNewOrder(order);
}

void OrdersService::CreateSimplestOrder(int32_t requirements, const std::string& overrideClientId) {
    const std::string client = overrideClientId.empty() ? RandomClient() : overrideClientId;
    AddNewOrder(CreateOrderDataOfCategory(_orderCounter, requirements, 1, "PlantItem", client));
}

void OrdersService::GenerateRandomOrders(int32_t count, bool isSimplest, const std::string& clientId) {
    for (int32_t i = 0; i < count; ++i) {
        if (isSimplest) CreateSimplestOrder(1, clientId);
        else CreateRandomOrder(clientId);
    }
}

// ---- claims

std::vector<std::shared_ptr<Rewards::IRewardPromise>> OrdersService::RegisterExtraRewards(const OrderData& order) {
    // Promise n belongs to extra reward n, and GrantExtraRewards relies on that order. Without a
    // reward service the claim still goes on, just with no promises to grant.
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises;
    if (order.extraRewards().empty()) return promises;
    if (!_d.rewardService) {
        platform::Log::Error("[OrdersService] no reward service; the extra rewards of order {} are not granted", order.id());
        return promises;
    }
    for (const auto& reward : order.extraRewards()) promises.push_back(_d.rewardService->Register(reward));
    return promises;
}

void OrdersService::GrantExtraRewards(const OrderData& order, const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& promises) {
    std::vector<std::shared_ptr<IOrderReward>> rewards;
    for (const auto& [key, reward] : order.reward().rewardsRx()) rewards.push_back(reward);
    const auto extras = static_cast<int32_t>(order.extraRewards().size());
    for (size_t n = 0; n < promises.size(); ++n) {
        const int32_t rank = OrderRewardGroups::RankOf(rewards, extras, OrderRewardGroups::ExtraRewardGroup(static_cast<int32_t>(n)));
        GrantDelayed(promises[n], _d.panelConfig->RewardGroupDelayFor(rank));
    }
}

void OrdersService::GrantDelayed(std::shared_ptr<Rewards::IRewardPromise> promise, float delay) {
    if (!promise) return;
    // A zero or negative delay grants before returning. Otherwise seconds become whole
    // milliseconds with the fraction cut, so 0.25 waits 250.
    if (delay <= 0) {
        promise->Grant(false);
        return;
    }
    task::Forget(GrantAfter(std::move(promise), static_cast<int>(delay * 1000.0f), _d.frameLoop));
}

// Extra rewards are registered up front and granted on the normal and the exception path alike.
// With collectable rewards the order is not removed here, and the collect event hands them on;
// without them it is removed at once. An unknown id is logged and changes nothing.
void OrdersService::CompleteOrder(int32_t orderId) {
    // Held here: the panel may take the order off the board while the claim is announced.
    std::shared_ptr<OrderData> order;
    if (!_ordersRx.TryGet(orderId, order) || !order) {
        platform::Log::Error("[OrdersService] there is no order {} to complete", orderId);
        return;
    }
    const auto promises = RegisterExtraRewards(*order);
    try {
        std::vector<std::shared_ptr<CollectableOrderReward>> collectables;
        for (const auto& [key, reward] : order->reward().rewardsRx())
            if (auto collectable = std::dynamic_pointer_cast<CollectableOrderReward>(reward)) collectables.push_back(collectable);
        if (!collectables.empty()) {
            // Marked before Commit and before observers run, so a save taken during the claim
            // already leaves the order out; otherwise it could be loaded again and paid twice.
            _paidOrders.insert(orderId);
            for (const auto& reward : collectables) reward->Commit();
            _onCollectReward.OnNext(CollectOrderRewardHelperData{order, collectables, promises});
        } else {
            RemoveOrder(orderId);
        }
    } catch (...) {
        // Promises already registered are still granted when a commit or an observer throws.
        // Rethrowing then skips the completion event, the analytics and the save.
        GrantExtraRewards(*order, promises);
        throw;
    }
    GrantExtraRewards(*order, promises);
    _onOrderCompleted.OnNext(orderId);
    _d.broker->Publish(OrderCompletedAnalyticMessage{order, static_cast<int32_t>(_ordersRx.Count())});
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

// Membership is tested by pointer, so an equal copy of the order is refused. Unlike CompleteOrder
// this sends no collect event or analytics and asks for no save, and the order stays listed until
// RemoveExternalOrder.
void OrdersService::CompleteExternalOrder(const std::shared_ptr<OrderData>& order) {
    const auto& external = _externalOrders.Items();
    if (!order || std::find(external.begin(), external.end(), order) == external.end()) {
        platform::Log::Error("OrdersService: not an external order: {}", order ? order->ToString() : std::string("none"));
        return;
    }
    GrantExtraRewards(*order, RegisterExtraRewards(*order));
    for (const auto& [key, reward] : order->reward().rewardsRx())
        if (auto collectable = std::dynamic_pointer_cast<CollectableOrderReward>(reward)) collectable->Commit();
    _onOrderCompleted.OnNext(order->id());
}

// ---- creation rules

std::vector<std::shared_ptr<const OrderData>> OrdersService::OpenOrders() const {
    std::vector<std::shared_ptr<const OrderData>> open;
    for (const auto& [id, order] : _ordersRx)
        if (!order->isSpecial() && order->status() == EOrderStatus::Open) open.push_back(order);
    return open;
}

int32_t OrdersService::CountNonSpecial(EOrderStatus status) const {
    int32_t count = 0;
    for (const auto& [id, order] : _ordersRx)
        if (!order->isSpecial() && order->status() == status) ++count;
    return count;
}

std::string OrdersService::RandomClient() const {
    std::vector<std::string> taken;
    for (const auto& [id, order] : _ordersRx) taken.push_back(order->clientId());
    auto character = _d.staticDataService->charactersConfig().GetRandomCharacter(taken, *_d.random);
    return character ? character->id : std::string();
}

// Exceptions stop here because creation runs inside event callbacks and RemoveOrder, where a
// configuration error would otherwise break off a claim. Orders made before the exception stay on
// the board.
void OrdersService::CreateNewOrdersIfNeed() {
    if (_d.staticDataService->loadingState().Value() != Core::ELoadingState::Loaded) return;
    try {
        CreateNewOrdersIfNeedUnguarded();
    } catch (const std::exception& e) {
        platform::Log::Error("[OrdersService] order creation stopped: {}", e.what());
    }
}

void OrdersService::CreateNewOrdersIfNeedUnguarded() {
    if (!_d.playerProgress) {
        platform::Log::Error("Tried to create new orders when player level is not set.");
        return;
    }
    if (!_d.facade->isOrdersAutocreationEnabled()) return;
    const int32_t level = _d.playerProgress->playerLevelRx().Value();
    const auto& repository = _d.staticDataService->staticOrdersV2();
    if (repository.ordersByLevel().count(level) > 0) {
        CreateStaticOrdersIfNeeded(level);
        const int32_t open = CountNonSpecial(EOrderStatus::Open);
        const int32_t completed = CountNonSpecial(EOrderStatus::Completed);
        const size_t left = repository.GetOrdersByLevelWithExclude(level, &_createdStaticOrders).size();
        // A fulfilled chore holds the board back so the player goes to pay it; on the
        // last story day there is no chore to pay, only the coming-soon window, and
        // coins above its price would otherwise stop the orders for good.
        const bool choreWaits = _d.playerProgress->isChoreFulfilledRx().Value() && !_d.playerProgress->isComingSoonActive();
        // Random orders come only when all four conditions are clear: one open order, none
        // completed and no static ones left lets them in, while a second open order does not. A
        // level with no static orders skips this test.
        if (open > 1 || completed > 0 || left > 0 || choreWaits) return;
    }
    // Overrides a true that CreateStaticOrdersIfNeeded may have set moments ago; that value
    // survives the call when the return above holds random orders back.
    _isOutOfOrdersEnabledRx.SetValue(false);
    CreateRandomOrdersIfNeeded();
}

void OrdersService::CreateStaticOrdersIfNeeded(int32_t level) {
    bool anyStaticOpen = false;
    for (const auto& order : OpenOrders())
        if (order->staticOrderId() > 0) anyStaticOpen = true;
    const auto candidates = _d.staticDataService->staticOrdersV2().GetOrdersByLevelWithExclude(level, &_createdStaticOrders);
    if (!anyStaticOpen && candidates.empty()) {
        _isOutOfOrdersEnabledRx.SetValue(true);
        return;
    }
    _isOutOfOrdersEnabledRx.SetValue(false);
    for (EStaticOrderDifficulty difficulty :
         {EStaticOrderDifficulty::Easy, EStaticOrderDifficulty::Medium, EStaticOrderDifficulty::Hard})
        CreateStaticOrdersByDifficultyIfNeeded(level, difficulty, candidates);
}

// Tops up one difficulty to the level's limit: with a limit of 2 and one such order open, at most
// one is added. The player level indexes the list directly, so it is checked against the size
// first.
void OrdersService::CreateStaticOrdersByDifficultyIfNeeded(int32_t level, EStaticOrderDifficulty difficulty,
                                                           const std::vector<Data::StaticOrderV2>& candidates) {
    const auto& levels = _d.staticDataService->levelConfig().levels();
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        platform::Log::Error("Player level {} is out of bounds for levels list.", level);
        return;
    }
    const auto& limits = levels[static_cast<size_t>(level)].ordersLimitByDifficulty;
    int32_t count = 0;
    for (const auto& order : OpenOrders())
        if (order->staticOrderId() > 0 && order->difficulty() == difficulty) ++count;
    for (const auto& candidate : candidates) {
        if (!candidate.items) {
            platform::Log::Error("PotentialOrder is null. For CreateStaticOrdersByDifficultyIfNeeded. Player Leve: {}", level);
            continue;
        }
        // A difficulty without a limit throws as soon as a candidate with items is met, even one
        // of another difficulty. CreateNewOrdersIfNeed catches it, so the remaining difficulties
        // and the random orders are skipped as well.
        auto limit = limits.find(difficulty);
        if (limit == limits.end())
            throw std::out_of_range("level " + std::to_string(level) + " has no order limit for difficulty " +
                                    std::to_string(static_cast<int>(difficulty)));
        if (count >= limit->second) break;
        if (candidate.difficulty != difficulty) continue;
        bool isOpen = false;
        for (const auto& order : OpenOrders())
            if (order->staticOrderId() == candidate.staticOrderId) isOpen = true;
        if (isOpen) continue;
        const std::string client = candidate.clientName.empty() ? RandomClient() : candidate.clientName;
        std::vector<Rewards::RewardData> extras;
        if (_d.stickerCollection)
            if (auto pack = _d.stickerCollection->TryGetStickerPackForOrder(candidate.difficulty))
                extras.push_back(Rewards::LegacyRewardDataConverter::FromLegacy(*pack));
        AddNewOrder(CreateOrderData(_orderCounter, candidate.staticOrderId, candidate.difficulty,
                                    extras.empty() ? nullptr : &extras, *candidate.items, client, candidate.overrideName, -1,
                                    false));
        // Recorded after the board has accepted the order: if adding throws, the static id stays
        // available for another try.
        _createdStaticOrders.push_back(candidate.staticOrderId);
        ++count;
    }
}

void OrdersService::CreateRandomOrdersIfNeeded() {
    // The target is drawn anew on each call and includes orders already open: with 2 open and a
    // target of 5, three are tried. A try where the generator returns null is not repeated, so the
    // board may end below the target.
    const int32_t target = _d.random->Range(3, 6);
    const int32_t open = CountNonSpecial(EOrderStatus::Open);
    for (int32_t i = open; i < target; ++i) CreateRandomOrder();
}

// ---- persistence

std::optional<OrdersService::SaveData> OrdersService::GetSave() {
    SaveData save;
    save.orderCount = _orderCounter;
    // These are the ids of static orders already created, whether or not they were completed.
    save.completedOrders = _createdStaticOrders;
    for (const auto& [id, order] : _ordersRx) {
        if (_paidOrders.count(id) > 0) continue;
        SaveData::Order record;
        record.orderId = order->id();
        record.staticOrderId = order->staticOrderId();
        record.difficulty = static_cast<int32_t>(order->difficulty());
        record.orderName = order->name();
        record.overrideCraftTime = order->overrideCraftTime();
        record.clientId = order->clientId();
        // Ingredients are saved as item ids, and CreateOrderData turns them back into chain and
        // level. The coin reward is not written: HandleNewOrder adds it again when a non-special
        // order is loaded.
        for (const auto& ingredient : order->requirements) record.items.push_back(ingredient.itemConfig().descriptor.id);
        record.status = static_cast<int32_t>(order->status());
        record.statusUpdateTimestamp = order->statusUpdateTimestamp();
        record.isSpecial = order->isSpecial();
        record.extraRewards = order->extraRewards();
        save.orders.push_back(std::move(record));
    }
    return save;
}

void OrdersService::AdvanceOrderCounter() {
    // Ids are never handed out twice: at the largest id the counter stays,
    // and the board refuses the next order instead of reusing a claimed id.
    if (_orderCounter < std::numeric_limits<int32_t>::max()) ++_orderCounter;
    else platform::Log::Error("[OrdersService] order ids are used up at {}", _orderCounter);
}

// Adds the saved orders to the board and settles the counter above the ids it kept. A saved count
// of -5 with orders 3 and 7 starts from 0, moves to 4, then to 8, so the next order gets id 8.
// Orders already on the board stay, and a record with the same id is dropped.
void OrdersService::LoadSave(const SaveData& save, int) {
    _createdStaticOrders = save.completedOrders;
    int32_t counter = save.orderCount;
    if (counter < 0) {
        // Counting again from there would hand out ids of orders already claimed.
        platform::Log::Error("[OrdersService] saved orderCount {} is below zero; ids go on after the highest saved one",
                             counter);
        counter = 0;
    } else if (counter == std::numeric_limits<int32_t>::max()) {
        // No game hands out that many orders: a damaged save put the counter
        // there, where no new order would ever come.
        platform::Log::Error("[OrdersService] saved orderCount {} leaves no order id; ids go on after the highest saved one",
                             counter);
        counter = 0;
    }
    for (const auto& record : save.orders) {
        // Records come from other devices too: a bad order is left out, never the whole board.
        if (_ordersRx.Contains(record.orderId)) {
            platform::Log::Error("[OrdersService] saved order id {} appears twice; the later one is dropped", record.orderId);
            continue;
        }
        if (record.status < 0 || record.status > kMaxStatus || record.difficulty < 0 || record.difficulty > kMaxDifficulty) {
            platform::Log::Error("[OrdersService] saved order {} has status {} and difficulty {}; it is dropped",
                                 record.orderId, record.status, record.difficulty);
            continue;
        }
        // A single sticker pack in the record is used only when the list of extra rewards is
        // empty, so a record holding both does not grant the pack on top.
        std::vector<Rewards::RewardData> extras = record.extraRewards;
        if (extras.empty() && record.stickerPackReward)
            extras.push_back(Rewards::LegacyRewardDataConverter::FromLegacy(*record.stickerPackReward));
        std::shared_ptr<OrderData> order;
        try {
            order = CreateOrderData(record.orderId, record.staticOrderId, static_cast<EStaticOrderDifficulty>(record.difficulty),
                                    extras.empty() ? nullptr : &extras, record.items, record.clientId, record.orderName,
                                    record.overrideCraftTime, record.isSpecial);
        } catch (const std::exception& e) {
            platform::Log::Error("[OrdersService] saved order {} cannot be rebuilt ({}); it is dropped", record.orderId, e.what());
            continue;
        }
        // The status is set before the order joins the board, because HandleNewOrder reads it to
        // decide on the shop sync and skips the first value it sees.
        order->SetStatus(static_cast<EOrderStatus>(record.status), Core::ServerTime::ToUtc(record.statusUpdateTimestamp));
        _ordersRx.Add(record.orderId, order);
        // Adding one to the largest id would overflow, so the counter stays on it and AddNewOrder
        // then refuses further orders.
        if (record.orderId >= counter)
            counter = record.orderId < std::numeric_limits<int32_t>::max() ? record.orderId + 1 : record.orderId;
    }
    _orderCounter = counter;
}

// Resets nothing: it goes over whatever orders are on the board, and a repeated call adds no
// second coin reward.
void OrdersService::LoadDefaults() {
    for (const auto& [id, order] : _ordersRx) {
        DiscoverItems(*order);
        if (!order->isSpecial()) AddCoinReward(order);
    }
}

} // namespace Orchardy::Scripts::Orders
