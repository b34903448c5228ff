#pragma once
#include "flow/events/EGameEventType.h"
#include "merge_screen/tools/EToolLockState.h"
#include "merge_screen/tools/IPotView.h"

#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class BoosterFieldItem;
class FieldBoosters;
class FieldItem;
class HexCell;
class MergeFieldService;
class MergeFieldState;
struct ClonedData;
struct ItemDescriptor;
struct ItemProgressStateChangeData;
struct SplitDoneData;
}
namespace Orchardy::Scripts::Story {
class IStoryService;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IFlaskView;
class IMortarView;
class IPlayerInventoryService;
}

namespace Orchardy::Scripts::MergeScreen {

class BoostersScreenTintView;
class IMergeFieldViewHost;
class ItemView;
class MergeFieldAnimator;
struct RenderingConfig;

// The moments the merge field takes over the screen, owned by the field
// view: a booster waiting for its target, the boosters' sequences, the
// reveal of a newly unlocked generator with its upgrade window, and the
// mortar and flask unlocks. The sequences run with input locked; the
// reveals and unlocks go through the presentation queue so they never
// overlap other popups.
class MergeFieldViewBoosters {
public:
    struct BoosterHelperData {
        // The views raised for the booster, the booster's own first.
        std::vector<platform::scene::Ref<ItemView>> targetCells;
        std::optional<Tools::IPotTableRenderer::SortingData> originalSorting;
        std::optional<platform::Vector3> potTableOriginalPosition;
    };

    struct Dependencies {
        IMergeFieldViewHost* host = nullptr;
        MergeField::MergeFieldService* fieldService = nullptr;
        MergeField::MergeFieldState* fieldState = nullptr;
        const MergeField::FieldBoosters* boosters = nullptr;
        MergeFieldAnimator* animator = nullptr;
        const RenderingConfig* renderingConfig = nullptr;
        const Data::IStaticDataService* staticData = nullptr;
        // The rest may be absent; each absence switches its part off.
        BoostersScreenTintView* boostersScreenTintView = nullptr;
        std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlocker;
        Flow::Events::IGameEventsOrchestrator* orchestrator = nullptr;
        Story::IStoryService* storyService = nullptr;
        Core::IWindowService* windowService = nullptr;
        Tools::IPlayerInventoryService* playerInventory = nullptr;
        Tools::IPotTableRenderer* potTableRenderer = nullptr;
        // The pot table's active pot position; -1 for none.
        std::function<int()> activePotIndex;
        Tools::IMortarView* mortarView = nullptr;
        Tools::IFlaskView* flaskView = nullptr;
    };

    static constexpr const char* kNoCellInteractionTag = "NoCellInteraction";
    static constexpr const char* kOnlySelectCellInteractionTag = "OnlySelectCellInteraction";
    static constexpr const char* kNewStoneGeneratorId = "StoneGenerator5";
    static constexpr const char* kNewStoneGeneratorChapter = "tutorial_new_stone_generator";
    static constexpr const char* kMortarChapter = "tutorial_mortar";
    static constexpr const char* kFlaskChapter = "tutorial_flask";
    static constexpr int kPotTableOrderOffset = 101;

    explicit MergeFieldViewBoosters(Dependencies dependencies);
    ~MergeFieldViewBoosters();
    MergeFieldViewBoosters(const MergeFieldViewBoosters&) = delete;
    MergeFieldViewBoosters& operator=(const MergeFieldViewBoosters&) = delete;

    // Subscribes the booster outcomes, the new-item bookkeeping and the tool
    // lock states (each tool's state arrives once at once).
    void Start();

    // A tap on a booster: a working one waits for its target.
    void OnBoosterTap(const std::shared_ptr<MergeField::BoosterFieldItem>& booster);
    // Leaves booster mode: on the interaction's deactivated trigger and at the end of every booster sequence.
    void CleanAndHideBoosterView();

    task::Task<void> HandleItemSplitDone(MergeField::SplitDoneData data);
    task::Task<void> HandleItemCloned(MergeField::ClonedData data);
    task::Task<void> HandleBrewSkip(MergeField::HexCell* skipperCell);

    void HandleItemProgressStateChange(const MergeField::ItemProgressStateChangeData& change);
    bool IsNewGenerator(const MergeField::ItemDescriptor& descriptor) const;

    // A merge made a generator level the player has not seen yet.
    void HandleNewGeneratorMerged(const std::shared_ptr<MergeField::FieldItem>& targetItem,
                                  const MergeField::HexCell& targetCell);
    // A pending reward placed such a generator; its view already sits in the slot.
    void HandleNewGeneratorFromPendingReward(const MergeField::HexCell& targetCell, platform::Vector3 startPosition,
                                             ItemView& newView);

    task::Task<void> PlayUpgradeGeneratorEvent(std::string source, MergeField::ItemDescriptor generatorDesc,
                                               std::function<task::Task<void>()> asyncEventBeforeWindow);
    task::Task<void> ShowGeneratorUpgradeWindow(const MergeField::ItemDescriptor& descriptor);

    void HandleMortarLockState(Tools::EToolLockState state);
    void HandleFlaskLockState(Tools::EToolLockState state);
    task::Task<void> UnlockMortar();
    task::Task<void> UnlockFlask();

    // Input off (interface, then world) under `source` while `asyncEvent`
    // runs, back on however it ends. Overlapping scopes share the one input
    // switch and the one no-disturb flag: the first to end turns both back.
    task::Task<void> InteractionControlledScope(std::string source, std::function<task::Task<void>()> asyncEvent,
                                                bool isDontDisturb);

    bool isInNoDisturbMode() const { return _isInNoDisturbMode; }
    void isInNoDisturbMode(bool value) { _isInNoDisturbMode = value; }
    const BoosterHelperData& boosterHelperData() const { return _boosterHelperData; }
    const std::set<std::string>& newButUnshownItems() const { return _newButUnshownItems; }

private:
    void Raise(ItemView& view) const;
    void Lower(ItemView& view) const;
    void DropOtherTargets(ItemView* keep0, ItemView* keep1);
    void Release(ItemView* view);
    Tools::IPotView* ActivePotView() const;
    void EnqueueToolUnlock(Flow::Events::EGameEventType type, std::function<task::Task<void>()> unlock,
                           const char* chapter);
    void EnqueueUpgradeEvent(std::function<task::Task<void>()> activator);
    task::Task<void> AwaitThenChapter(task::Task<void> unlock, std::string chapter);
    task::Task<void> SplitBody(MergeField::SplitDoneData data);
    task::Task<void> CloneBody(MergeField::ClonedData data);
    task::Task<void> BrewSkipBody(int skipperIndex);
    task::Task<void> MergedRevealBody(platform::scene::Ref<ItemView> oldView, platform::scene::Ref<ItemView> newView);
    task::Task<void> PendingRevealBody(const MergeField::HexCell* targetCell, platform::Vector3 startPosition,
                                       platform::scene::Ref<ItemView> newView);

    Dependencies _d;
    BoosterHelperData _boosterHelperData;
    std::set<std::string> _newButUnshownItems;
    bool _isInNoDisturbMode = false;
    rx::CompositeDisposable _collector;
    // Gone with this object; resumed flows check it before touching members.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Orchardy::Scripts::MergeScreen
