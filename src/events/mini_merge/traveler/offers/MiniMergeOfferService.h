/*
 * Declares the record that is saved for the traveler's offer and the service that fills and
 * follows it. Views watch the reactive flags, the timer and the refresh signal, then call back to
 * buy or to open the window. Inside, directory and stage changes drive the start and end of an
 * offer, while the static coroutines cover the parts that wait for the store, the window or the
 * timer. One offer runs at a time, and one purchase is shared by everyone who asks while it is in
 * flight.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "events/mini_merge/traveler/offers/IMiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeTraveler1Plus1OfferBalance.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/SerialDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Shop {
class IPurchaseService;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;
class MiniMergeTravelerEvent;

// The record "MiniMergeOfferService": the run the started offers belong to,
// and the current (or last) offer with its times and red dot.
struct MiniMergeOfferSaveData {
    // Built from the event id and run generation. When the policy finds a new run, this is
    // replaced and startedOfferIds is emptied.
    std::string occurrenceKey;
    std::vector<std::string> startedOfferIds;
    // Stays set after the offer has ended; isActive tells whether it is running.
    std::string offerId;
    Core::DateTime offerStartTime{};
    // Set when the offer starts; resuming can move it earlier, to the run's end, but not later.
    Core::DateTime offerEndTime{};
    // This flag and isActive are refreshed from the reactive properties only when a save is taken,
    // so between saves they may lag behind.
    bool isRedDotActive = false;
    bool isActive = false;
    // The last offer whose window was opened. The red dot shows while this differs from the
    // running offer's id.
    std::string redDotOfferId;
    // Openings of the current offer's window, counted just before each opening and set back to 0
    // when an offer starts.
    int openCount = 0;

    bool operator==(const MiniMergeOfferSaveData&) const = default;
};
void to_json(nlohmann::json& json, const MiniMergeOfferSaveData& save);
void from_json(const nlohmann::json& json, MiniMergeOfferSaveData& save);

// The traveler's one-plus-one offer: arriving on a trigger stage starts that
// stage's offer once per run, for its hours but never past the run's end.
class MiniMergeOfferService final : public IMiniMergeOfferService,
                                    public di::IDisposable,
                                    public Core::ManualPersistent<MiniMergeOfferSaveData>,
                                    public di::IInitializable {
public:
    using SaveData = MiniMergeOfferSaveData;
    // The badge stands in the tower's right holder while an offer runs (MiniMergeOfferBadges).
    static constexpr int BADGE_PRIORITY = 920;

    // The directory, windows, orchestrator and purchaseService are checked before use, so the
    // service runs without them and skips the steps that need them.
    struct Dependencies {
        std::shared_ptr<MiniMergeEventDirectory> directory;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Shop::IPurchaseService> purchaseService;
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Rewards::IRewardService> rewardService;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // The loop and the broker are plain pointers that the service does not own, so they have
        // to outlive it.
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    explicit MiniMergeOfferService(Dependencies dependencies);
    ~MiniMergeOfferService() override;
    // Not copyable, because subscriptions and queued callbacks hold the address of this object.
    MiniMergeOfferService(const MiniMergeOfferService&) = delete;
    MiniMergeOfferService& operator=(const MiniMergeOfferService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return _isRedDotActiveRx; }
    // Fires whenever an offer is set up, including when one replaces another and isActiveRx does
    // not change.
    rx::Observable<rx::Unit> forceRefreshRx() const override { return _forceRefreshRx.AsObservable(); }
    // The timer is created in the constructor and kept until destruction, so the reference holds
    // for the service's whole life.
    const Core::TimerV2& timer() const override { return *_timer; }
    bool isBuying() const override { return _buyCompletion.has_value(); }
    MiniMergeOfferConfig currentConfig() const override;
    task::Task<MiniMergeOfferBuyResult> BuyCurrent(std::string source) override;
    task::Task<MiniMergeOfferBuyResult> WaitForBuyResult() override;
    std::string GetCurrentPrice() const override;
    void ShowWindowEnqueue(std::string source) override;

    void Initialize() override;
    void Dispose() override;
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // The two flags in here are those of the last load or save; read isActiveRx and
    // isRedDotActiveRx for the live state.
    const SaveData& saveData() const { return _save; }
    MiniMergeTraveler1Plus1OfferBalance& balance() { return *_balance; }
    // Reached through the balance when the store delivers a product outside a purchase.
    bool HandleLateDelivery(const std::string& skuBase);

private:
    void HandleActiveEvent(MiniMergeSpecialEventBase* active);
    void Activate(MiniMergeTravelerEvent& traveler);
    bool TryResume();
    void HandleStage(int stage);
    void Start(const MiniMergeTraveler1Plus1OfferBalanceEntry& offer, bool isArrival);
    void SetupCurrentOffer(Core::TimeSpan timeLeft);
    void SetupRedDot();
    void MarkRedDotOpened(const std::string& offerId);
    void SetupTimer(Core::TimeSpan timeLeft);
    void Deactivate();
    void OpenAfterArrival();
    void EnqueueTopLevel();
    bool IsWindowOpen() const;
    const MiniMergeTraveler1Plus1OfferBalanceEntry* CurrentEntry() const;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> RegisterRewards(const std::vector<Rewards::RewardData>& rewards);
    // The coroutines are static and take the token by value, so it lives in the coroutine's own
    // frame and can be read after the service is gone. Code added after a co_await has to check it
    // before using self.
    static task::Task<void> EndOffer(std::weak_ptr<bool> alive, MiniMergeOfferService* self);
    static task::Task<void> OpenWindow(std::weak_ptr<bool> alive, MiniMergeOfferService* self);
    static task::Task<void> WaitForClose(std::weak_ptr<bool> alive, MiniMergeOfferService* self);
    static task::Task<void> OpenAndWait(std::weak_ptr<bool> alive, MiniMergeOfferService* self);
    static task::Task<MiniMergeOfferBuyResult> Purchase(std::weak_ptr<bool> alive, MiniMergeOfferService* self,
                                                        task::CompletionSource<MiniMergeOfferBuyResult> completion, std::string source);

    Dependencies _d;
    // Shared with the purchase service, which receives it as a delivery handler and may keep it
    // after this service is destroyed.
    std::shared_ptr<MiniMergeTraveler1Plus1OfferBalance> _balance;
    SaveData _save;
    bool _isLoaded = false;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::ReactiveProperty<bool> _isRedDotActiveRx{false};
    rx::Subject<rx::Unit> _forceRefreshRx;
    std::unique_ptr<Core::TimerV2> _timer;
    // Setting a serial disposable drops the subscription it held, so there is one timer, one stage
    // and one deferred-open subscription at a time.
    rx::SerialDisposable _timerSub;
    rx::SerialDisposable _stageSub;
    rx::SerialDisposable _deferredOpenSub;
    // Not owned, and null whenever the active event is not a traveler event; replaced on each
    // change of the active event.
    MiniMergeTravelerEvent* _traveler = nullptr;
    std::string _openSource;
    // Has a value exactly while a purchase is in flight; isBuying, BuyCurrent and EndOffer rely on
    // that.
    std::optional<task::CompletionSource<MiniMergeOfferBuyResult>> _buyCompletion;
    rx::CompositeDisposable _collector;
    // The destructor sets the value to false. Callbacks hold it weakly and must find it both
    // lockable and true.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
