#pragma once
#include "events/ruvara/IRuvaraSpecialEvent.h"
#include "events/ruvara/StaticOrder.h"

#include "core/save/IAutoPersistent.h"
#include "orders/IOrderRemovalPresenter.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
class Random;
} // namespace platform
namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ISaveService;
class PersistentRegistry;
class TimerV2;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IOrdersHelperFilterService;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::MergeScreen {
class ItemFlightPresenterRegistry;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class IOrderView;
class OrderData;
class OrderPanelConfig;
class OrderRemovalPresenterRegistry;
class OrdersPanelView;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Progress {
class AvatarAnimator;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardPresentationService;
class IRewardPromise;
class IRewardService;
class MergeFieldPlacementGateway;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Story {
class IStoryService;
}

namespace Orchardy::Scripts::Events::Ruvara {

class IRuvaraFlightFxPool;
class RuvaraQueenAvatarAnimator;
class RuvaraChestTooltipView;
struct RuvaraTooltipConfig;

// Ruvara's endless chain of special orders on the merge screen, once the story
// has started it. Each order is the next row of "ruvaraOrders" (wrapping to the
// first row, one cycle more); it pays 0.7 of its price in coins, and an order
// of the queen pays a chest of items that her avatar throws onto the field,
// after which the next order waits three hours. Lives in the merge screen's
// container: its progress is six fields of the save store, the rest is rebuilt
// on every visit.
class RuvaraSpecialEvent final : public IRuvaraSpecialEvent,
                                 public Orders::IOrderRemovalPresenter,
                                 public Core::IAutoPersistent,
                                 public di::IInitializable,
                                 public di::IDisposable,
                                 public std::enable_shared_from_this<RuvaraSpecialEvent> {
public:
    static constexpr int _CHEST_ORDER_COOLDOWN_HOURS = 3;
    static constexpr float _COIN_REWARD_FACTOR = 0.7f;
    static constexpr const char* CHEST_CLIENT = "RuvaraQueen";
    static constexpr const char* LEGACY_CLIENT = "Ruvara";
    static constexpr const char* TUTORIAL_CHAPTER = "tutorial_ruvara_special_order";
    static constexpr const char* FLIGHT_FLAVOR = "ruvara_chest";

    struct Dependencies {
        std::shared_ptr<Orders::IOrdersService> ordersService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<MergeField::IOrdersHelperFilterService> ordersHelperFilter;
        // Absent: chests are granted without the show, a frame after the claim.
        std::shared_ptr<Orders::OrdersPanelView> ordersPanelView;
        std::shared_ptr<Story::IStoryService> storyService;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Rewards::IRewardPresentationService> rewardsPresenter;
        std::shared_ptr<Rewards::MergeFieldPlacementGateway> placementGateway;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<MergeField::MergeFieldConfig> mergeFieldConfig;
        std::shared_ptr<MergeScreen::ItemFlightPresenterRegistry> flightPresenters;
        std::shared_ptr<IRuvaraFlightFxPool> fxPool;
        const Orders::OrderPanelConfig* orderPanelConfig = nullptr;
        std::shared_ptr<Orders::OrderRemovalPresenterRegistry> removalPresenters;
        std::shared_ptr<Data::IStaticDataService> staticData;
        rx::MessageBroker* broker = nullptr;
        // Draws of chests that are not steered by the open orders.
        std::shared_ptr<platform::Random> random;
        // Item icons for the fly-to-pending of a throw that did not fit, and the tooltips' backgrounds.
        const platform::render::ISpriteSource* sprites = nullptr;
        // The chest tooltips and the registry that makes them; without either a tap shows nothing.
        std::shared_ptr<const RuvaraTooltipConfig> tooltipConfig;
        const platform::scene::TemplateRegistry* templates = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit RuvaraSpecialEvent(Dependencies dependencies);
    ~RuvaraSpecialEvent() override;
    RuvaraSpecialEvent(const RuvaraSpecialEvent&) = delete;
    RuvaraSpecialEvent& operator=(const RuvaraSpecialEvent&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    void Activate() override;
    task::Task<void> PlayBeforeRemoval(const Orders::OrderData& order, Orders::OrderView* view) override;
    void OnLoaded(int saveVersion) override;
    void Initialize() override;
    void Dispose() override;

    static bool IsChestOrder(const Orders::OrderData& order);
    // The next order of the chain; an empty `overrideName` takes the name scheme.
    void CreateOrder(const std::optional<std::string>& overrideName);
    int32_t ResolveRowIndex(const Orders::OrderData& order) const;
    std::optional<std::string> ResolveChestConfigId(const Orders::OrderData& order) const;
    void SetupOrderRewards(Orders::OrderData& order);
    // Plans and registers the chest of a completed chest order, once per order a visit.
    void ProcessChestClaim(const Orders::OrderData& order);

    bool isActivated() const { return _isActivated; }
    int32_t currentOrderIndex() const { return _currentOrderIndex; }
    int32_t currentCycleIndex() const { return _currentCycleIndex; }
    int64_t chestOrderCooldownEndTicks() const { return _chestOrderCooldownEndTicks; }
    int32_t legacyConvertedOrderId() const { return _legacyConvertedOrderId; }
    int32_t legacyMatchedRowIndex() const { return _legacyMatchedRowIndex; }
    bool isCooldownTimerRunning() const;
    RuvaraChestTooltipView* openChestTooltip() const { return _openChestTooltip.get(); }

private:
    const std::vector<SpecialEvents::Ruvara::StaticOrder>& Rows() const;
    void SubToOrders();
    void HandleOrderCompleted(const Orders::OrderData& order);
    void ScheduleChestOrderCreation();
    void HandleChestCooldownEnded();
    bool HasLiveRepeatableChestOrder() const;
    void ConvertLegacyOrders();
    void OnStaticDataLoaded();
    void GrantChestPromise(const std::shared_ptr<Rewards::IRewardPromise>& promise);
    void GrantLeftoverPromisesSoon(int32_t orderId);
    void HandleOrderViewCreated(const std::shared_ptr<Orders::OrderData>& order, Orders::IOrderView* view);
    void MakeOrderCardClickable(const std::shared_ptr<Orders::OrderData>& order, Orders::OrderView* view);
    void ShowChestTooltip(const Orders::OrderData& order, Orders::OrderView* view);
    static void PlayAvatarTapReaction(Progress::AvatarAnimator* avatar);
    static task::Task<void> LeftoverAfterFrame(std::weak_ptr<RuvaraSpecialEvent> weak, int32_t orderId,
                                               platform::FrameLoop* loop);
    static std::function<void()> ThrowOne(std::weak_ptr<RuvaraSpecialEvent> weak,
                                          platform::scene::Ref<RuvaraQueenAvatarAnimator> avatar,
                                          std::shared_ptr<size_t> granted,
                                          const std::vector<std::shared_ptr<Rewards::IRewardPromise>>* promises);
    static task::Task<void> PresentChest(std::weak_ptr<RuvaraSpecialEvent> weak, int32_t orderId,
                                         std::vector<std::shared_ptr<Rewards::IRewardPromise>> promises,
                                         platform::scene::Ref<Orders::OrderView> view,
                                         platform::scene::Ref<RuvaraQueenAvatarAnimator> avatar, float delaySeconds);

    Dependencies _d;

    // Saved, one key each.
    bool _isActivated = false;
    int32_t _currentOrderIndex = -1;
    int32_t _currentCycleIndex = 0;
    int32_t _legacyConvertedOrderId = -1;
    int32_t _legacyMatchedRowIndex = -1;
    int64_t _chestOrderCooldownEndTicks = 0;

    rx::CompositeDisposable _orderSubscriptions;
    rx::CompositeDisposable _disposables;
    bool _subscribedToOrders = false;
    bool _staticDataHandled = false;
    std::map<int32_t, std::vector<std::shared_ptr<Rewards::IRewardPromise>>> _chestPromisesByOrder;
    std::set<int32_t> _processedChestClaims;
    bool _tutorialEnqueuedThisSession = false;
    std::unique_ptr<Core::TimerV2> _cooldownTimer;
    rx::CompositeDisposable _cooldownSubscription;
    platform::scene::Ref<RuvaraChestTooltipView> _openChestTooltip;
};

} // namespace Orchardy::Scripts::Events::Ruvara
