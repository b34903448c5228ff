/*
 * Declares the service that owns the familiar quest's progress and publishes it to the views. The
 * saved data holds the stages, while three reactive values and one event tell subscribers about
 * activity, readiness, the familiar's looks and stage changes. The badges read that state and send
 * taps back as calls to collect the item or open the window. The merge field's objects come
 * through BindMergeScreen instead of the constructor, so those members start out null. Longer
 * steps are coroutines that carry a shared flag along with them.
 */
#pragma once
#include "quests/familiar/FamiliarQuestSaveData.h"
#include "quests/familiar/IFamiliarQuestService.h"

#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <memory>
#include <optional>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class GeneratorFieldItem;
class HexCell;
class ItemProgressServiceFacade;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
class IPendingRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Story::Messenger {
class IStoryMessengerService;
}
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::Quests {

// The familiar's one-time quest of four stages: a story step starts it, the
// field's target item readies a stage, the order badge collects it and the
// quest window plays the stage change.
class FamiliarQuestService final : public IFamiliarQuestService,
                                   public Core::ManualPersistent<FamiliarQuestSaveData>,
                                   public di::IInitializable,
                                   public di::IDisposable {
public:
    static constexpr const char* kActivationRewardId = "BookshelfGenerator1";
    // The view repeats this string as FamiliarQuestBadge::kAddress and nothing ties the two
    // together, so a rename must change both. The order badge's address below is paired with its
    // view in the same way.
    static constexpr const char* kTowerBadgeAddress = "FamiliarQuestBadge";
    static constexpr const char* kOrderBadgeAddress = "FamiliarQuestOrderBadge";
    static constexpr int kBadgePriority = 1000;

    struct Dependencies {
        std::shared_ptr<Data::IStaticDataService> staticData;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Rewards::IGrantRewardService> grantRewards;
        std::shared_ptr<Rewards::IPendingRewardService> pendingRewards;
        std::shared_ptr<Story::Messenger::IStoryMessengerService> storyMessenger;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgress;
        // Not owned, unlike the shared pointers around it: whoever passes the broker must keep it
        // alive for as long as it is used here.
        rx::MessageBroker* broker = nullptr;
        // Shows the tower's and the orders' badges while the quest runs; none: no badges.
        std::shared_ptr<UI::BadgeService> badges;
    };

    explicit FamiliarQuestService(Dependencies dependencies);
    ~FamiliarQuestService() override;
    // A copy would share the _alive flag with its source but have reactive values of its own,
    // which existing subscribers would never hear from.
    FamiliarQuestService(const FamiliarQuestService&) = delete;
    FamiliarQuestService& operator=(const FamiliarQuestService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);
    // Four stages give the valid indexes 0 to 3.
    static constexpr int StageCount() { return 4; }

    void Initialize() override;
    void Dispose() override;

    // Returns a copy and never an empty optional, even when the quest has not begun.
    std::optional<FamiliarQuestSaveData> GetSave() override { return _save; }
    void LoadSave(const FamiliarQuestSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // This and the next two accessors return references to members, so a caller must not keep one
    // beyond the service's life.
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return _isActive; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return _isReady; }
    const rx::IReadOnlyReactiveProperty<FamiliarStateData>& familiarStateData() const override { return _familiarState; }
    const FamiliarQuestStageData* currentStageData() const override;
    // The saved number as it stands, with no range check; currentStageData is the accessor that
    // answers null for an index without a stage.
    int currentStageIndex() const override { return _save.currentStageIndex; }
    // AsObservable gives callers the subscribing side only, which leaves firing the event to this
    // class.
    rx::Observable<rx::Unit> onStageChangedRx() const override { return _onStageChanged.AsObservable(); }
    void ActivateFamiliarQuest() override;
    task::Task<void> OpenFamiliarQuestWindow(bool shouldAnimateStageChange) override;
    void CollectItemFromField(platform::Rect target) override;
    void BindMergeScreen(std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                         std::shared_ptr<MergeField::MergeFieldService> fieldService,
                         std::shared_ptr<MergeField::IFieldItemStorage> itemStorage,
                         std::shared_ptr<MergeField::FieldItemActions> itemActions) override;
    void UnbindMergeScreen() override;
    task::Task<void> CompleteStageChangeSequence() override;
    bool IsFamiliarQuestItem(const std::string& itemId) const override;

    // A view of the live data, whereas GetSave takes a snapshot.
    const FamiliarQuestSaveData& saveData() const { return _save; }

private:
    FamiliarQuestStageData* currentStage();
    // The flag is passed by value so that the coroutine's frame shares ownership of it. It can
    // then still be read after a suspension during which the service was destroyed, when reading a
    // member would not be possible.
    task::Task<void> InitFamiliarQuest(std::shared_ptr<bool> alive);
    task::Task<void> RunActivation(std::shared_ptr<bool> alive);
    task::Task<void> RunStageCompleteSequence(std::shared_ptr<bool> alive, platform::Rect target);
    void PrepareNewStage(const FamiliarQuestStageData& stage);
    void SetupMergeScreenSubscriptions();
    void CheckIfItemCompleted(const std::shared_ptr<MergeField::FieldItem>& item);
    void TryTrackGeneratorCooldown(MergeField::GeneratorFieldItem& generator);
    void OnCollectItemFromFieldFinished();
    void RemoveExtraItemsFromField();
    void PublishCooldown(bool isStarted, Core::DateTime end);
    void SetFamiliarState(bool towerAnimation, bool cloak);

    Dependencies _d;
    rx::ReactiveProperty<bool> _isActive{false};
    rx::ReactiveProperty<bool> _isReady{false};
    rx::ReactiveProperty<FamiliarStateData> _familiarState{FamiliarStateData{}};
    rx::Subject<rx::Unit> _onStageChanged;
    FamiliarQuestSaveData _save;
    // Does not keep the cell alive, so it must not be followed once the field holding that cell is
    // gone.
    MergeField::HexCell* _cellWithTargetItem = nullptr;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    std::shared_ptr<MergeField::MergeFieldService> _fieldService;
    std::shared_ptr<MergeField::IFieldItemStorage> _itemStorage;
    std::shared_ptr<MergeField::FieldItemActions> _itemActions;
    // Separate groups allow one set of subscriptions to be dropped while the others go on.
    rx::CompositeDisposable _mergeScreenSubscriptions;
    rx::CompositeDisposable _targetCellSubscriptions;
    rx::CompositeDisposable _cooldownSubscriptions;
    rx::CompositeDisposable _badges;
    std::optional<task::Task<void>> _stageChangeOpening;
    // Releasing this pointer does not change the value: holders of the flag see a difference only
    // when false is written to it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Quests
