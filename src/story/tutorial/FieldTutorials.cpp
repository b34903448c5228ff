/*
 * Holds the triggers of the two tutorials that depend on the merge field. Once activated, each
 * tests its condition at once and only if it fails subscribes to the streams that may make it
 * true. A callback tests the condition again from the current state, so the order in which events
 * arrive does not matter. Start then clears the shared collector, which ends the subscriptions
 * stored there.
 */
#include "story/tutorial/FieldTutorials.h"

#include "story/service/IStoryService.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "platform/task/Forget.h"
#include "rewards/service/IPendingRewardService.h"

namespace Orchardy::Scripts::Story {

namespace {
constexpr const char* kPlantGeneratorCategory = "PlantGenerator";
// Compared for equality, so a generator of level 3 or 5 does not count.
constexpr int32_t kUpgradedLevel = 4;
} // namespace

PendingGeneratorTutorial::PendingGeneratorTutorial(std::shared_ptr<IStoryService> storyService,
                                                   std::shared_ptr<ITutorialService> tutorialService,
                                                   std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                                   std::shared_ptr<Rewards::IPendingRewardService> pendingRewards)
    : Tutorial(std::move(storyService), std::move(tutorialService)),
      _fieldState(std::move(fieldState)),
      _pendingRewards(std::move(pendingRewards)) {}

const std::string& PendingGeneratorTutorial::id() const {
    // The id is returned by reference, so the string has to outlive the call.
    static const std::string kId = ID;
    return kId;
}

// Returns true once a start has been requested, even if the story is not running yet. Otherwise
// both conditions must hold in the same call.
bool PendingGeneratorTutorial::TryStart() {
    if (isStartRequested()) return true;
    const auto& rewards = _pendingRewards->mergeFieldPendingRewards();
    // The empty test has to come first, as back() needs an element. Only the last reward counts:
    // with another one added after the generator this returns false until that one is gone.
    if (rewards.empty() || rewards.back().id != PENDING_REWARD_ID || !_fieldState->IsAnyCellEmptyAndOpen()) return false;
    Start();
    return true;
}

void PendingGeneratorTutorial::OnActivated() {
    // When the start is requested here, no subscription is needed.
    if (TryStart()) return;
    // The field's stream replays the cells' items as it is subscribed, which may already start the tutorial.
    _pendingRewards->onPendingRewardRemovedRx()
        .Subscribe([this](const Rewards::PendingRewardData&) { TryStart(); })
        .AddTo(_activationCollector);
    _pendingRewards->onPendingRewardAddedRx()
        .Subscribe([this](const Rewards::PendingRewardData&) { TryStart(); })
        .AddTo(_activationCollector);
    // If the replay starts the tutorial, Start clears the collector before this subscription is
    // added to it. The subscription then lives on, and the check at the top of TryStart makes its
    // later calls harmless.
    _fieldState->anyItemAssignedToCell()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>&) { TryStart(); })
        .AddTo(_activationCollector);
}

UpgradeGeneratorTutorial::UpgradeGeneratorTutorial(std::shared_ptr<IStoryService> storyService,
                                                   std::shared_ptr<ITutorialService> tutorialService,
                                                   std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState)
    : Tutorial(std::move(storyService), std::move(tutorialService)), _fieldState(std::move(fieldState)) {}

const std::string& UpgradeGeneratorTutorial::id() const {
    static const std::string kId = ID;
    return kId;
}

// Accepts null, so callers can pass a cell's or a stream's item on unchecked.
bool UpgradeGeneratorTutorial::IsUpgradedPlantGenerator(const MergeField::FieldItem* item) {
    if (!item) return false;
    const auto& descriptor = item->descriptor();
    return descriptor.type == MergeField::EItemType::Generator && descriptor.categoryId == kPlantGeneratorCategory &&
           descriptor.lvl == kUpgradedLevel;
}

bool UpgradeGeneratorTutorial::HasTwoUpgradedGenerators() const {
    int found = 0;
    const int32_t total = _fieldState->cellTotalCount();
    for (int32_t index = 0; index < total; ++index) {
        const MergeField::HexCell* cell = (*_fieldState)[index];
        if (!cell || cell->isEmpty() || !IsUpgradedPlantGenerator(cell->itemReactive().get())) continue;
        // Stops at the second match, as further generators change nothing.
        if (++found >= 2) return true;
    }
    return false;
}

void UpgradeGeneratorTutorial::OnActivated() {
    if (HasTwoUpgradedGenerators()) {
        Start();
        return;
    }
    _fieldState->anyItemAssignedToCell()
        .Subscribe([this](const std::shared_ptr<MergeField::FieldItem>& item) {
            // The arriving item is tested first, so the whole field is scanned only when a
            // matching generator lands. That item alone is not enough: the scan must find two.
            if (!isStartRequested() && IsUpgradedPlantGenerator(item.get()) && HasTwoUpgradedGenerators()) Start();
        })
        .AddTo(_activationCollector);
}

void UpgradeGeneratorTutorial::OnStarted() {
    // Runs after StartNow has requested the tutorial's own chapter, so this request comes second.
    // The task is not awaited.
    task::Forget(_storyService->EnqueueChapter(NEXT_CHAPTER, -1));
}

} // namespace Orchardy::Scripts::Story
