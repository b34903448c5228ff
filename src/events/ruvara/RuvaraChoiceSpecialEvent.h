#pragma once
#include "events/ruvara/StaticChoiceOrder.h"

#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/windows/WindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/calendar/ICalendarFeature.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace platform::scene {
class Node;
}
namespace platform::ui {
class RectTransform;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IReadOnlyTimer;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
class TimerV2;
class TimerView;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class IItemProgressService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class IOrderView;
class OrderData;
class OrdersPanelView;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
}

namespace Orchardy::Scripts::Events::Ruvara {

// The record "RuvaraChoiceSpecialEvent".
struct RuvaraChoiceSaveData {
    // The run whose order was created last: one order per run.
    std::optional<std::string> eventId;
    bool isOrderActive = false;
    std::optional<std::string> configId;
    std::optional<std::string> orderName;
    Core::DateTime createdAt{};
    int32_t chosenRewardIndex = -1;
    bool operator==(const RuvaraChoiceSaveData&) const = default;
};
void to_json(nlohmann::json& json, const RuvaraChoiceSaveData& save);
void from_json(const nlohmann::json& json, RuvaraChoiceSaveData& save);

// The data of the choice window: the order's lifetime, its three cards and
// what a confirmed pick calls (the card's index and its flying copy).
struct RuvaraEventActivationWindowData : Core::WindowData {
    const Core::IReadOnlyTimer* timer = nullptr;
    std::vector<Rewards::RewardData> choiceRewards;
    std::function<void(int, platform::scene::Node*)> onPicked;
};

// The calendar's Ruvara choice order: one special order a run, whose reward
// card the player picks in a window; the card joins the order's rewards with
// coins worth 0.7 of its price. An order not put in a pot before its lifetime
// ends goes without payout. The calendar only hands over the run; the order
// is made, watched and offered while the merge screen is bound.
class RuvaraChoiceSpecialEvent final : public Flow::Calendar::ICalendarFeature,
                                       public Core::ManualPersistent<RuvaraChoiceSaveData>,
                                       public std::enable_shared_from_this<RuvaraChoiceSpecialEvent> {
public:
    static constexpr const char* FEATURE_NAME = "RuvaraChoiceSpecialEvent";
    static constexpr const char* ENABLED_KEY = "ruvara_choice_special_event_enabled";
    static constexpr const char* MIN_LEVEL_KEY = "ruvara_choice_special_event_min_level";
    static constexpr int64_t DEFAULT_MIN_LEVEL = 15;
    static constexpr const char* FALLBACK_CONFIG_ID = "ruvara_choice_config_fallback";
    static constexpr float _COIN_REWARD_FACTOR = 0.7f;
    static constexpr const char* OPEN_SOURCE = "ruvara_auto";

    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    // What the merge screen lends while it lives; the panel and the timer
    // view's maker may be absent.
    struct MergeScreen {
        std::shared_ptr<Orders::IOrdersService> ordersService;
        std::shared_ptr<Orders::OrdersPanelView> ordersPanelView;
        std::shared_ptr<MergeField::IItemProgressService> itemProgress;
        // A lifetime timer view under the card's decor; null when none can be made.
        std::function<Core::TimerView*(platform::ui::RectTransform&)> makeTimerView;
    };

    explicit RuvaraChoiceSpecialEvent(Dependencies dependencies);
    ~RuvaraChoiceSpecialEvent() override;
    RuvaraChoiceSpecialEvent(const RuvaraChoiceSpecialEvent&) = delete;
    RuvaraChoiceSpecialEvent& operator=(const RuvaraChoiceSpecialEvent&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    const std::string& featureName() const override;
    void TryActivate(const Flow::Calendar::CalendarEventData* eventData) override;
    std::optional<RuvaraChoiceSaveData> GetSave() override { return _save; }
    void LoadSave(const RuvaraChoiceSaveData& save, int) override { _save = save; }
    void LoadDefaults() override { _save = {}; }

    void BindMergeScreen(MergeScreen screen);
    void UnbindMergeScreen();
    void PickReward(int chosenCardIndex, platform::scene::Node* flyingVisual);
    task::Task<void> OpenActivationWindow();

    const RuvaraChoiceSaveData& save() const { return _save; }
    const std::optional<Flow::Calendar::CalendarEventData>& currentRun() const { return _currentRun; }
    const Core::IReadOnlyTimer* lifetimeTimer() const;
    std::shared_ptr<Orders::OrderData> LiveOrder() const;
    bool isEnabled() const;
    int64_t minLevel() const;
    // -1 for the fallback and for an unknown id; else the rows before it, the fallback not counted.
    int32_t AnalyticsIndexOf(const std::string& configId) const;
    std::string ChosenRewardType() const;

private:
    const std::vector<SpecialEvents::Ruvara::StaticChoiceOrder>& Variants() const;
    const SpecialEvents::Ruvara::StaticChoiceOrder* FindVariant(const std::optional<std::string>& configId, int* index = nullptr) const;
    void EnterMergeScreen();
    void SweepAndOffer();
    bool ShouldCreateOrder(Core::DateTime now) const;
    void TryCreateOrderForRun(Core::DateTime now);
    void SetupCoinsReward(Orders::OrderData& order);
    void WatchOrderLifetime(Core::DateTime now);
    void TryAttachTimer(const std::shared_ptr<Orders::OrderData>& order, Orders::IOrderView* view);
    bool CanExpireOrder() const;
    void ExpireOrder();
    void RemoveWithoutPayout(int32_t orderId);
    void CloseOrderState();
    void HandleOrderCompleted(const Orders::OrderData& order);
    void QueueActivationWindow();
    Core::DateTime ExpiryTime(const SpecialEvents::Ruvara::StaticChoiceOrder& variant) const;
    void WaitForLevel();

    Dependencies _d;
    RuvaraChoiceSaveData _save;
    std::optional<Flow::Calendar::CalendarEventData> _currentRun;
    std::optional<MergeScreen> _screen;
    rx::CompositeDisposable _sceneSubscriptions;
    std::unique_ptr<Core::TimerV2> _orderLifetimeTimer;
    rx::CompositeDisposable _lifetimeSubscription;
    platform::scene::Ref<Core::TimerView> _timerView;
    rx::CompositeDisposable _timerStatusSubscription;
    bool _isExpiryInProgress = false;
};

// Lends the merge screen's orders, panel and item progress to the choice order
// while the screen's container lives.
class RuvaraChoiceMergeScreenBinder final : public di::IInitializable, public di::IDisposable {
public:
    RuvaraChoiceMergeScreenBinder(std::shared_ptr<RuvaraChoiceSpecialEvent> event, RuvaraChoiceSpecialEvent::MergeScreen screen);
    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<RuvaraChoiceSpecialEvent> _event;
    RuvaraChoiceSpecialEvent::MergeScreen _screen;
    bool _bound = false;
};

} // namespace Orchardy::Scripts::Events::Ruvara
