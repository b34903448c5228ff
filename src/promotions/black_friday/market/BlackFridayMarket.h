#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/Task.h"
#include "promotions/PromotionServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class RewardPromise;
class RewardData;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Promotions {

struct BlackFridayBalanceData;
struct BlackFridayMarketSlotBalanceData;

struct BlackFridayMarketWindowData : Core::WindowData {};

// The sale's market: nine slots, each one reward for coins or gems within
// its own limit per UTC day. The counters live in the sale's record, which
// the market reaches through `record` and writes through `write`; the sale
// decides when the market opens and closes.
class BlackFridayMarket {
public:
    static constexpr const char* SPEND_SOURCE = "black_friday_market";
    static constexpr int SLOTS = 9;

    // The market's fields of the sale's record; the pointers stay valid for
    // the call that asked for them.
    struct Record {
        Core::DateTime* marketDay = nullptr;
        std::optional<std::vector<int32_t>>* marketBought = nullptr;
        Core::DateTime* lastMarketAutoOpenUtcDay = nullptr;
    };

    struct Dependencies {
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<Rewards::IGrantRewardService> grant;
        std::shared_ptr<Core::IWindowService> windows;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
        // The sale's balance; none until a valid one was read.
        std::function<const std::optional<BlackFridayBalanceData>&()> balance;
        std::function<Record()> record;
        std::function<void(Core::ESaveLoadReason)> write;
        // The sale's day for analytics, never below 0.
        std::function<int32_t()> analyticsDay;
    };

    explicit BlackFridayMarket(Dependencies dependencies);
    ~BlackFridayMarket();
    BlackFridayMarket(const BlackFridayMarket&) = delete;
    BlackFridayMarket& operator=(const BlackFridayMarket&) = delete;

    const rx::IReadOnlyReactiveProperty<bool>& isMarketActiveRx() const { return _isMarketActiveRx; }
    Core::TimerV2& marketResetTimer() { return _marketResetTimer; }
    const Core::TimerV2& marketResetTimer() const { return _marketResetTimer; }
    // The slot whose counter changed, or -1 when every counter was reset.
    rx::Observable<int> onMarketChangedRx() const { return _onMarketChangedRx.AsObservable(); }
    const std::vector<BlackFridayMarketSlotBalanceData>& marketSlots() const;
    int32_t GetMarketBought(int slot) const;
    // The promise comes back registered, not granted, for a reward that
    // flies to the bar; any other reward goes through the older grant flow.
    bool TryBuyMarketSlot(int slot, std::shared_ptr<Rewards::RewardPromise>& promise);

    // At each sale start and at every end of the reset timer.
    void RefreshMarketDay();
    void SetActive(bool active) { _isMarketActiveRx.SetValue(active); }
    // The run's conclusion: the market closes and its timer stops without an end.
    void Stop();
    // The queued event's turn: "auto" opens once per UTC day, other sources always.
    task::Task<void> OpenMarketWindow(std::string openSource);

    static bool FliesToBar(const Rewards::RewardData& reward);

private:
    Dependencies _d;
    rx::ReactiveProperty<bool> _isMarketActiveRx{false};
    Core::TimerV2 _marketResetTimer;
    rx::Subject<int> _onMarketChangedRx;
    // A valid balance is read once per launch and never changes after.
    mutable std::optional<std::vector<BlackFridayMarketSlotBalanceData>> _slots;
};

} // namespace Orchardy::Scripts::Promotions
