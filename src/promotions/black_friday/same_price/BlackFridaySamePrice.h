#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Task.h"
#include "promotions/PromotionServices.h"
#include "rewards/records/RewardData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class RewardPromise;
}

namespace Orchardy::Scripts::Promotions {

struct BlackFridayBalanceData;
struct BlackFridaySamePriceActivationBalanceData;

struct BlackFridaySamePriceWindowData : Core::WindowData {};

// The sale's same-price offer: on configured days of a run three steps open
// for a while, each sold for the one same SKU, bought strictly in order. Its
// fields live in the sale's record, reached through `record`.
class BlackFridaySamePrice {
public:
    static constexpr const char* PLACEMENT = "BlackFridayPromotionService";
    static constexpr const char* WINDOW_NAME = "BlackFridaySamePriceWindow";
    static constexpr int STEPS = 3;

    using Promises = std::vector<std::shared_ptr<Rewards::RewardPromise>>;

    struct Record {
        bool* isActive = nullptr;
        Core::DateTime* runStartDate = nullptr;
        int32_t* samePriceActivationIndex = nullptr;
        Core::DateTime* samePriceFinishDate = nullptr;
        int32_t* samePriceStep = nullptr;
        bool* isSamePriceShown = nullptr;
    };

    struct Dependencies {
        std::shared_ptr<Shop::IPurchaseService> purchases;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<Core::IWindowService> windows;
        platform::FrameLoop* loop = nullptr;
        std::function<const std::optional<BlackFridayBalanceData>&()> balance;
        std::function<Record()> record;
        std::function<void(Core::ESaveLoadReason)> write;
        // Queues the same-price window on the presentation queue.
        std::function<void(std::string openSource)> showWindowEnqueue;
    };

    explicit BlackFridaySamePrice(Dependencies dependencies);
    ~BlackFridaySamePrice();
    BlackFridaySamePrice(const BlackFridaySamePrice&) = delete;
    BlackFridaySamePrice& operator=(const BlackFridaySamePrice&) = delete;

    const rx::IReadOnlyReactiveProperty<bool>& isSamePriceActiveRx() const { return _isSamePriceActiveRx; }
    Core::TimerV2& samePriceTimer() { return _samePriceTimer; }
    int32_t samePriceStep() const;
    const BlackFridaySamePriceActivationBalanceData* currentSamePriceActivation() const;
    std::optional<std::string> samePriceSku() const;
    // The step's rewards registered, not granted; empty when nothing was bought.
    task::Task<Promises> BuySamePriceStep(std::string source);
    void MarkSamePriceShown();
    // The queued event's turn: "auto" opens only an offer not shown yet.
    task::Task<void> OpenSamePriceWindow(std::string openSource);

    // At each sale start and every UTC midnight of the sale.
    void CheckSamePriceActivation();
    // After every calendar call, whatever it decided.
    void ResumeSamePrice();
    // A new run begins: any open offer ends without its timer's end.
    void EndSamePrice();
    // The store delivered the SKU outside a request.
    bool GrantSamePriceLateDelivery(const std::string& sku);

    // The rewards of step `step` of an activation; empty beyond its steps.
    static std::vector<Rewards::RewardData> StepRewards(const BlackFridaySamePriceActivationBalanceData* activation, int step);

private:
    void StartSamePrice(int index);
    void AdvanceSamePrice();
    Promises RegisterStep(const BlackFridaySamePriceActivationBalanceData* activation, int step);
    static task::Task<Promises> Buy(std::weak_ptr<bool> alive, BlackFridaySamePrice* self, std::string source);

    Dependencies _d;
    rx::ReactiveProperty<bool> _isSamePriceActiveRx{false};
    Core::TimerV2 _samePriceTimer;
    rx::CompositeDisposable _samePriceSubscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Promotions
