#include "story/steps/StoryStepKinds.h"

#include "story/controllers/StepControllerRegistry.h"
#include "story/steps/chores/ChoreStepControllers.h"
#include "story/steps/orders/OrderStepControllers.h"

namespace Orchardy::Scripts::Story::StepControllers {

void RegisterStoryStepControllers(StepControllerRegistry& registry) {
    using namespace Data;
    registry.Register<ChoreEnoughCoinsWaiterStepData, ChoreEnoughCoinsWaiterStepController>(1);
    registry.Register<ChoreFlaskWaiterStepData, ChoreFlaskWaiterStepController>(2);
    registry.Register<EndOfStoryStepData, EndOfStoryStepController>(3);
    registry.Register<MortarToolUnlockStepData, MortarToolUnlockStepController>(4);
    registry.Register<FlaskToolUnlockStepData, FlaskToolUnlockStepController>(5);
    registry.Register<ChoreStepData, ChoreStepController>(7);
    registry.Register<PotUnlockStepData, PotUnlockStepController>(18);
    registry.Register<CreateOrderStepData, CreateOrderStepController>(19);
    registry.Register<SetAutomaticOrderCreationStepData, SetAutomaticOrderCreationStepController>(20);
    registry.Register<SetHintServiceActiveStepData, SetHintServiceActiveStepController>(21);
    registry.Register<RuvaraSpecialEventStepData, RuvaraSpecialEventStepController>(22);
    registry.Register<HardcodedActionStepData, HardcodedActionStepController>(23);
    registry.Register<DelayStepData, DelayStepController>(24);
    registry.Register<GrantRewardStepData, GrantRewardStepController>(33);
}

} // namespace Orchardy::Scripts::Story::StepControllers
