/*
 * Replaces the familiar quest with one whose state a test moves by hand through public reactive
 * fields. The accessors hand out those same fields, so a service subscribed to them sees a change
 * as soon as the test sets it. The window, field item and merge screen calls do nothing or return
 * a finished task.
 */
#pragma once
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "quests/familiar/IFamiliarQuestService.h"

namespace questoffertest {

namespace Quests = Orchardy::Scripts::Quests;

// The familiar quest's stages as the test moves them.
class FamiliarQuestFake final : public Quests::IFamiliarQuestService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsActive() const override { return active; }
    const rx::IReadOnlyReactiveProperty<bool>& isFamiliarQuestsReadyToCollect() const override { return ready; }
    const rx::IReadOnlyReactiveProperty<Quests::FamiliarStateData>& familiarStateData() const override { return state; }
    // There is no stage data here; code under test has to manage with the stage index.
    const Quests::FamiliarQuestStageData* currentStageData() const override { return nullptr; }
    int currentStageIndex() const override { return stage; }
    rx::Observable<rx::Unit> onStageChangedRx() const override { return stageChanged.AsObservable(); }
    // Only switches the quest on; the stage stays as it is and no stage change is announced.
    void ActivateFamiliarQuest() override { active.SetValue(true); }
    task::Task<void> OpenFamiliarQuestWindow(bool) override { return task::CompletedTask(); }
    void CollectItemFromField(platform::Rect) override {}
    void BindMergeScreen(std::shared_ptr<const Orchardy::Scripts::MergeField::IReadOnlyMergeFieldState>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::MergeFieldService>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::IFieldItemStorage>,
                         std::shared_ptr<Orchardy::Scripts::MergeField::FieldItemActions>) override {}
    void UnbindMergeScreen() override {}
    task::Task<void> CompleteStageChangeSequence() override { return task::CompletedTask(); }
    bool IsFamiliarQuestItem(const std::string&) const override { return false; }

    // The index moves before the event, so a subscriber that reads currentStageIndex() in its
    // handler already gets the new stage.
    void NextStage() {
        ++stage;
        stageChanged.OnNext(rx::Unit{});
    }

    rx::ReactiveProperty<bool> active{false}, ready{false};
    rx::ReactiveProperty<Quests::FamiliarStateData> state{Quests::FamiliarStateData{}};
    rx::Subject<rx::Unit> stageChanged;
    // Counted from zero. A test may set it directly to begin in a later stage without an event.
    int stage = 0;
};

} // namespace questoffertest
