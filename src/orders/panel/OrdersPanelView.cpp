/*
 * Keeps a scrolling row of order cards in step with the orders service and plays what follows a
 * claim. Awake finds the template's nodes, Construct takes the collaborators, and Setup then
 * builds cards for the present orders and subscribes to additions, removals and claims. A claim
 * starts its reward flights, stores them under the order's id and removes the order; the removal
 * then waits for those flights before the card shrinks away. The coroutines share _orderViews, the
 * count of running removals and the scroll lock count, and they hold cards by Ref because a card
 * can go during any wait.
 */
#include "orders/panel/OrdersPanelView.h"

#include "platform/math/Color.h"

#include "core/audio/ISoundService.h"
#include "core/extensions/TweenExtensions.h"
#include "core/scenes/ISceneService.h"
#include "merge_screen/views/MergeFieldRewardView.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderPanelConfig.h"
#include "orders/hints/HintService.h"
#include "orders/panel/ChoresCardView.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "orders/panel/IOrderViewFactory.h"
#include "orders/panel/OrderListPlacement.h"
#include "orders/OrderRemovalPresenterRegistry.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OutOfOrdersView.h"
#include "orders/panel/RewardsAndChoresHolder.h"
#include "orders/rewards/OrderRewardGroups.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/presentation/IRewardPresentationService.h"
#include "rewards/service/IRewardPromise.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/badges/BadgeView.h"
#include "ui/collect/CollectCurrencyAnimator.h"
#include "ui/hud/TopPanelView.h"
#include "ui/layout/RectTransformUtils.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/FrameStages.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAll.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/InterfaceChanges.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Orchardy::Scripts::Orders {

