/*
 * Declares the quest offer's saved record and the service that owns it, publishes its state to
 * views and sells its current variant. Observers get read-only properties and an observable, while
 * the writable sources stay private. A purchase in progress is represented by the optional
 * _buyCompletion, so isBuying is true exactly while that holds a value. The longer steps are
 * static coroutines that receive a weak reference to _alive beside a raw self pointer, which lets
 * them find out whether the service still exists before they use it.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "promotions/PromotionServices.h"
#include "promotions/quest_offer/IQuestOfferService.h"
#include "promotions/quest_offer/QuestOfferBalance.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace Orchardy::Scripts::Quests {
// A forward declaration is enough because the header only holds a shared_ptr to this type.
class IFamiliarQuestService;
}

namespace Orchardy::Scripts::Promotions {

// The record "QuestOfferService".
struct QuestOfferSaveData {
    Core::DateTime offerStartTime{};
    Core::DateTime offerEndTime{};
    bool isRedDotActive = false;
    bool isActive = false;
    // The variant last seen in the window.
    std::optional<int> redDotCursor;
    bool isEndedForCurrentStage = false;
    int openCount = 0;
    int variantCursor = 0;
    // An empty redDotCursor and one holding 0 compare unequal, so "nothing seen yet" stays
    // distinct from "first variant seen".
    bool operator==(const QuestOfferSaveData&) const = default;
};
// nlohmann finds this pair by argument-dependent lookup, so both functions have to stay in the
// namespace of QuestOfferSaveData.
void to_json(nlohmann::json& json, const QuestOfferSaveData& save);
void from_json(const nlohmann::json& json, QuestOfferSaveData& save);

// The quest offer rides on the familiar quest: every stage starts it afresh
// at its first variant; a purchase moves it to the next variant with a new
// countdown, and it ends for the stage when a countdown runs out unbought,
// the last variant is bought or the quest is over.
class QuestOfferService final : public IQuestOfferService,
                                public Core::ManualPersistent<QuestOfferSaveData>,
                                public di::IInitializable {
public:
    static constexpr const char* ENABLED_KEY = "quest_offer_enabled";
    static constexpr const char* kBadgeAddress = "QuestOfferBadge";
    static constexpr int kBadgePriority = 930;

    // The shared_ptr members share ownership with the service; loop and broker are borrowed raw
    // pointers that it does not own.
    struct Dependencies {
        std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Shop::IPurchaseService> purchases;
        std::shared_ptr<const Core::ILoading> staticData;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit QuestOfferService(Dependencies dependencies);
    ~QuestOfferService() override;
    // Not copyable, because the static coroutines hold the address of one particular instance in
    // self.
    QuestOfferService(const QuestOfferService&) = delete;
    QuestOfferService& operator=(const QuestOfferService&) = delete;

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return _isActiveRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActiveRx() const override { return _isRedDotActiveRx; }
    rx::Observable<rx::Unit> forceRefreshRx() const override { return _forceRefreshRx.AsObservable(); }
    // Returns a reference without a null check, so _timer has to exist before anyone asks for the
    // countdown.
    const Core::TimerV2& timer() const override { return *_timer; }
    bool isBuying() const override { return _buyCompletion.has_value(); }
    QuestOfferConfig currentConfig() const override;
    task::Task<QuestOfferBuyResult> BuyCurrent(std::string source) override;
    task::Task<QuestOfferBuyResult> WaitForBuyResult() override;
    std::string GetCurrentPrice() const override;
    void ShowWindowEnqueue(std::string source) override;

    void Initialize() override;

    std::optional<QuestOfferSaveData> GetSave() override;
    void LoadSave(const QuestOfferSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const QuestOfferSaveData& saveData() const { return _save; }
    bool isHidden() const { return _isHidden; }
    QuestOfferBalance& balance() { return *_balance; }

private:
    void Load();
    void Activate();
    bool Resume();
    void Deactivate();
    void StartCountdown(Core::TimeSpan duration);
    void OnCountdownEnd();
    void AdvanceAfterPurchase();
    void SetupRedDot();
    void MarkSeen(int cursor);
    bool IsWindowOpen() const;
    int VariantCount();
    bool HandleLateDelivery(int variantIndex);
    // The source is taken by value because it then lives in the coroutine frame; a reference could
    // dangle after the first suspension.
    static task::Task<void> OpenWindow(std::weak_ptr<bool> alive, QuestOfferService* self, std::string source);
    static task::Task<void> WaitForClose(std::weak_ptr<bool> alive, QuestOfferService* self);
    static task::Task<void> EndAfterFailedPurchase(std::weak_ptr<bool> alive, QuestOfferService* self);
    // The completion arrives as a parameter of its own, so the coroutine has it at hand without
    // going through self.
    static task::Task<QuestOfferBuyResult> Purchase(std::weak_ptr<bool> alive, QuestOfferService* self,
                                                    task::CompletionSource<QuestOfferBuyResult> completion,
                                                    std::string source);

    Dependencies _d;
    std::shared_ptr<QuestOfferBalance> _balance;
    QuestOfferSaveData _save;
    bool _loaded = false;
    bool _isHidden = false;
    bool _isLoadStarted = false;
    rx::ReactiveProperty<bool> _isActiveRx{false};
    rx::ReactiveProperty<bool> _isRedDotActiveRx{false};
    rx::Subject<rx::Unit> _forceRefreshRx;
    std::unique_ptr<Core::TimerV2> _timer;
    // Declared after _timer, so at destruction this subscription goes before the timer it is named
    // for.
    rx::Disposable _timerSub;
    rx::Disposable _questWait;
    std::optional<task::CompletionSource<QuestOfferBuyResult>> _buyCompletion;
    rx::CompositeDisposable _collector;
    // Declared last and therefore destroyed first: the weak references held by coroutines expire
    // before the other members go, unless one of them is locked at that moment.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Promotions
