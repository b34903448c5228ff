#pragma once
#include "core/extensions/ScaleAnimationSettings.h"
#include "core/behaviour/ReactiveBehavior.h"
#include "orders/EOrderStatus.h"
#include "orders/panel/IOrdersPanelView.h"

#include "platform/core/FrameLoop.h"
#include "platform/math/Rect.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Ref.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "platform/tween/Sequence.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {
class Random;
}
namespace platform::render {
class ISpriteSource;
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
class Node;
}
namespace platform::ui {
class Image;
class RectTransform;
class ScrollRect;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPresentationService;
class IRewardPromise;
}
namespace Orchardy::Scripts::UI {
class BadgeHolderView;
class ICollectablesAnimationConfig;
class ICurrencyView;
class TopPanelView;
template <typename T>
class CollectCurrencyAnimator;
}

namespace Orchardy::Scripts::Orders {

class ChoresCardView;
class CollectableOrderReward;
class HintService;
class IOrderRewardsPresentationTracker;
class IOrdersService;
class IOrderViewFactory;
class OrderRemovalPresenterRegistry;
class OrderView;
class OutOfOrdersView;
class RewardsAndChoresHolder;
struct CollectOrderRewardHelperData;
struct OrderPanelConfig;

// The strip of order cards on the merge screen. It keeps one card per order
// of the board in the card order (OrderListPlacement), scrolls the strip to
// cards and pings them, hands pot claims to the right card, flies a claimed
// order's rewards to their counters and plays the removal of claimed cards.
// A few cards that are no orders (the chores card, the pending-rewards box)
// always stay in front.
//
// Card creation, placement, removal and flights are separate tasks on the
// frame loop; the removal count and the scroll locks keep them apart, and
// their waits are tested once per frame.
//
// Template settings (paths below this node): "container", "scrollRect",
// "currencyAnimationParent", "rewardsAndChoresHolder", "choreCard",
// "outOfOrdersView", "mergeFieldRewardView", "widgets",
// "mainQuestOrderBadges"; seconds "snapDuration", "fastSnapDuration",
// "pingDuration", "appearDuration", "removeDuration"; "punchStrength".
class OrdersPanelView final : public Core::ReactiveBehavior, public IOrdersPanelView {
public:
    static constexpr const char* _CONDITION_KEY = "WhenOrdersPanelNotStrolling";
    static constexpr float _EXTRA_ARRIVAL_POP_DURATION = 0.18f;
    static constexpr float _EXTRA_ARRIVAL_FLIGHT_DURATION = 0.5f;
    static constexpr float _EXTRA_ARRIVAL_VFX_LIFETIME = 3.0f;
    static constexpr float kClaimHideSeconds = 0.25f;
    static constexpr const char* kFlyingClip = "RewardFlyingClip_2";
    static constexpr const char* kNoTarget = "No currency animation target found for {0}";

    struct Dependencies {
        std::shared_ptr<IOrdersService> ordersService;
        std::shared_ptr<IOrderViewFactory> orderFactory;
        // Absent: no idle hints point into the panel and none cools down.
        std::shared_ptr<HintService> hintService;
        // How reward icons appear and fly (the field's animation settings).
        const UI::ICollectablesAnimationConfig* collectablesConfig = nullptr;
        std::shared_ptr<const Core::Scenes::ISceneService> sceneService;
        std::shared_ptr<const OrderPanelConfig> orderPanelConfig;
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        std::shared_ptr<OrderRemovalPresenterRegistry> removalPresenters;
        std::shared_ptr<IOrderRewardsPresentationTracker> rewardsPresentationTracker;
        // Absent: mini-merge item flights start from where the presentation chooses.
        std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenterService;
        // Where coins and energy fly; absent: they are applied at once (reported).
        UI::TopPanelView* topPanelView = nullptr;
        const platform::render::ISpriteSource* sprites = nullptr;
        std::shared_ptr<platform::Random> random;
    };

    explicit OrdersPanelView(platform::scene::ComponentSettings& settings);
    ~OrdersPanelView() override;

    void Construct(Dependencies dependencies);
    // Builds the strip and subscribes; once.
    void Setup();

    // IOrdersPanelView
    bool TryGetOrderView(int32_t orderId, IOrderView*& view) const override;
    bool TryGetOrderView(const OrderData* order, IOrderView*& view) const override;
    bool IsOrderViewSettled(const IOrderView* view) const override;
    platform::tween::Tween SnapTo(IOrderView& view, float overrideSnapDuration = kDefaultSnapDuration) override;
    platform::tween::Tween SnapTo(platform::ui::RectTransform& target, float overrideSnapDuration = kDefaultSnapDuration) override;
    platform::tween::Tween SnapTo(int item, float overrideSnapDuration = kDefaultSnapDuration) override;
    void SnapTo(platform::Vector2 anchorPos, float overrideSnapDuration = kDefaultSnapDuration) override;
    platform::tween::Tween SnapToOrderId(int32_t orderId, float overrideSnapDuration = kDefaultSnapDuration) override;
    platform::tween::Tween SnapToChoresCard(float overrideSnapDuration = kDefaultSnapDuration) override;
    platform::ui::RectTransform* choreCard() override;
    MergeScreen::MergeFieldRewardView* mergeFieldRewardView() override { return _mergeFieldRewardView; }
    rx::Disposable LockScroll() override;
    void ClaimFromPot(int32_t orderId) override;
    rx::Observable<OrderViewCreated> onOrderViewCreatedRx() const override { return _onOrderViewCreatedRx.AsObservable(); }

