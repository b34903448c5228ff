/*
 * Pairs the data type of a story step with the controller that runs it, and gives each pair a
 * number for its place in the testing order. Everything goes into the registry passed in, through
 * one call per pair. The numbers rise down the list and none is used twice, so a new kind has to
 * be given its place with its neighbours in mind.
 */
#include "story/steps/StoryStepKinds.h"

#include "story/controllers/StepControllerRegistry.h"
#include "story/steps/MessengerStepData.h"
#include "story/steps/chores/ChoreStepControllers.h"
#include "story/steps/orders/OrderStepControllers.h"
#include "story/steps/scene/SceneStepControllers.h"
#include "story/steps/tutorial/TutorialStepControllers.h"

namespace Orchardy::Scripts::Story::StepControllers {

// Nothing is returned, so unlike RegisterSettingsComponents this gives the caller no success flag
// to check.
void RegisterStoryStepControllers(StepControllerRegistry& registry) {
    using namespace Data;
    // The first template argument is the data type, the second its controller. Both are
    // compile-time types, so their headers must be included above.
    registry.Register<ChoreEnoughCoinsWaiterStepData, ChoreEnoughCoinsWaiterStepController>(1);
    registry.Register<ChoreFlaskWaiterStepData, ChoreFlaskWaiterStepController>(2);
    registry.Register<EndOfStoryStepData, EndOfStoryStepController>(3);
    registry.Register<MortarToolUnlockStepData, MortarToolUnlockStepController>(4);
    registry.Register<FlaskToolUnlockStepData, FlaskToolUnlockStepController>(5);
    registry.Register<TutorialSetCellsStateStepData, TutorialSetCellsStateStepController>(6);
    registry.Register<ChoreStepData, ChoreStepController>(7);
    registry.Register<IntroStepData, IntroStepController>(8);
    // Place 9 is not used in this list: the numbers go from 8 straight to 10.
    registry.Register<MessengerStepData, MessengerStepController>(10);
    registry.Register<InteractionStepData, InteractionStepController>(11);
    registry.Register<UiVisibilityStepData, UiVisibilityStepController>(12);
    registry.Register<SceneSwitchStepData, SceneSwitchStepController>(13);
    // Places 14 to 17 are not used in this list either. Renumbering to close the gap would move
    // the later kinds in the testing order.
    registry.Register<PotUnlockStepData, PotUnlockStepController>(18);
    registry.Register<CreateOrderStepData, CreateOrderStepController>(19);
    registry.Register<SetAutomaticOrderCreationStepData, SetAutomaticOrderCreationStepController>(20);
    registry.Register<SetHintServiceActiveStepData, SetHintServiceActiveStepController>(21);
    registry.Register<RuvaraSpecialEventStepData, RuvaraSpecialEventStepController>(22);
    registry.Register<HardcodedActionStepData, HardcodedActionStepController>(23);
    registry.Register<DelayStepData, DelayStepController>(24);
    registry.Register<TutorialDynamicInteractionStepData, TutorialDynamicInteractionStepController>(25);
    registry.Register<TutorialInteractionStepData, TutorialInteractionStepController>(26);
    registry.Register<TutorialActivationStepData, TutorialActivationStepController>(27);
    // The names differ in this pair: the data type says TutorialCellOverride, the controller
    // SetCellsOverride.
    registry.Register<TutorialCellOverrideStepData, SetCellsOverrideStepController>(28);
    registry.Register<LoginRewardsOpenWindowStepData, LoginRewardsOpenWindowStepController>(29);
    registry.Register<LoginRewardsClaimTodayStepData, LoginRewardsClaimTodayStepController>(30);
    registry.Register<LoginRewardsCloseWindowStepData, LoginRewardsCloseWindowStepController>(31);
    registry.Register<SeasonPassOpenMainWindowStepData, SeasonPassOpenMainWindowStepController>(32);
    registry.Register<GrantRewardStepData, GrantRewardStepController>(33);
    registry.Register<StickerHowToOpenWindowStepData, StickerHowToOpenWindowStepController>(34);
}

} // namespace Orchardy::Scripts::Story::StepControllers
