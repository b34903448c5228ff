/*
 * Maps the type names a chapter file may use to factories that make a record of the matching kind.
 * Add keeps names unique across full names and step types together, so a name can resolve to one
 * kind at most. Create relies on that when it searches the full names and then the step types.
 * WithKnownKinds fills a registry through the same Add, so a clash among the built-in kinds throws
 * while the registry is being built.
 */
#include "story/engine/StepTypeRegistry.h"

#include "story/engine/StepData.h"
#include "story/engine/TowerRenovationStepData.h"
#include "story/steps/MessengerStepData.h"
#include "story/steps/TowerCameraFocusStepData.h"
#include "story/steps/TowerCleanupStepData.h"
#include "story/steps/TowerIntroStepData.h"
#include "story/steps/TowerRoomUnlockStepData.h"
#include "story/steps/TowerStylingStepData.h"
#include "story/steps/chores/ChoreStepsData.h"
#include "story/steps/orders/OrderStepsData.h"
#include "story/steps/scene/SceneStepsData.h"
#include "story/steps/tutorial/TutorialStepsData.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Story {

namespace {
// For kinds that declare their own STEP_TYPE. A kind without one would pick up the constant
// inherited from its base, such as "BaseStep" from StepData, and Add would refuse it as a
// duplicate.
template <class T>
void RegisterKind(StepTypeRegistry& registry) {
    registry.Register<T>(T::FULL_NAME, T::STEP_TYPE);
}
} // namespace

void StepTypeRegistry::Add(std::string fullName, std::string stepType, Factory factory) {
    if (fullName.empty() || !factory) throw std::logic_error("StepTypeRegistry: a kind needs a full name and a factory");
    // The new name is checked against both sets, because a full name equal to another kind's step
    // type would hide that kind: Create tries full names first.
    if (FindByFullName(fullName) != nullptr || FindByStepType(fullName) != nullptr)
        throw std::logic_error(fmt::format("StepTypeRegistry: '{}' is registered twice", fullName));
    // Kinds without a step type skip this check, so several of them can coexist. The new entry is
    // not in the list yet, so a kind whose full name and step type are equal is accepted; both
    // lead to the same entry.
    if (!stepType.empty() && (FindByStepType(stepType) != nullptr || FindByFullName(stepType) != nullptr))
        throw std::logic_error(fmt::format("StepTypeRegistry: step type '{}' is registered twice", stepType));
    // Stored only after the checks, so a refused kind leaves the registry as it was.
    _entries.push_back(Entry{std::move(fullName), std::move(stepType), std::move(factory)});
}

std::unique_ptr<StepTypeRegistry::StepData> StepTypeRegistry::Create(std::string_view name) const {
    const Entry* entry = FindByFullName(name);
    if (entry == nullptr) entry = FindByStepType(name);
    // An unknown name gives null and not an exception, so the caller must test the result before
    // using it.
    if (entry == nullptr) return nullptr;
    // The factory runs on each call, so records are not shared between steps. The new record holds
    // its defaults; its fields are not read here.
    return entry->factory();
}

StepTypeRegistry StepTypeRegistry::WithKnownKinds() {
    using namespace StepControllers::Data;
    StepTypeRegistry registry;
    registry.Register<StepData>(StepData::FULL_NAME, StepData::STEP_TYPE);
    // Registered without a step type, so a chapter file reaches this kind by its full class name
    // only.
    registry.Register<TowerRenovationStepData>(TowerRenovationStepData::FULL_NAME);
    registry.Register<MessengerStepData>(MessengerStepData::FULL_NAME, MessengerStepData::STEP_TYPE);
    registry.Register<TowerIntroStepData>(TowerIntroStepData::FULL_NAME, TowerIntroStepData::STEP_TYPE);
    registry.Register<TowerRoomUnlockStepData>(TowerRoomUnlockStepData::FULL_NAME, TowerRoomUnlockStepData::STEP_TYPE);
    registry.Register<TowerStylingStepData>(TowerStylingStepData::FULL_NAME, TowerStylingStepData::STEP_TYPE);
    registry.Register<TowerCleanupStepData>(TowerCleanupStepData::FULL_NAME, TowerCleanupStepData::STEP_TYPE);
    registry.Register<TowerCameraFocusStepData>(TowerCameraFocusStepData::FULL_NAME, TowerCameraFocusStepData::STEP_TYPE);
    // The order of these calls does not affect lookup, since names are unique and compared whole.
    // This differs from StepControllerRegistry, where a derived kind must be tested before its
    // base.
    RegisterKind<ChoreStepData>(registry);
    RegisterKind<ChoreEnoughCoinsWaiterStepData>(registry);
    RegisterKind<ChoreFlaskWaiterStepData>(registry);
    RegisterKind<FlaskToolUnlockStepData>(registry);
    RegisterKind<MortarToolUnlockStepData>(registry);
    RegisterKind<PotUnlockStepData>(registry);
    RegisterKind<CreateOrderStepData>(registry);
    RegisterKind<SetAutomaticOrderCreationStepData>(registry);
    RegisterKind<SetHintServiceActiveStepData>(registry);
    RegisterKind<DelayStepData>(registry);
    RegisterKind<HardcodedActionStepData>(registry);
    RegisterKind<GrantRewardStepData>(registry);
    RegisterKind<EndOfStoryStepData>(registry);
    RegisterKind<RuvaraSpecialEventStepData>(registry);
    RegisterKind<SceneSwitchStepData>(registry);
    RegisterKind<UiVisibilityStepData>(registry);
    RegisterKind<InteractionStepData>(registry);
    RegisterKind<IntroStepData>(registry);
    RegisterKind<LoginRewardsOpenWindowStepData>(registry);
    RegisterKind<StickerHowToOpenWindowStepData>(registry);
    RegisterKind<LoginRewardsClaimTodayStepData>(registry);
    RegisterKind<LoginRewardsCloseWindowStepData>(registry);
    RegisterKind<SeasonPassOpenMainWindowStepData>(registry);
    RegisterKind<TutorialInteractionStepData>(registry);
    RegisterKind<TutorialDynamicInteractionStepData>(registry);
    RegisterKind<TutorialActivationStepData>(registry);
    RegisterKind<TutorialSetCellsStateStepData>(registry);
    RegisterKind<TutorialCellOverrideStepData>(registry);
    return registry;
}

// The match is exact and case-sensitive. The pointer leads into _entries, so it holds only until
// the next Add.
const StepTypeRegistry::Entry* StepTypeRegistry::FindByFullName(std::string_view name) const {
    for (const Entry& entry : _entries) {
        if (entry.fullName == name) return &entry;
    }
    return nullptr;
}

const StepTypeRegistry::Entry* StepTypeRegistry::FindByStepType(std::string_view name) const {
    // Kinds without a step type store an empty one, so without this check an empty name would
    // match the first of them, and Create would build a record for a step that names no kind.
    if (name.empty()) return nullptr;
    for (const Entry& entry : _entries) {
        if (entry.stepType == name) return &entry;
    }
    return nullptr;
}

} // namespace Orchardy::Scripts::Story