    // The card of an order; a missing id is the caller's error.
    OrderView& operator[](int32_t orderId) const;
    ChoresCardView* choresCardView() const { return _choreCard; }
    OutOfOrdersView* outOfOrdersView() const { return _outOfOrdersView; }
    int32_t _ordersStartIndex() const { return _nonOrderCards; }
    size_t orderViewCount() const { return _orderViews.size(); }
    int32_t removingOrderViewsCount() const { return _removingOrderViewsCount; }
    platform::ui::ScrollRect* scrollRect() const { return _scrollRect; }
    platform::ui::RectTransform* container() const { return _container; }
    float snapDuration() const { return _snapDuration; }
    float fastSnapDuration() const { return _fastSnapDuration; }
    // The cards' look, for widgets that draw an order of their own.
    const OrderPanelConfig* orderPanelConfig() const { return _d.orderPanelConfig.get(); }

    // Reward flights.
    using FromPosition = std::function<platform::Vector3(std::type_index rewardKind)>;
    task::Task<void> PlayRewardFlights(std::shared_ptr<OrderData> order,
                                       std::vector<std::shared_ptr<CollectableOrderReward>> rewards,
                                       std::optional<FromPosition> fromPosition);
    UI::ICurrencyView* GetCurrencyAnimationTarget(const std::string& currencyId) const;
    bool TryGetRewardAnimationSprite(std::type_index rewardType, const platform::render::Sprite*& sprite) const;
    void PlayItemFlyToPending(const platform::render::Sprite* itemSprite, platform::Vector3 fromPosition);
    // The panel owns the visual and destroys it.
    task::Task<void> PlayRewardArrivalToExtraSlot(int32_t orderId, int slotIndex, platform::scene::Node* flyingVisual);
    void SettleMiniMergeItemFlights();

    // The currency of a reward kind ("CoinCurrency"), empty for a kind without one.
    static std::string CurrencyIdOf(std::type_index rewardKind);
    static bool IsEventBadgeCurrency(const std::string& currencyId);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct CardEntry {
        platform::scene::Ref<OrderView> view;
        std::shared_ptr<OrderData> order;
    };

    void CooldownHint() const;
    void CountNonOrderCards();
    void MarkCardsOnScreen();
    void BuildExistingOrders();
    bool HoldsOrder(int32_t orderId, const std::shared_ptr<OrderData>& order) const;
    OrderView* FindCard(int32_t orderId) const;
    bool IsClaimable(int32_t orderId) const;
    void PlaceCard(OrderView& card, EOrderStatus status);
    platform::tween::Sequence SnapToRect(platform::ui::RectTransform& target, float overrideSnapDuration);
    platform::tween::Tween Ping(platform::ui::RectTransform& target) const;
    float DurationOr(float overrideSnapDuration) const;
    void OnCollectReward(const CollectOrderRewardHelperData& data);

    task::Task<void> CreateOrderView(std::shared_ptr<OrderData> order, task::Lifetime life);
    task::Task<void> PlaceOnStatusChange(EOrderStatus status, platform::scene::Ref<OrderView> card, bool snap, task::Lifetime life);
    task::Task<void> RemoveOrderView(int32_t orderId, std::shared_ptr<OrderData> order, task::Lifetime life);
    task::Task<void> DelayedFlight(std::shared_ptr<CollectableOrderReward> reward, platform::Vector3 origin,
                                   UI::ICurrencyView* target, const platform::render::Sprite* icon, float delay, task::Lifetime life);
    task::Task<void> PlayMiniMergeItemFlights(CollectOrderRewardHelperData data, platform::scene::Ref<OrderView> card);
    task::Task<void> HideClaimedPlate(platform::scene::Ref<OrderView> card, float delay, task::Lifetime life);

    // Template values.
    std::string _containerPath, _scrollRectPath, _currencyAnimationParentPath, _rewardsAndChoresHolderPath, _choreCardPath,
        _outOfOrdersViewPath, _mergeFieldRewardViewPath, _widgetsPath, _mainQuestOrderBadgesPath;
    float _snapDuration = 0.35f;
    float _fastSnapDuration = 0.2f;
    float _pingDuration = 0.25f;
    float _punchStrength = 0.08f;
    platform::tween::Ease _snapEase = platform::tween::Ease::OutCubic;
    platform::tween::Ease _punchEase = platform::tween::Ease::OutQuad;
    Core::ScaleAnimationSettings _appearAnimationSettings, _removeAnimationSettings;

    platform::ui::RectTransform* _container = nullptr;
    platform::scene::Node* _currencyAniamtionParent = nullptr;
    platform::ui::ScrollRect* _scrollRect = nullptr;
    RewardsAndChoresHolder* _rewardsAndChoresHolder = nullptr;
    ChoresCardView* _choreCard = nullptr;
    OutOfOrdersView* _outOfOrdersView = nullptr;
    MergeScreen::MergeFieldRewardView* _mergeFieldRewardView = nullptr;
    UI::BadgeHolderView* _widgets = nullptr;
    UI::BadgeHolderView* _mainQuestOrderBadges = nullptr;

    Dependencies _d;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;

    std::map<int32_t, CardEntry> _orderViews;
    int32_t _removingOrderViewsCount = 0;
    std::map<int32_t, task::Task<void>> _pendingCollectFlights;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> _inFlightItemPromises;
    rx::Subject<OrderViewCreated> _onOrderViewCreatedRx;
    int32_t _nonOrderCards = 0;
    bool _isDragging = false;
    std::set<const OrderView*> _appearingViews;
    std::shared_ptr<int32_t> _scrollLocks = std::make_shared<int32_t>(0);
    uint32_t _childrenVersion = 0;
    platform::FrameLoop::Handle _markCards;
    uint64_t _cardsMarkedAt = ~uint64_t{0};
    platform::Rect _cardsMarkedIn;
    bool _isSetUp = false;
};

} // namespace Orchardy::Scripts::Orders