namespace {

using platform::scene::Node;
using platform::ui::RectTransform;

// An empty path gives null and not the root itself, so a part the template doesn't name is simply
// absent.
template <class T>
T* FindOn(Node& root, const std::string& path) {
    Node* found = path.empty() ? nullptr : root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

// A pending destroy counts as gone, so nothing more is done to a card on its way out.
bool Alive(const platform::scene::Object* object) { return object && !object->destroyed() && !object->destroyPending(); }

// A rectangle's left and right x and the mean y of its left corners, in the viewport's local space.
struct Edges {
    float left = 0, right = 0, y = 0;
};

// World corners are brought into one local space so that viewport, content and target can be
// compared directly. Averaging each pair of corners gives a single x per side even if the sides
// lean a little.
Edges EdgesIn(const RectTransform& rect, const Node& viewport) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    platform::Vector2 local[4];
    for (int i = 0; i < 4; ++i) local[i] = viewport.InverseTransformPoint({corners[i].x, corners[i].y});
    // Corners run bottom-left, top-left, top-right, bottom-right.
    return {(local[0].x + local[1].x) / 2, (local[2].x + local[3].x) / 2, (local[0].y + local[1].y) / 2};
}

// Whatever happens to a removal or a flight, its span ends and what it counts is given back.
struct SpanGuard {
    rx::Disposable span;
    // Stays null where only a span is held, as in the reward flights.
    int32_t* counter = nullptr;
    SpanGuard() = default;
    // A copy would end the span and lower the counter a second time.
    SpanGuard(const SpanGuard&) = delete;
    SpanGuard& operator=(const SpanGuard&) = delete;
    ~SpanGuard() {
        span.Dispose();
        if (counter) --*counter;
    }
};

// The shown amount of a reward rises only through its flight; whatever ends
// the flight (a cancelled or failed one, a panel that went), the rest is applied.
void ApplyWhole(CollectableOrderReward* reward) {
    // This also runs from ApplyRest's destructor, where an escaping exception would end the
    // program, so it is reported instead.
    try {
        if (reward) reward->ApplyAnimationProgress(reward->amount());
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

// Holds the rewards its owner still answers for. Taking one out of the list hands that duty to
// someone else, which is how PlayRewardFlights passes a reward to DelayedFlight.
struct ApplyRest {
    std::vector<std::shared_ptr<CollectableOrderReward>> rewards;
    ApplyRest() = default;
    explicit ApplyRest(std::shared_ptr<CollectableOrderReward> reward) { rewards.push_back(std::move(reward)); }
    ApplyRest(const ApplyRest&) = delete;
    ApplyRest& operator=(const ApplyRest&) = delete;
    ~ApplyRest() { Apply(); }
    void Apply() {
        for (const auto& reward : rewards) ApplyWhole(reward.get());
        // Emptied so that the destructor doesn't apply the same rewards again after an explicit
        // call.
        rewards.clear();
    }
};

// Pooled icons are bare images; on the canvas they need a rectangle to be drawn in.
void DressIcon(platform::ui::Image& image, const platform::render::Sprite* sprite) {
    constexpr float kIconSize = 96;
    auto* rect = image.node().GetComponent<RectTransform>();
    // An icon that comes back from the pool may already carry the rectangle from an earlier
    // flight.
    if (!rect) rect = image.node().AddComponent<RectTransform>();
    rect->setSizeDelta({kIconSize, kIconSize});
    image.setSprite(sprite);
}

// Without a tracker the caller gets an empty disposable and can store it in a guard like a real
// one.
rx::Disposable BeginSpan(IOrderRewardsPresentationTracker* tracker, const std::string& reason) {
    return tracker ? tracker->Begin(reason) : rx::Disposable();
}

} // namespace

// Paths are just stored here; the nodes behind them are looked up in Awake. The second argument of
// each getter is the value used when the template sets none.
OrdersPanelView::OrdersPanelView(platform::scene::ComponentSettings& s)
    : _containerPath(s.GetString("container", "")), _scrollRectPath(s.GetString("scrollRect", "")),
      _currencyAnimationParentPath(s.GetString("currencyAnimationParent", "")),
      _rewardsAndChoresHolderPath(s.GetString("rewardsAndChoresHolder", "")), _choreCardPath(s.GetString("choreCard", "")),
      _outOfOrdersViewPath(s.GetString("outOfOrdersView", "")), _mergeFieldRewardViewPath(s.GetString("mergeFieldRewardView", "")),
      _widgetsPath(s.GetString("widgets", "")), _mainQuestOrderBadgesPath(s.GetString("mainQuestOrderBadges", "")),
      _snapDuration(s.GetFloat("snapDuration", 0.35f)), _fastSnapDuration(s.GetFloat("fastSnapDuration", 0.2f)),
      _pingDuration(s.GetFloat("pingDuration", 0.25f)), _punchStrength(s.GetFloat("punchStrength", 0.08f)) {
    _appearAnimationSettings.duration = s.GetFloat("appearDuration", 0.3f);
    // OutBack overshoots full size before settling, and InBack below swells a little before
    // shrinking, so a card pops in and out.
    _appearAnimationSettings.easeType = platform::tween::Ease::OutBack;
    _removeAnimationSettings.duration = s.GetFloat("removeDuration", 0.25f);
    _removeAnimationSettings.easeType = platform::tween::Ease::InBack;
}

OrdersPanelView::~OrdersPanelView() = default;

void OrdersPanelView::Awake() {
    Node& root = node();
    _container = FindOn<RectTransform>(root, _containerPath);
    _scrollRect = FindOn<platform::ui::ScrollRect>(root, _scrollRectPath);
    // Unlike the other paths, an empty one here falls back to the panel's own node, so flying
    // icons still have a parent.
    _currencyAniamtionParent = _currencyAnimationParentPath.empty() ? &root : root.Find(_currencyAnimationParentPath);
    _rewardsAndChoresHolder = FindOn<RewardsAndChoresHolder>(root, _rewardsAndChoresHolderPath);
    _choreCard = FindOn<ChoresCardView>(root, _choreCardPath);
    _outOfOrdersView = FindOn<OutOfOrdersView>(root, _outOfOrdersViewPath);
    _mergeFieldRewardView = FindOn<MergeScreen::MergeFieldRewardView>(root, _mergeFieldRewardViewPath);
    _widgets = FindOn<UI::BadgeHolderView>(root, _widgetsPath);
    _mainQuestOrderBadges = FindOn<UI::BadgeHolderView>(root, _mainQuestOrderBadgesPath);
    // The container is the one part the panel can't show orders without; the others are checked
    // for null where they are used.
    if (!_container) platform::Log::Error("[OrdersPanelView] {}: no card container at \"{}\"", root.path(), _containerPath);
}

// Must run after Awake, because the container and the animation parent found there are used here,
// and before Setup, which reads the dependencies.
void OrdersPanelView::Construct(Dependencies dependencies) {
    _d = std::move(dependencies);
    // The currency animator below dereferences the generator, so one has to exist even if none was
    // supplied.
    if (!_d.random) _d.random = std::make_shared<platform::Random>(1);
    if (_d.orderFactory && _container) _d.orderFactory->SetParent(&_container->node());
    _orderViews.clear();
    if (_d.collectablesConfig && _currencyAniamtionParent)
        _currencyAnimator = std::make_unique<UI::CollectCurrencyAnimator<platform::ui::Image>>(*_d.collectablesConfig,
                                                                                               _currencyAniamtionParent, *_d.random);
}

// Called around the making, moving and claiming of cards and at both ends of a drag. Without a
// hint service it does nothing.
void OrdersPanelView::CooldownHint() const {
    if (_d.hintService) _d.hintService->CooldownHint(true);
}

void OrdersPanelView::Setup() {
    if (_isSetUp) return;
    // Set before the checks, so a panel with missing parts logs its error once and later calls
    // return at once.
    _isSetUp = true;
    if (!_d.ordersService || !_d.orderFactory || !_container) {
        platform::Log::Error("[OrdersPanelView] set up without orders, a card factory or a container; the panel shows no orders");
        return;
    }
    // Ties the flying icons to the merge screen's scene, so they are cancelled when it starts
    // unloading.
    if (_currencyAnimator && _d.sceneService)
        collector.Add(_currencyAnimator->SetSceneBasedCancellation(*_d.sceneService, Core::Scenes::SceneName::MergeScreenScene,
                                                                    Core::Scenes::ESceneState::Unloading));
    if (_choreCard) {
        _choreCard->Setup();
        collector.Add(_choreCard->isChoreFulfilledRx().Subscribe([this](const bool& fulfilled) {
            // An x of 0 is the front of the row, where the non-order cards such as this one stand.
            if (fulfilled) SnapTo(platform::Vector2{0, 0});
        }));
    }
    if (_mergeFieldRewardView) {
        _mergeFieldRewardView->Setup();
        collector.Add(_mergeFieldRewardView->onPendingRewardAddedRx().Subscribe(
            [this](const Rewards::PendingRewardData&) { SnapTo(platform::Vector2{0, 0}); }));
    }
    if (_rewardsAndChoresHolder) _rewardsAndChoresHolder->Setup();
    if (_widgets) _widgets->Setup();
    if (_mainQuestOrderBadges) _mainQuestOrderBadges->Setup();
    if (_outOfOrdersView) _outOfOrdersView->Setup();
    // The count has to come first: BuildExistingOrders destroys every child from that index on,
    // which would otherwise include the chore card and its neighbours.
    CountNonOrderCards();
    BuildExistingOrders();

    const IOrdersService& orders = *_d.ordersService;
    // Subscribed after the present orders were handed out above, so those aren't given a second
    // card; this reports later additions.
    collector.Add(orders.ordersRx().ObserveAdd().Subscribe([this](const auto& added) {
        task::Forget(CreateOrderView(added.value, cts.Token()));
    }));
    collector.Add(orders.ordersRx().ObserveRemove().Subscribe([this](const auto& removed) {
        task::Forget(RemoveOrderView(removed.key, removed.value, cts.Token()));
    }));
    collector.Add(orders.onCollectRewardRx().Subscribe([this](const CollectOrderRewardHelperData& data) { OnCollectReward(data); }));
    collector.Add(orders.preparedMatchedOrderRx().Subscribe([this](const int32_t& orderId) {
        // A negative id means that no order is prepared. An order whose card doesn't exist yet is
        // skipped here, and CreateOrderView snaps to it once the card has appeared.
        if (orderId >= 0) SnapToOrderId(orderId, _snapDuration);
    }));
    // Read last, so that the reordering done during setup isn't taken in Update for children added
    // by someone else.
    _childrenVersion = _container->node().childrenVersion();
    // Snaps' tweens, a fling's glide and the layout move the cards after the
    // components' update; marked once they are placed, a card scrolled in is
    // drawn with its client in the frame it shows.
    _markCards = node().scene()->manager().frameLoop().Add(
        platform::stage::kLayout.phase, [this] {
            if (isActiveAndEnabled()) MarkCardsOnScreen();
        },
        platform::stage::kLayout.order + 1);

    if (_d.hintService) {
        _d.hintService->CreateHintsFor<OrdersPanelView>({static_cast<IOrdersPanelView*>(this)});
        _d.hintService->AddCondition(_CONDITION_KEY, [this] {
            // The condition holds while the board is at rest. A velocity of (0.03, 0.04) has
            // length 0.05 and counts as moving; a missing scroll rectangle counts as still.
            const bool moving = _scrollRect && std::hypot(_scrollRect->velocity().x, _scrollRect->velocity().y) >= 0.01f;
            return !moving && !_isDragging;
        });
    }
}

void OrdersPanelView::Update() {
    if (!_isSetUp || !_container) return;
    // Non-order children added later (an event's card) go to the front.
    if (_container->node().childrenVersion() != _childrenVersion) {
        // The version is stored after the recount, because the recount moves children itself and
        // may raise it. Storing it first could cause another recount in the next frame.
        CountNonOrderCards();
        _childrenVersion = _container->node().childrenVersion();
    }
    const bool dragging = _scrollRect && _scrollRect->isDragging();
    // Reacts to the change and not to the state, so the hint is cooled down once when a drag
    // starts and once when it ends.
    if (dragging != _isDragging) {
        _isDragging = dragging;
        CooldownHint();
    }
}

// A long board holds far more cards than the viewport shows; the hidden ones
// keep their avatars still. The viewport goes into the container's space once,
// so each card costs a few sums from its own local rectangle.
void OrdersPanelView::MarkCardsOnScreen() {
    RectTransform* viewport = _scrollRect ? _scrollRect->viewRect() : nullptr;
    if (!viewport) return;
    const Node& space = _container->node();
    platform::Vector3 corners[4];
    viewport->GetWorldCorners(corners);
    // Both bounds start at the first corner and are widened by the other three, which gives an
    // upright box even if the container is turned or mirrored against the viewport.
    platform::Vector2 low = space.InverseTransformPoint({corners[0].x, corners[0].y}), high = low;
    for (int i = 1; i < 4; ++i) {
        const platform::Vector2 p = space.InverseTransformPoint({corners[i].x, corners[i].y});
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const platform::Rect shown = platform::Rect::MinMax(low, high);
    // Nothing under a canvas moved, resized or reparented since the last look: every card stays as marked.
    const uint64_t version = platform::ui::InterfaceVersion();
    if (version == _cardsMarkedAt && shown.x == _cardsMarkedIn.x && shown.y == _cardsMarkedIn.y &&
        shown.width == _cardsMarkedIn.width && shown.height == _cardsMarkedIn.height)
        return;
    for (const auto& [id, entry] : _orderViews) {
        OrderView* card = entry.view.get();
        if (!Alive(card)) continue;
        const Node& node = card->node();
        bool onScreen = true;
        // A card away from the container (flying out on a claim) is always treated as seen.
        if (const auto* rect = node.parent() == &space ? node.GetComponent<RectTransform>() : nullptr) {
            const platform::Rect r = rect->rect();
            const platform::Vector3 at = node.localPosition(), scale = node.localScale();
            // Works out the card's box by hand from position, scale and local rectangle. With at.x
            // 300, r.x -100, width 200 and scale 0.5 it spans 250 to 350. The min and max below
            // keep the box valid when a negative scale swaps its sides.
            const float x0 = at.x + r.x * scale.x, x1 = at.x + (r.x + r.width) * scale.x;
            const float y0 = at.y + r.y * scale.y, y1 = at.y + (r.y + r.height) * scale.y;
            const platform::Rect placed = platform::Rect::MinMax({std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)});
            onScreen = shown.Overlaps(placed);
        }
        // Only a change is passed on, so cards that stay in or out of view cost nothing further.
        if (onScreen != card->onScreen()) card->SetOnScreen(onScreen);
    }
    // Read after marking: the skeletons switched on or off here are no reason to look again.
    _cardsMarkedAt = platform::ui::InterfaceVersion();
    _cardsMarkedIn = shown;
}

void OrdersPanelView::OnDestroy() {
    // The layout callback captures this panel, so it is withdrawn before anything else is torn
    // down.
    _markCards.Reset();
    ReactiveBehavior::OnDestroy();
    // The condition added in Setup captures this panel too and must not be asked after it is gone.
    if (_d.hintService) _d.hintService->RemoveCondition(_CONDITION_KEY);
}

// Moves every living child that isn't an order card to the front, keeping their relative order,
// and stores how many there are. Children card A, chore, card B, event become chore, event, card
// A, card B, with a count of 2. PlaceCard starts its walk at that count.
void OrdersPanelView::CountNonOrderCards() {
    Node& container = _container->node();
    int32_t front = 0;
    std::vector<Node*> children;
    // The children are copied first because SetSiblingIndex reorders the very list being walked.
    for (size_t i = 0; i < container.childCount(); ++i) children.push_back(container.GetChild(i));
    for (Node* child : children) {
        if (!Alive(child) || child->GetComponent<OrderView>()) continue;
        child->SetSiblingIndex(front++);
    }
    _nonOrderCards = front;
}

// Clears whatever the template left behind the non-order children, then starts a card for each
// order the service already holds.
void OrdersPanelView::BuildExistingOrders() {
    Node& container = _container->node();
    for (size_t i = static_cast<size_t>(_nonOrderCards); i < container.childCount(); ++i)
        platform::scene::Object::Destroy(container.GetChild(i));
    std::vector<std::shared_ptr<OrderData>> orders;
    for (const auto& [id, order] : _d.ordersService->ordersRx()) orders.push_back(order);
    // Completed orders come first, then open ones, then the rest; within a group the latest status
    // change leads. Completed at 5, open at 9 and completed at 8 give completed 8, completed 5,
    // open 9.
    const auto group = [](EOrderStatus status) {
        return status == EOrderStatus::Completed ? 0 : status == EOrderStatus::Open ? 1 : 2;
    };
    std::stable_sort(orders.begin(), orders.end(), [&group](const auto& a, const auto& b) {
        if (group(a->status()) != group(b->status())) return group(a->status()) < group(b->status());
        return a->statusUpdateTimestamp() > b->statusUpdateTimestamp();
    });
    for (const auto& order : orders) task::Forget(CreateOrderView(order, cts.Token()));
}

// The object is compared as well as the id, so a new order that took over an old id doesn't pass
// for the one a waiting coroutine was started with.
bool OrdersPanelView::HoldsOrder(int32_t orderId, const std::shared_ptr<OrderData>& order) const {
    std::shared_ptr<OrderData> held;
    return _d.ordersService->ordersRx().TryGet(orderId, held) && held == order;
}

// Makes, registers, places and reveals one card. The order may leave the board during either of
// the first two waits, so it is looked up again after each.
task::Task<void> OrdersPanelView::CreateOrderView(std::shared_ptr<OrderData> order, task::Lifetime life) {
    if (!order) co_return;
    const int32_t orderId = order->id();
    try {
        CooldownHint();
        // A new card would shift the row under one that is still animating out, so creation waits
        // until no removal is running.
        co_await task::WaitUntil([this] { return _removingOrderViewsCount == 0; }, life.token());
        // An order that left the board meanwhile gets no card: its removal found none to take.
        if (!HoldsOrder(orderId, order)) co_return;
        CooldownHint();
        OrderView* made = co_await _d.orderFactory->Create(order);
        if (!made) co_return;
        if (!HoldsOrder(orderId, order)) {
            // The order's removal ran while the card was being made and found nothing registered,
            // so the card has to be given back here.
            _d.orderFactory->Recycle(made);
            co_return;
        }
        platform::scene::Ref<OrderView> card = made;
        // From here on RemoveOrderView can find the card, and PlaceCard counts it when it places
        // others.
        _orderViews[orderId] = {card, order};
        // While someone holds the scroll lock the row must not be reordered, so the placing is
        // left to a task that waits for the lock to end.
        if (*_scrollLocks != 0) task::Forget(PlaceOnStatusChange(order->status(), card, false, cts.Token()));
        else PlaceCard(*made, order->status());
        // The first value is the current status, for which the card was just placed, so it is
        // skipped. The subscription lives in the card's own collector and ends with it.
        made->collector().Add(order->statusRx().AsObservable().Skip(1).Subscribe([this, card](const EOrderStatus& status) {
            if (card) task::Forget(PlaceOnStatusChange(status, card, true, cts.Token()));
        }));
        CooldownHint();
        _onOrderViewCreatedRx.OnNext({order, made});

        Node* cardNode = &made->node();
        // Earlier tweens on the node are stopped so that they don't compete with the appearance
        // for its scale.
        if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(cardNode, false);
        // While listed here the card doesn't count as settled, so it can't be claimed from the pot
        // or snapped to as the prepared order.
        _appearingViews.insert(made);
        try {
            // The tween is linked to the card, so it may be cancelled midway. That is swallowed
            // because the entry in _appearingViews must be erased in any case.
            co_await Core::TweenExtensions::AsTask(Core::TweenExtensions::DoScale01(cardNode, _appearAnimationSettings).SetLink(cardNode));
        } catch (const task::OperationCanceledException&) {
        } catch (const std::exception& e) {
            platform::Log::Error("[OrdersPanelView] the appearance of order {} failed: {}", orderId, e.what());
        }
        // The pointer serves as a key here and isn't followed, so this is fine even if the card
        // has been destroyed.
        _appearingViews.erase(made);
        CooldownHint();
        // Makes up for a snap that was missed because the order was prepared before its card was
        // ready. The Ref is tested first, since the raw pointer may no longer be valid.
        if (card && IsOrderViewSettled(made) && _d.ordersService->preparedMatchedOrderRx().Value() == orderId)
            SnapTo(static_cast<IOrderView&>(*made), _snapDuration);
    } catch (const task::OperationCanceledException&) {
        // Cancellation is passed on as such; any other failure is reported and ends with this one
        // card.
        throw;
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

// Moves a card to the place its new status calls for, once no removal is running and no scroll
// lock is held. A card that went during the wait is skipped.
task::Task<void> OrdersPanelView::PlaceOnStatusChange(EOrderStatus status, platform::scene::Ref<OrderView> card, bool snap,
                                                     task::Lifetime life) {
    CooldownHint();
    co_await task::WaitUntil([this] { return _removingOrderViewsCount == 0 && *_scrollLocks == 0; }, life.token());
    OrderView* view = card.get();
    if (!view) co_return;
    PlaceCard(*view, status);
    if (snap) SnapTo(static_cast<IOrderView&>(*view), _fastSnapDuration);
    CooldownHint();
}

// Finds the card's place among the registered cards and turns that into a child index. The status
// is a parameter, so the card is ranked by the change being handled, while the others are ranked
// by their current one.
void OrdersPanelView::PlaceCard(OrderView& card, EOrderStatus status) {
    if (!card.order()) return;
    std::vector<OrderListPlacement::Entry> others;
    for (const auto& [id, entry] : _orderViews) {
        OrderView* other = entry.view.get();
        if (!other || other == &card || !entry.order) continue;
        others.push_back(OrderListPlacement::EntryOf(*entry.order, entry.order->status()));
    }
    const int32_t index = OrderListPlacement::IndexFor(OrderListPlacement::EntryOf(*card.order(), status), others);
    // Cards still being made or removed sit among the children too; the index counts registered cards only.
    Node& container = _container->node();
    // Walks past as many registered cards as the index asks for. With one non-order child, then A,
    // an unregistered card, B, and an index of 2, the walk steps over all three and ends at
    // position 4.
    int32_t position = _nonOrderCards;
    for (int32_t passed = 0; position < static_cast<int32_t>(container.childCount()) && passed < index; ++position) {
        Node* child = container.GetChild(static_cast<size_t>(position));
        if (child == &card.node()) continue;
        auto* view = child->GetComponent<OrderView>();
        // A child counts when it is the very card registered for its order; a card without an
        // order looks up -1 and is passed over.
        if (view && FindCard(view->order() ? view->order()->id() : -1) == view) ++passed;
    }
    // Taking the card out of a spot further left shifts the rest down by one. In chore, this card,
    // A, B with an index of 1, the walk ends at 3 and the card belongs at 2, between A and B.
    if (card.node().GetSiblingIndex() < position) --position;
    card.node().SetSiblingIndex(position);
    // This move is the panel's own, so Update shouldn't answer it with a recount.
    _childrenVersion = container.childrenVersion();
}

// Gives null both for an id without an entry and for an entry whose card no longer exists.
OrderView* OrdersPanelView::FindCard(int32_t orderId) const {
    const auto it = _orderViews.find(orderId);
    return it == _orderViews.end() ? nullptr : it->second.view.get();
}

// For callers that know the card is there; a missing one throws, whereas TryGetOrderView with an
// id just returns false.
OrderView& OrdersPanelView::operator[](int32_t orderId) const {
    OrderView* view = FindCard(orderId);
    if (!view) throw std::out_of_range("OrdersPanelView: no card for order " + std::to_string(orderId));
    return *view;
}

bool OrdersPanelView::TryGetOrderView(int32_t orderId, IOrderView*& view) const {
    view = FindCard(orderId);
    return view != nullptr;
}

// Unlike the lookup by id, this one treats a missing card as an error and reports it with the
// order's data. The out parameter is null whenever false is returned.
bool OrdersPanelView::TryGetOrderView(const OrderData* order, IOrderView*& view) const {
    view = nullptr;
    if (!order) {
        Core::DebugExtension::ReportErrorAsException("Provided order is null.");
        return false;
    }
    if (TryGetOrderView(order->id(), view)) return true;
    Core::DebugExtension::ReportErrorAsException(fmt::format("No corresponding OrderView found for Order with id: {0}. ", order->id()) +
                                                 "Order data: " + order->ToString());
    return false;
}

// Settled means alive, past its appearance and registered for an order. A null view, or one of
// another type, fails the cast and isn't settled.
bool OrdersPanelView::IsOrderViewSettled(const IOrderView* view) const {
    const auto* card = dynamic_cast<const OrderView*>(view);
    if (!card || !Alive(card) || _appearingViews.count(card)) return false;
    return std::any_of(_orderViews.begin(), _orderViews.end(), [card](const auto& entry) { return entry.second.view.get() == card; });
}

// A negative duration stands for the panel's default, while 0 is a real value and is kept.
float OrdersPanelView::DurationOr(float overrideSnapDuration) const {
    return overrideSnapDuration >= 0 ? overrideSnapDuration : _snapDuration;
}

// A short swell in scale that draws the eye to the target, either on its own or at the end of a
// scroll.
platform::tween::Tween OrdersPanelView::Ping(RectTransform& target) const {
    const platform::Vector3 punch{_punchStrength, _punchStrength, _punchStrength};
    return platform::tween::DOPunchScale(&target.node(), punch, _pingDuration, 1, 1).SetEase(_punchEase);
}

// Scrolls the row until the target is in view and then pings it. The result is inactive when
// nothing scrolls, because the board is locked or the target is already fully visible; callers
// such as ClaimFromPot rely on that.
platform::tween::Sequence OrdersPanelView::SnapToRect(RectTransform& target, float overrideSnapDuration) {
    if (*_scrollLocks >= 1 || !_scrollRect || !_scrollRect->content()) return {};
    // Cards may have been added or moved since the last layout, and the edges measured below would
    // then be out of date.
    if (auto* ui = platform::ui::UiSystem::Of(node())) ui->UpdateLayout();
    RectTransform* content = _scrollRect->content();
    RectTransform* viewport = _scrollRect->viewRect();
    const Node& space = viewport->node();
    const Edges v = EdgesIn(*viewport, space), c = EdgesIn(*content, space), t = EdgesIn(target, space);
    const float wv = v.right - v.left;
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(&target.node(), true);
    if (t.left >= v.left && t.right <= v.right) {
        Ping(target);
        return {};
    }
    // h keeps the scroll from running past the row's end. With a viewport from 0 to 800 and
    // content from 0 to 2000, a target at 1000 gives h = 200, which is set to 0, and the content
    // goes to -1000 with the target at the left edge. A target at 1500 gives h = -300, so the
    // content stops at -1200 with its end at the viewport's right side.
    float h = c.right - t.left - wv;
    if (!(c.left - t.left <= h && h < 0)) h = 0;
    if (std::hypot(t.left + h, t.y) < 0.1f) {
        Ping(target);
        return {};
    }
    // A fling still gliding would pull against the tween.
    _scrollRect->StopMovement();
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.Append(platform::tween::DOAnchorPos(content, {c.left - t.left - h, content->anchoredPosition().y}, DurationOr(overrideSnapDuration))
                        .SetEase(_snapEase));
    sequence.Append(Ping(target));
    // The link ends the scroll together with the panel.
    sequence.SetLink(&node());
    return sequence;
}

platform::tween::Tween OrdersPanelView::SnapTo(RectTransform& target, float overrideSnapDuration) {
    return SnapToRect(target, overrideSnapDuration);
}

platform::tween::Tween OrdersPanelView::SnapTo(IOrderView& view, float overrideSnapDuration) {
    RectTransform* rect = view.rectTransform();
    return rect ? SnapToRect(*rect, overrideSnapDuration) : platform::tween::Tween();
}

// Here the number is a position among the cards found under the panel and not an order id; one out
// of range gives an inactive tween.
platform::tween::Tween OrdersPanelView::SnapTo(int item, float overrideSnapDuration) {
    std::vector<OrderView*> cards = node().GetComponentsInChildren<OrderView>();
    if (item < 0 || item >= static_cast<int>(cards.size())) return {};
    return SnapTo(static_cast<IOrderView&>(*cards[static_cast<size_t>(item)]), overrideSnapDuration);
}

// Scrolls to a fixed x without a ping. The y passed in is ignored, as the row keeps its own
// height.
void OrdersPanelView::SnapTo(platform::Vector2 anchorPos, float overrideSnapDuration) {
    if (*_scrollLocks >= 1 || !_scrollRect || !_scrollRect->content()) return;
    if (auto* ui = platform::ui::UiSystem::Of(node())) ui->UpdateLayout();
    RectTransform* content = _scrollRect->content();
    _scrollRect->StopMovement();
    platform::tween::DOAnchorPos(content, {anchorPos.x, content->anchoredPosition().y}, DurationOr(overrideSnapDuration))
        .SetEase(_snapEase)
        .SetLink(&node());
}

platform::tween::Tween OrdersPanelView::SnapToOrderId(int32_t orderId, float overrideSnapDuration) {
    OrderView* card = FindCard(orderId);
    return card ? SnapTo(static_cast<IOrderView&>(*card), overrideSnapDuration) : platform::tween::Tween();
}

platform::tween::Tween OrdersPanelView::SnapToChoresCard(float overrideSnapDuration) {
    RectTransform* rect = choreCard();
    return rect ? SnapToRect(*rect, overrideSnapDuration) : platform::tween::Tween();
}

RectTransform* OrdersPanelView::choreCard() {
    return _choreCard ? _choreCard->node().GetComponent<RectTransform>() : nullptr;
}

// Locks are counted, so they can overlap: with two holders, snapping resumes after both have
// disposed theirs. The weak pointer lets a holder dispose its lock after the panel is gone.
rx::Disposable OrdersPanelView::LockScroll() {
    ++*_scrollLocks;
    std::weak_ptr<int32_t> locks = _scrollLocks;
    return rx::Disposable::Create([locks] {
        if (auto held = locks.lock()) --*held;
    });
}

// The order must still be on the board and its card settled, so a claim can't hit a card that is
// appearing or whose order has already left.
bool OrdersPanelView::IsClaimable(int32_t orderId) const {
    if (!_d.ordersService || !_d.ordersService->ordersRx().Contains(orderId)) return false;
    OrderView* card = FindCard(orderId);
    return card && IsOrderViewSettled(card);
}

// Brings the card into view before claiming it. When no scroll results, the claim happens at once.
void OrdersPanelView::ClaimFromPot(int32_t orderId) {
    if (!IsClaimable(orderId)) return;
    OrderView* card = FindCard(orderId);
    platform::tween::Sequence scroll = SnapToRect(*card->rectTransform(), _snapDuration);
    if (!scroll.IsActive()) {
        card->TryClaim();
        return;
    }
    platform::scene::Ref<OrderView> held = card;
    // Fires as the scroll ends and the ping begins. The order may have been claimed or removed in
    // the meantime, so everything is checked again.
    scroll.InsertCallback(_snapDuration, [this, held, orderId] {
        if (held && IsClaimable(orderId)) held->TryClaim();
    });
    scroll.SetLink(&card->node());
}

// Takes a card off the board in steps: reward flights, removal effects, the card's own animation,
// shrinking, recycling. The Ref is tested after the waits because the card can be destroyed during
// each of them.
task::Task<void> OrdersPanelView::RemoveOrderView(int32_t orderId, std::shared_ptr<OrderData> order, task::Lifetime) {
    SpanGuard guard;
    // Raised before the first wait, so creations and placements hold back from the start; the
    // guard lowers it again on every way out.
    ++_removingOrderViewsCount;
    guard.counter = &_removingOrderViewsCount;
    guard.span = BeginSpan(_d.rewardsPresentationTracker.get(), fmt::format("order_{0}_removal", orderId));

    platform::scene::Ref<OrderView> card = FindCard(orderId);
    // The order left before its card was made: nothing to animate, the creation drops its card.
    if (!card) co_return;
    card->FadeOutCompletedAura();
    task::Task<void> flights = task::CompletedTask();
    if (auto it = _pendingCollectFlights.find(orderId); it != _pendingCollectFlights.end()) {
        // Flights exist if the order left through a claim; OnCollectReward stored them before
        // removing it. Otherwise the completed task makes the wait below pass at once.
        flights = it->second;
        _pendingCollectFlights.erase(it);
    }
    // Started before the flights are awaited, so that effects and flights can overlap.
    task::Task<void> presenters =
        _d.removalPresenters && order ? _d.removalPresenters->PlayAll(*order, card.get()) : task::CompletedTask();
    try {
        co_await flights;
    } catch (const std::exception& e) {
        // A failed flight or effect is logged and the removal goes on, or the card of an order
        // that has left would stay on the board.
        platform::Log::Error("[OrdersPanelView] the flights of order {} failed: {}", orderId, e.what());
    }
    try {
        co_await presenters;
    } catch (const std::exception& e) {
        platform::Log::Error("[OrdersPanelView] a removal effect of order {} failed: {}", orderId, e.what());
    }
    if (!card) co_return;
    try {
        co_await Core::TweenExtensions::AsTask(card->PlayRemovalAnimation());
    } catch (const task::OperationCanceledException&) {
    }
    if (!card) co_return;
    if (RectTransform* wrapper = card->contentWrapper()) {
        try {
            co_await Core::TweenExtensions::AsTask(
                Core::TweenExtensions::DoScale10(&wrapper->node(), _removeAnimationSettings).SetLink(&card->node()));
        } catch (const task::OperationCanceledException&) {
        }
    }
    if (!card) co_return;
    _d.orderFactory->Recycle(card.get());
    // The early returns above leave the entry behind, but its Ref is empty by then and FindCard
    // gives null for it.
    _orderViews.erase(orderId);
    CooldownHint();
    const auto& orders = _d.ordersService->ordersRx();
    const bool anyCompleted = std::any_of(orders.begin(), orders.end(),
                                          [](const auto& entry) { return entry.second->status() == EOrderStatus::Completed; });
    // With no completed order left to collect, the row returns to its front; otherwise it stays
    // where the player has it.
    if (!anyCompleted) SnapTo(platform::Vector2{0, 0});
}

// ---- reward flights

std::string OrdersPanelView::CurrencyIdOf(std::type_index rewardKind) {
    // Compares the exact class, so a class derived from one of these isn't matched. An empty
    // result leaves the reward without a flight target.
    if (rewardKind == std::type_index(typeid(CoinsOrderReward))) return "CoinCurrency";
    if (rewardKind == std::type_index(typeid(EnergyOrderReward))) return "EnergyCurrency";
    if (rewardKind == std::type_index(typeid(MiniMergeEnergyOrderReward))) return "MiniMergeCurrency";
    if (rewardKind == std::type_index(typeid(StarlightCupPointsOrderReward))) return "StarlightCupCurrency";
    if (rewardKind == std::type_index(typeid(VitrageCurrencyOrderReward))) return "VitrageCurrency";
    if (rewardKind == std::type_index(typeid(CrystalMinePointsOrderReward))) return "CrystalMineCurrency";
    return {};
}

// These four fly to badges that may be absent, which PlayRewardFlights accepts without a report.
// The list has to match the keys of kBadges below.
bool OrdersPanelView::IsEventBadgeCurrency(const std::string& currencyId) {
    return currencyId == "MiniMergeCurrency" || currencyId == "StarlightCupCurrency" || currencyId == "VitrageCurrency" ||
           currencyId == "CrystalMineCurrency";
}

// Event currencies go to their widget's badge and the others to the top panel. An event currency
// whose badge is missing or hidden gets null and isn't sent to the top panel instead.
UI::ICurrencyView* OrdersPanelView::GetCurrencyAnimationTarget(const std::string& currencyId) const {
    static const std::map<std::string, std::string> kBadges = {{"MiniMergeCurrency", "MiniMergeOrderWidget"},
                                                               {"StarlightCupCurrency", "StarlightCupWidget"},
                                                               {"VitrageCurrency", "VitrageWidget"},
                                                               {"CrystalMineCurrency", "CrystalMineWidget"}};
    if (const auto it = kBadges.find(currencyId); it != kBadges.end()) {
        UI::BadgeView* badge = _widgets ? _widgets->GetBadge(it->second) : nullptr;
        if (!badge || !badge->node().activeInHierarchy()) return nullptr;
        return dynamic_cast<UI::ICurrencyView*>(badge);
    }
    return _d.topPanelView ? _d.topPanelView->GetCurrencyAnchorByItemCategory(currencyId) : nullptr;
}

bool OrdersPanelView::TryGetRewardAnimationSprite(std::type_index rewardType, const platform::render::Sprite*& sprite) const {
    sprite = nullptr;
    if (!_d.orderPanelConfig || !_d.sprites) return false;
    const std::string icon = _d.orderPanelConfig->RewardIconFor(rewardType);
    // A kind without an icon name and a name without a sprite end alike: null and false.
    sprite = icon.empty() ? nullptr : _d.sprites->FindSprite(icon);
    return sprite != nullptr;
}

// Starts everything a claim shows, then removes the order from the service. The card is still on
// the board at this point, so the flights can take their start positions from it.
void OrdersPanelView::OnCollectReward(const CollectOrderRewardHelperData& data) {
    if (!data.orderData) return;
    CooldownHint();
    const int32_t orderId = data.orderData->id();
    platform::scene::Ref<OrderView> card = FindCard(orderId);
    std::optional<FromPosition> from;
    // Without a card there is no start position; from stays empty and the amounts are applied
    // without a flight.
    if (card)
        from = [card](std::type_index kind) {
            platform::Vector3 position{};
            if (OrderView* view = card.get()) {
                // A reward starts at its own picture if the card shows one, otherwise at the
                // card's general spawn position.
                if (view->TryGetRewardPosition(kind, position)) return position;
                return view->currencySpawnPosition();
            }
            return position;
        };
    // Has to be stored before RemoveOrder below, because the removal it triggers looks for these
    // flights.
    _pendingCollectFlights[orderId] =
        task::WhenAll(PlayRewardFlights(data.orderData, data.rewards, from), PlayMiniMergeItemFlights(data, card));

    std::set<int32_t> groups;
    std::vector<std::shared_ptr<IOrderReward>> all;
    for (const auto& [kind, reward] : data.orderData->reward().rewardsRx()) {
        groups.insert(reward->group());
        all.push_back(reward);
    }
    // Each distinct reward group is one rank and so is each extra reward. Rewards in groups 1, 2
    // and 2 plus one extra make 3 ranks, so the plate hides after the delay of rank 2, the last
    // one.
    const int32_t ranks = static_cast<int32_t>(groups.size() + data.orderData->extraRewards().size());
    if (ranks > 0 && card && _d.orderPanelConfig)
        task::Forget(HideClaimedPlate(card, _d.orderPanelConfig->RewardGroupDelayFor(ranks - 1), cts.Token()));
    _d.ordersService->RemoveOrder(orderId);
}

// Sends each reward that has a target, an icon and a start position on its own flight and applies
// the others directly. The task ends when all flights have landed.
task::Task<void> OrdersPanelView::PlayRewardFlights(std::shared_ptr<OrderData> order,
                                                    std::vector<std::shared_ptr<CollectableOrderReward>> rewards,
                                                    std::optional<FromPosition> fromPosition) {
    // Every amount not handed to a flight below is applied at once, whatever stops this call.
    ApplyRest unflown;
    unflown.rewards = rewards;
    SpanGuard guard;
    guard.span = BeginSpan(_d.rewardsPresentationTracker.get(), fmt::format("order_{0}_flights", order ? order->id() : -1));

    std::vector<std::shared_ptr<IOrderReward>> collection;
    if (order)
        for (const auto& [kind, reward] : order->reward().rewardsRx()) collection.push_back(reward);
    const int32_t extras = order ? static_cast<int32_t>(order->extraRewards().size()) : 0;

    std::vector<task::Task<void>> tasks;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const std::shared_ptr<CollectableOrderReward>& reward = rewards[i];
        if (!reward) continue;
        const std::type_index kind(typeid(*reward));
        const std::string currency = CurrencyIdOf(kind);
        UI::ICurrencyView* target = currency.empty() ? nullptr : GetCurrencyAnimationTarget(currency);
        // Vitrage currency lands on the field as items, so while its widget stands it flies to the pending rewards.
        if (target && kind == std::type_index(typeid(VitrageCurrencyOrderReward)) && _mergeFieldRewardView)
            target = _mergeFieldRewardView;
        const platform::render::Sprite* icon = nullptr;
        TryGetRewardAnimationSprite(kind, icon);
        if (target && icon && fromPosition && _currencyAnimator) {
            // The rank is taken within the order's whole reward set, so rewards of one group leave
            // together and later groups follow after their configured delay.
            const int32_t rank = OrderRewardGroups::RankOf(collection, extras, reward->group());
            const float delay = _d.orderPanelConfig ? _d.orderPanelConfig->RewardGroupDelayFor(rank) : 0.0f;
            tasks.push_back(DelayedFlight(reward, (*fromPosition)(kind), target, icon, delay, cts.Token()));
            // DelayedFlight now answers for this reward's amount, so it leaves the list that is
            // applied here.
            std::erase(unflown.rewards, reward);
            continue;
        }
        // A hidden event badge is normal and passes silently. Reported are ordinary rewards
        // without a flight, and any reward that has a target but lacks an icon, a start position
        // or the animator.
        if (target || !IsEventBadgeCurrency(currency)) {
            const std::string className = OrderRewardClassName(kind);
            Core::DebugExtension::ReportErrorAsException(fmt::format(kNoTarget, className.empty() ? kind.name() : className));
        }
    }
    // Applied before the wait, so amounts without a flight show now and not after the last coin
    // has landed.
    unflown.Apply();
    co_await task::WhenAll(std::move(tasks));
}

task::Task<void> OrdersPanelView::DelayedFlight(std::shared_ptr<CollectableOrderReward> reward, platform::Vector3 origin,
                                                UI::ICurrencyView* target, const platform::render::Sprite* icon, float delay,
                                                task::Lifetime life) {
    // Created before the delay, so the amount is still applied if the wait is cancelled before any
    // icon has left.
    ApplyRest rest(reward);
    // Seconds become whole milliseconds: 0.5 gives 500.
    if (delay > 0) co_await task::Delay(static_cast<int>(delay * 1000), life.token());
    const int32_t amount = reward->amount();
    if (_d.soundService) _d.soundService->Play(kFlyingClip);
    // Shared because the callback below may be copied; all copies then see the same flag and the
    // collect sound plays once per flight, on the first arrival.
    auto firstArrival = std::make_shared<bool>(true);
    // The coins may still land while the app shuts down, after the sound service is gone.
    std::weak_ptr<Core::Audio::ISoundService> sound = _d.soundService;
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = origin;
    data.target = target;
    data.amount = amount;
    data.onSetup = [icon](platform::ui::Image* image) { DressIcon(*image, icon); };
    data.spreadFactor = 2.0f;
    data.scale = 0.66f;
    data.speedMultiplier = 1.0f;
    data.endScale = 0.75f;
    data.collapseToSingleIcon = false;
    data.onAdded = [reward, firstArrival, sound](int portion) {
        // The shown amount grows by the portion each icon brings.
        reward->ApplyAnimationProgress(portion);
        if (!*firstArrival) return;
        *firstArrival = false;
        const std::string& clip = reward->collectSoundPath();
        // A path made up of blanks alone counts as no sound.
        if (auto held = sound.lock(); held && clip.find_first_not_of(" \t\r\n") != std::string::npos)
            held->Play(clip, false, task::CancellationToken::None());
    };
    try {
        co_await _currencyAnimator->PlayFlyingCurrency(std::move(data));
    } catch (const task::OperationCanceledException&) {
    }
}

// Registers the card's extra slots as the starting points of their promised items and waits until
// those promises complete. The data is taken by value because the coroutine outlives the caller's
// reference.
task::Task<void> OrdersPanelView::PlayMiniMergeItemFlights(CollectOrderRewardHelperData data, platform::scene::Ref<OrderView> card) {
    if (!card) co_return;
    std::vector<task::Task<void>> waits;
    for (size_t i = 0; i < data.extraPromises.size(); ++i) {
        const std::shared_ptr<Rewards::IRewardPromise>& promise = data.extraPromises[i];
        RectTransform* anchor = nullptr;
        // Promise i belongs to extra slot i. A promise of another type, or one without a slot on
        // the card, is left out of the wait.
        if (!promise || promise->data().type() != "MiniMergeGeneral" || !card->TryGetExtraRewardSlotAnchor(static_cast<int>(i), anchor))
            continue;
        const platform::Vector3 at = anchor->node().position();
        if (_d.rewardsPresenterService) _d.rewardsPresenterService->RegisterAnimationSource(*promise, {at.x, at.y});
        // Listed until it completes, so that SettleMiniMergeItemFlights can finish it early.
        _inFlightItemPromises.push_back(promise);
        // The promise may complete after the panel is gone.
        waits.push_back([](platform::scene::Ref<OrdersPanelView> self, std::shared_ptr<Rewards::IRewardPromise> held) -> task::Task<void> {
            // The panel and the promise come in as parameters, which the coroutine keeps. Captures
            // would vanish with the temporary lambda while this wait is still running.
            co_await held->WaitUntilComplete();
            if (self) std::erase(self->_inFlightItemPromises, held);
        }(this, promise));
    }
    co_await task::WhenAll(std::move(waits));
}

void OrdersPanelView::SettleMiniMergeItemFlights() {
    // Works on a copy, because completing a promise lets its waiter erase it from the member list
    // during the loop.
    const auto promises = _inFlightItemPromises;
    for (const auto& promise : promises) promise->Grant(false).ApplyGrant().Complete();
}

// Hides the card's plate once the delay of the last reward rank is over, if the card still exists
// by then.
task::Task<void> OrdersPanelView::HideClaimedPlate(platform::scene::Ref<OrderView> card, float delay, task::Lifetime life) {
    if (delay > 0) co_await task::Delay(static_cast<int>(delay * 1000), life.token());
    if (card) card->PlayClaimHide(kClaimHideSeconds);
}

void OrdersPanelView::PlayItemFlyToPending(const platform::render::Sprite* itemSprite, platform::Vector3 fromPosition) {
    if (!_currencyAnimator || !_mergeFieldRewardView) return;
    UI::CollectCurrencyAnimationData<platform::ui::Image> data;
    data.fromPosition = fromPosition;
    data.target = _mergeFieldRewardView;
    data.amount = 1;
    data.onSetup = [itemSprite](platform::ui::Image* image) { DressIcon(*image, itemSprite); };
    data.spreadFactor = 2.0f;
    data.scale = 0.66f;
    data.endScale = 0.75f;
    MergeScreen::MergeFieldRewardView* box = _mergeFieldRewardView;
    // A lone item carries no amount to apply, so its arrival just plays the box's animation.
    data.onAdded = [box](int) { box->PlayOnCollectAnimation(); };
    task::Forget(_currencyAnimator->PlayFlyingCurrency(std::move(data)));
}

// Takes over flyingVisual: on each way out it is destroyed and, if the card still stands, the
// extra slot is revealed in its place.
task::Task<void> OrdersPanelView::PlayRewardArrivalToExtraSlot(int32_t orderId, int slotIndex, Node* flyingVisual) {
    platform::scene::Ref<Node> visual = flyingVisual;
    platform::scene::Ref<OrderView> card = FindCard(orderId);
    if (!card) {
        if (visual) platform::scene::Object::Destroy(visual.get());
        co_return;
    }
    SpanGuard guard;
    guard.span = BeginSpan(_d.rewardsPresentationTracker.get(), fmt::format("order_{0}_extra_arrival", orderId));
    // Runs on every exit, including cancellation. It refers to the locals above, which are
    // destroyed after it and so are still valid here.
    struct Finish {
        platform::scene::Ref<Node>& visual;
        platform::scene::Ref<OrderView>& card;
        int slot;
        ~Finish() {
            if (visual) platform::scene::Object::Destroy(visual.get());
            if (card) card->RevealExtraRewardSlot(slot);
        }
    } finish{visual, card, slotIndex};
    RectTransform* slot = nullptr;
    if (!visual || !card->TryGetExtraRewardSlotAnchor(slotIndex, slot)) co_return;
    platform::scene::Ref<RectTransform> slotRef = slot;
    visual->SetParent(_currencyAniamtionParent, true);
    const platform::Vector3 fullScale = visual->localScale();
    // Measured under the new parent and before the scale is set to zero. The lower bound keeps the
    // division below from meeting zero.
    const float fullWorldX = std::max(0.0001f, visual->lossyScale().x);
    // Keeps the visual hidden until the card has been scrolled into view.
    visual->setLocalScale(platform::Vector3::Zero());
    platform::tween::Tween scroll = SnapTo(static_cast<IOrderView&>(*card), kDefaultSnapDuration);
    if (scroll.IsActive()) {
        try {
            co_await Core::TweenExtensions::AsTask(scroll, cts.Token());
        } catch (const task::OperationCanceledException&) {
        }
    }
    // Both the visual and the slot may have gone during the scroll.
    if (!visual || !slotRef) co_return;
    if (_d.soundService) _d.soundService->Play(kFlyingClip);
    Node* parent = slotRef->node().parent();
    // Makes the visual land at the slot's world size. With a world scale of 0.8 for the visual and
    // 0.4 for the slot's parent the ratio is 0.5, so half the full local scale is 0.4 in the
    // world.
    const float ratio = (parent ? parent->lossyScale().x : 1.0f) / fullWorldX;
    platform::tween::Sequence sequence = platform::tween::Sequence::Create();
    sequence.Append(platform::tween::DOScale(visual.get(), fullScale, _EXTRA_ARRIVAL_POP_DURATION).SetEase(platform::tween::Ease::OutBack));
    // The slot's position is read once, after the scroll, when the card has come to rest.
    sequence.Append(platform::tween::DOMove(visual.get(), slotRef->node().position(), _EXTRA_ARRIVAL_FLIGHT_DURATION)
                        .SetEase(platform::tween::Ease::InOutQuad));
    // Joined to the move, so the visual shrinks or grows while it flies; the pop before it plays
    // alone.
    sequence.Join(platform::tween::DOScale(visual.get(), fullScale * ratio, _EXTRA_ARRIVAL_FLIGHT_DURATION)
                      .SetEase(platform::tween::Ease::InOutQuad));
    sequence.SetLink(visual.get());
    try {
        co_await Core::TweenExtensions::AsTask(sequence, cts.Token());
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace Orchardy::Scripts::Orders
