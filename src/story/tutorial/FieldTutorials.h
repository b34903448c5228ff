#pragma once
#include "story/tutorial/Tutorial.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::MergeField {
class FieldItem;
class IReadOnlyMergeFieldState;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
}

namespace Orchardy::Scripts::Story {

// The watchers that look at the field: they live in the merge screen's
// container, a new one per load, so one that was waiting when the screen
// unloaded waits again from the start on the next load.

// Starts once a fourth-level plant generator waits on top of the pending
// stack and the field has room to take it.
class PendingGeneratorTutorial final : public Tutorial {
public:
    static constexpr const char* ID = "tutorial_pending_plant_generator";
    static constexpr const char* PENDING_REWARD_ID = "PlantGenerator4";

    PendingGeneratorTutorial(std::shared_ptr<IStoryService> storyService, std::shared_ptr<ITutorialService> tutorialService,
                             std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                             std::shared_ptr<Rewards::IPendingRewardService> pendingRewards);
    const std::string& id() const override;

protected:
    void OnActivated() override;

private:
    bool TryStart();

    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    std::shared_ptr<Rewards::IPendingRewardService> _pendingRewards;
};

// Starts once two plant generators of level 4 stand on the field, however
// the second arrived; the mushroom chapter follows its own.
class UpgradeGeneratorTutorial final : public Tutorial {
public:
    static constexpr const char* ID = "tutorial_generator_upgrade";
    static constexpr const char* NEXT_CHAPTER = "tutorial_produce_mushrooms";

    UpgradeGeneratorTutorial(std::shared_ptr<IStoryService> storyService, std::shared_ptr<ITutorialService> tutorialService,
                             std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState);
    const std::string& id() const override;

protected:
    void OnActivated() override;
    void OnStarted() override;

private:
    static bool IsUpgradedPlantGenerator(const MergeField::FieldItem* item);
    bool HasTwoUpgradedGenerators() const;

    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
};

} // namespace Orchardy::Scripts::Story
