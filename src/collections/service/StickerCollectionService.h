/*
 * Declares the service that keeps one sticker album record and exposes it as live state to the
 * game and to progress analytics. The record enters through LoadSave or LoadDefaults, stays in
 * _saveData while the service works on it, and leaves through GetSave. Callers watch the loading
 * state, the active flag and the granted stickers as observables, and borrow the helpers and the
 * shop configuration as raw pointers that can be null. Longer window sequences are static
 * coroutines, which work from their arguments instead of the service's members.
 */
#pragma once
#include "collections/service/IStickerCollectionService.h"

#include "analytics/service/IStickerCollectionProgress.h"
#include "collections/model/StarsShopConfig.h"
#include "collections/model/StickerCollectionSaveData.h"
#include "core/save/IManualPersistent.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class IWindowService;
class PersistentRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}

namespace Orchardy::Scripts::Collections {

class StickerCollectionConfigRepository;
class StickerCollectionStateHelper;
class StickerDuplicateProtection;
class StickerPackGenerator;
class StickerRedDotsHelper;

// The sticker collection: when it activates (remote switch and level gate,
// or at once once it has been), the player's saved album, opening packs into
// it, completed sets and their rewards, sticker packs for static orders, the
// stars shop, and the windows it queues. It never saves by itself: its record
// goes with the save service's next pass, or with the grant flow's save when
// a completed set promises its rewards.
class StickerCollectionService final : public IStickerCollectionService,
                                       public Analytics::IStickerCollectionProgress,
                                       public Core::ManualPersistent<StickerCollectionSaveData>,
                                       public di::IInitializable,
                                       public di::IDisposable {
public:
    static constexpr const char* kEnabledKey = "sticker_collection_enabled";
    static constexpr const char* kMinLevelKey = "sticker_collection_min_level";
    static constexpr int64_t kDefaultMinLevel = 7;
    static constexpr const char* kIntroTag = "tutorial_sticker_collections";

    // Taken by value in the constructor and kept whole in _d. The shared pointers keep their
    // services alive for at least as long as this service holds them.
    struct Dependencies {
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Rewards::IGrantRewardService> grants;
        std::shared_ptr<Story::IStoryService> story;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // Not owned, unlike the other entries. It must outlive this service and also a running
        // RunSetCompleteFlow, which takes the same raw pointer.
        rx::MessageBroker* broker = nullptr;
        // The game's shared generator: the order packs draw from it.
        std::shared_ptr<platform::Random> sharedRandom;
        // The pack generator's own.
        std::shared_ptr<platform::Random> packRandom;
    };

    explicit StickerCollectionService(Dependencies dependencies);
    // Must be defined where the helper classes are complete: they are only forward declared here,
    // and unique_ptr needs the full type to delete them.
    ~StickerCollectionService() override;
    StickerCollectionService(const StickerCollectionService&) = delete;
    StickerCollectionService& operator=(const StickerCollectionService&) = delete;

    // Record "StickerCollectionService".
    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // The packs the static orders hand out, for the content checks.
    static std::vector<std::string> OrderPackIds();

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return _isActive; }
    rx::Observable<StickerStateList> onStickersGranted() const override { return _onStickersGranted.AsObservable(); }
    void ShowMainWindowEnqueue(const std::string& source) override;
    // Null until the helper has been created. The service keeps ownership, so a caller must not
    // delete the pointer or use it after the service is gone.
    StickerCollectionStateHelper* stateHelper() const override { return _stateHelper.get(); }
    StickerRedDotsHelper* redDotsHelper() const override { return _redDotsHelper.get(); }
    // Points into the optional itself, and is null while that is empty. Assigning a new
    // configuration changes what an earlier pointer shows, and resetting the optional ends its
    // validity.
    const StarsShopConfig* starsShopConfig() const override { return _starsShopConfig ? &*_starsShopConfig : nullptr; }
    std::vector<std::shared_ptr<StickerSetStateData>> GetSetStatesBy(EStickerSetType setType) const override;
    std::shared_ptr<StickerSetStateData> GetSet(const std::string& id) const override;
    void OpenStickerPack(const std::string& packId) override;
    bool TryPurchaseStarsShopOffer(const StarsShopOfferData& offerData) override;
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Data::EStaticOrderDifficulty difficulty) override;

    // 0 while the collection is not active.
    int completedSetsCount() const override;
    int collectedStickersCount() const override;

    void Initialize() override;
    void Dispose() override;

    // Returns a filled optional in every state, even before the collection is active, so an
    // inactive collection still hands its record over.
    std::optional<StickerCollectionSaveData> GetSave() override { return _saveData; }
    void LoadSave(const StickerCollectionSaveData& save, int saveVersion) override;
    // Replaces only the record. The helpers, the active flag and the shop configuration are left
    // as they are.
    void LoadDefaults() override { _saveData = {}; }
    // Refers to the live record, so later changes show through it; GetSave hands out a separate
    // object instead.
    const StickerCollectionSaveData& saveData() const { return _saveData; }

private:
    void OnStaticDataLoaded();
    void StartLevelGate();
    void OnRemoteConfigLoaded();
    void InitStickerCollection();
    void TryCompleteSet(const std::shared_ptr<StickerSetStateData>& set);
    void EnqueueWindow(std::type_index windowType, std::shared_ptr<Core::WindowData> data, std::string source,
                       std::optional<std::string> joinTag = std::nullopt);
    const StickerCollectionConfigRepository* Config() const;

    // Static, with shared pointers taken by value: the coroutine's frame keeps both services alive
    // across its waits, and there is no hidden use of a service object that may be destroyed
    // meanwhile.
    static task::Task<void> RunIntro(std::shared_ptr<Story::IStoryService> story, std::shared_ptr<Core::IWindowService> windows);
    // The set and the source text are also copied into the frame, so the caller's variables may go
    // away while windows are showing. Only the broker is not kept alive this way.
    static task::Task<void> RunSetCompleteFlow(std::shared_ptr<Core::IWindowService> windows,
                                               std::shared_ptr<Rewards::IGrantRewardService> grants, rx::MessageBroker* broker,
                                               std::shared_ptr<StickerSetStateData> set, std::string source);

    // Declared first and therefore destroyed last, so the services it holds are still there while
    // the members below are torn down.
    Dependencies _d;
    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    // Starts false with each new service object; the flag itself is not a loaded value.
    rx::ReactiveProperty<bool> _isActive{false};
    rx::Subject<StickerStateList> _onStickersGranted;
    StickerCollectionSaveData _saveData;
    std::optional<StarsShopConfig> _starsShopConfig;
    std::unique_ptr<StickerCollectionStateHelper> _stateHelper;
    std::unique_ptr<StickerDuplicateProtection> _duplicateProtection;
    std::unique_ptr<StickerPackGenerator> _generator;
    std::unique_ptr<StickerRedDotsHelper> _redDotsHelper;
    rx::CompositeDisposable _disposables;
    // Separate from _disposables so that what it holds can be dropped without ending the service's
    // other subscriptions.
    rx::CompositeDisposable _gate;
};

} // namespace Orchardy::Scripts::Collections
