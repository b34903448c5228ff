/*
 * Declares the controllers that carry out the order, hint, delay, action, reward and event steps,
 * each tied to its step data type by the template argument of its base. Those that end at a later
 * moment through a timer or a card derive from WaitingStepController, the rest from StepController
 * directly. Services come in through the constructor as shared pointers, and Create builds a
 * controller from a resolver where services are needed. The work is done in Execute, which
 * receives the callback that ends the step.
 */
#pragma once
#include "story/controllers/WaitingStepController.h"
#include "story/steps/orders/OrderStepsData.h"

#include "platform/rx/SerialDisposable.h"

#include <memory>

namespace di {
// Forward declarations are enough in this header, as the services appear only in references and
// shared pointers; the .cpp includes the full types where it calls them.
class Resolver;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class IOrdersPanelView;
class OrderServiceFacade;
class HintService;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}
namespace Orchardy::Scripts::MergeField {
class IItemProgressRewardsDisabler;
}
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
}
namespace Orchardy::Scripts::Events::Ruvara {
class IRuvaraSpecialEvent;
}

namespace Orchardy::Scripts::Story::StepControllers {

// Adds a scripted order and, if the step asks for it, stays until the order's card exists. Dispose
// is overridden because the view timeout is held here, beside what the base class holds.
class CreateOrderStepController final : public WaitingStepController<Data::CreateOrderStepData> {
public:
    static constexpr const char* NAME = "CreateOrderStepController";
    // This order's art needs a moment on the board before it can be shown.
    static constexpr const char* DELAYED_ORDER_NAME = "MemoryPotion2";
    // Seconds to wait before creating the order named above; other names get 0.
    static constexpr float DELAYED_ORDER_SECONDS = 1.0f;
    // Seconds until the step ends when its order is already held.
    static constexpr float HELD_ORDER_SECONDS = 1.0f;
    // Limits the quiet time, not the total: another order's card starts the count again. The
    // message reported on timeout spells out "2 s", so it has to change along with this value.
    static constexpr float VIEW_TIMEOUT_SECONDS = 2.0f;

    static std::shared_ptr<CreateOrderStepController> Create(di::Resolver& resolver);
    // `ordersPanel` may be null (a board without cards): waiting for a card then gives up at once.
    CreateOrderStepController(std::shared_ptr<Orders::IOrdersService> ordersService,
                              std::shared_ptr<Orders::IOrdersPanelView> ordersPanel);
    std::string_view typeName() const override { return NAME; }
    void Dispose() override;

protected:
    void Execute(Action onComplete) override;

private:
    bool IsOrderHeld() const;
    void CreateOrder();
    // Starts the timeout afresh, or does nothing once the step no longer waits.
    void RestartViewTimeout();
    // Ends the step without its card and reports the reason; the order must have been added
    // before.
    void GiveUpOnView(const char* why);

    std::shared_ptr<Orders::IOrdersService> _ordersService;
    std::shared_ptr<Orders::IOrdersPanelView> _ordersPanelView;
    // Kept apart from _collector because it is replaced and stopped while the card subscription
    // stays in place.
    rx::SerialDisposable _viewTimeout;
};

// Sets automatic order creation to the step's isActive and ends within Execute, with no wait.
class SetAutomaticOrderCreationStepController final : public StepController<Data::SetAutomaticOrderCreationStepData> {
public:
    static constexpr const char* NAME = "SetAutomaticOrderCreationStepController";
    static std::shared_ptr<SetAutomaticOrderCreationStepController> Create(di::Resolver& resolver);
    explicit SetAutomaticOrderCreationStepController(std::shared_ptr<Orders::OrderServiceFacade> facade);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Orders::OrderServiceFacade> _orderServiceFacade;
};

// Sets the hint service active or inactive by the step's isActive, also without a wait.
class SetHintServiceActiveStepController final : public StepController<Data::SetHintServiceActiveStepData> {
public:
    static constexpr const char* NAME = "SetHintServiceActiveStepController";
    static std::shared_ptr<SetHintServiceActiveStepController> Create(di::Resolver& resolver);
    explicit SetHintServiceActiveStepController(std::shared_ptr<Orders::HintService> hintService);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Orders::HintService> _hintService;
};

// Needs no service, so it has neither a Create nor a constructor of its own.
class DelayStepController final : public WaitingStepController<Data::DelayStepData> {
public:
    static constexpr const char* NAME = "DelayStepController";
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;
};

// Runs the action whose id the step data gives. A new action needs an id constant here and a
// branch in Execute; without the branch its id is logged as unknown.
class HardcodedActionStepController final : public StepController<Data::HardcodedActionStepData> {
public:
    static constexpr const char* NAME = "HardcodedActionStepController";
    // These ids are compared with customActionId exactly, upper and lower case included, so
    // changing one means changing the story data too.
    static constexpr const char* FAMILIAR_QUEST_ACTIVATION = "FamiliarQuestActivation";
    static constexpr const char* SWITCH_PROGRESS_REWARDS = "SwitchProgressRewards";

    static std::shared_ptr<HardcodedActionStepController> Create(di::Resolver& resolver);
    // Either may be null while its feature is absent; its action then only logs.
    HardcodedActionStepController(std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
                                  std::shared_ptr<MergeField::IItemProgressRewardsDisabler> rewardsDisabler);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Quests::IFamiliarQuestService> _familiarQuestService;
    std::shared_ptr<MergeField::IItemProgressRewardsDisabler> _itemProgressRewardsDisabler;
};

// Starts the grant and ends without waiting for it.
class GrantRewardStepController final : public StepController<Data::GrantRewardStepData> {
public:
    static constexpr const char* NAME = "GrantRewardStepController";
    // Handed to GrantRewards for any story step, whichever step grants the rewards.
    static constexpr const char* REWARD_SOURCE = "Story Reward";

    static std::shared_ptr<GrantRewardStepController> Create(di::Resolver& resolver);
    explicit GrantRewardStepController(std::shared_ptr<Rewards::IGrantRewardService> grantRewardService);
    std::string_view typeName() const override { return NAME; }
    // The rewards are promised before the step ends: a restart that replayed
    // the step would promise them twice.
    bool savesStoryOncePassed() const override { return true; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Rewards::IGrantRewardService> _grantRewardService;
};

// Never ends: the chapter rests here while the player plays on.
class EndOfStoryStepController final : public StepController<Data::EndOfStoryStepData> {
public:
    static constexpr const char* NAME = "EndOfStoryStepController";
    std::string_view typeName() const override { return NAME; }
    bool restsChapter() const override { return true; }

protected:
    // The callback is dropped uncalled, which is what keeps the step from ending.
    void Execute(Action) override {}
};

// Activates the event if there is one and ends at once in either case.
class RuvaraSpecialEventStepController final : public StepController<Data::RuvaraSpecialEventStepData> {
public:
    static constexpr const char* NAME = "RuvaraSpecialEventStepController";
    static std::shared_ptr<RuvaraSpecialEventStepController> Create(di::Resolver& resolver);
    // Null while the event is absent: the step then only logs.
    explicit RuvaraSpecialEventStepController(std::shared_ptr<Events::Ruvara::IRuvaraSpecialEvent> ruvara);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Events::Ruvara::IRuvaraSpecialEvent> _ruvaraSpecialEvent;
};

} // namespace Orchardy::Scripts::Story::StepControllers
