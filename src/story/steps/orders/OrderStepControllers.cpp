/*
 * Runs the story steps that deal with orders, hints, delays, scripted actions, rewards and the
 * Ruvara event. Create takes the services from the resolver and the constructor keeps them;
 * Execute then reads stepData and sees to the end of the step. CreateOrderStep and DelayStep give
 * onComplete to BeginWait and end later through Finish, whereas the other steps here call
 * onComplete before Execute returns. Order creation has the longest path: look for the order, wait
 * if its name asks for it, watch the panel, add the order, then finish on its card or on a
 * timeout.
 */
#include "story/steps/orders/OrderStepControllers.h"

#include "events/ruvara/IRuvaraSpecialEvent.h"
#include "merge_field/discovery/IItemProgressRewardsDisabler.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderServiceFacade.h"
#include "orders/hints/HintService.h"
#include "orders/panel/IOrdersPanelView.h"
#include "quests/familiar/IFamiliarQuestService.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/Timers.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Story::StepControllers {

// ---- CreateOrderStep -----------------------------------------------------

std::shared_ptr<CreateOrderStepController> CreateOrderStepController::Create(di::Resolver& resolver) {
    // Optional here: scene services (bound only by the scene that holds them).
    return std::make_shared<CreateOrderStepController>(resolver.Resolve<Orders::IOrdersService>(),
                                                       resolver.TryResolve<Orders::IOrdersPanelView>());
}

CreateOrderStepController::CreateOrderStepController(std::shared_ptr<Orders::IOrdersService> ordersService,
                                                     std::shared_ptr<Orders::IOrdersPanelView> ordersPanel)
    : _ordersService(std::move(ordersService)), _ordersPanelView(std::move(ordersPanel)) {}

// The timer is stopped before the base class is disposed, since its callback holds a bare pointer
// to this controller.
void CreateOrderStepController::Dispose() {
    _viewTimeout.Dispose();
    WaitingStepController::Dispose();
}

// Goes through the orders now held and compares names, as the step data knows an order by name and
// not by the id the collection pairs it with. Null entries are skipped.
bool CreateOrderStepController::IsOrderHeld() const {
    for (const auto& [id, order] : _ordersService->ordersRx())
        if (order && order->name() == stepData->orderName) return true;
    return false;
}

// Opens the wait, then takes one of two paths: an order already held ends the step after a pause;
// otherwise CreateOrder runs and settles the end itself.
void CreateOrderStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // A replay after a restart finds its order from the first run.
    if (IsOrderHeld()) {
        // This path adds no second order of the same name and does not look at isWaitForView: the
        // step ends 1 s later, card or no card.
        After(HELD_ORDER_SECONDS, [this] { Finish(); });
        return;
    }
    // Only an exact match is held back: "MemoryPotion2" is created after 1 s, any other name with
    // a wait of 0.
    const float wait = stepData->orderName == DELAYED_ORDER_NAME ? DELAYED_ORDER_SECONDS : 0.0f;
    After(wait, [this] { CreateOrder(); });
}

// Adds the order by one of three routes. Without isWaitForView the step ends as soon as the order
// is added; with it but no panel the order is still added and the step gives up on the card; with
// a panel the step ends on the order's card or on the timeout.
void CreateOrderStepController::CreateOrder() {
    if (!stepData->isWaitForView) {
        _ordersService->CreateCustomOrder(stepData->ingredients, stepData->clientId, stepData->orderName, -1, false);
        Finish();
        return;
    }
    if (!_ordersPanelView) {
        _ordersService->CreateCustomOrder(stepData->ingredients, stepData->clientId, stepData->orderName, -1, false);
        GiveUpOnView("the merge screen has no orders panel");
        return;
    }
    // Watched before the order exists: the panel may make its card while the order is added.
    const std::string name = stepData->orderName;
    // The panel may report cards of other orders too, so they are matched by name. The name is
    // captured by value, which keeps the callback independent of stepData.
    _ordersPanelView->onOrderViewCreatedRx()
        .Subscribe([this, name](const Orders::IOrdersPanelView::OrderViewCreated& created) {
            if (created.first && created.first->name() == name) {
                // Stopped before Finish, so the timeout can't fire for a step that has its card.
                _viewTimeout.Dispose();
                Finish();
                return;
            }
            // Another order's card, or one without an order, shows that the panel is still at
            // work, so the 2 s start again: such a card at 1.5 s moves the deadline to 3.5 s.
            RestartViewTimeout();
        })
        .AddTo(_collector);
    // Armed before the order is added: if the card is made during the call below, the callback
    // above finds this timer and disposes it.
    RestartViewTimeout();
    _ordersService->CreateCustomOrder(stepData->ingredients, stepData->clientId, stepData->orderName, -1, false);
}

void CreateOrderStepController::RestartViewTimeout() {
    // Keeps a card reported after the end of the step from arming a timeout for it.
    if (!isWaiting()) return;
    // Set replaces the timer held so far, so at most one timeout is pending.
    _viewTimeout.Set(rx::Timer(VIEW_TIMEOUT_SECONDS).Subscribe([this](int64_t) {
        // Giving up disposes this timer and the lambda with it.
        CreateOrderStepController* self = this;
        if (self->isWaiting()) self->GiveUpOnView("no order card was made for 2 s");
    }));
}

// The chapter goes on rather than resting on a card that never comes; the
// order itself is on the board.
void CreateOrderStepController::GiveUpOnView(const char* why) {
    // When the timer called, this destroys its lambda, so `why` must not point into it; both
    // callers pass string literals.
    _viewTimeout.Dispose();
    Core::DebugExtension::ReportErrorAsException(fmt::format(
        "[CreateOrderStep] Step {}: no card of order '{}' ({}); the step ends without it", stepData->id, stepData->orderName, why));
    Finish();
}

// ---- switches ------------------------------------------------------------

std::shared_ptr<SetAutomaticOrderCreationStepController> SetAutomaticOrderCreationStepController::Create(di::Resolver& resolver) {
    return std::make_shared<SetAutomaticOrderCreationStepController>(resolver.Resolve<Orders::OrderServiceFacade>());
}

SetAutomaticOrderCreationStepController::SetAutomaticOrderCreationStepController(std::shared_ptr<Orders::OrderServiceFacade> facade)
    : _orderServiceFacade(std::move(facade)) {}

// The switch stays as set when the step ends; nothing here turns it back.
void SetAutomaticOrderCreationStepController::Execute(Action onComplete) {
    _orderServiceFacade->isOrdersAutocreationEnabled(stepData->isActive);
    onComplete();
}

std::shared_ptr<SetHintServiceActiveStepController> SetHintServiceActiveStepController::Create(di::Resolver& resolver) {
    return std::make_shared<SetHintServiceActiveStepController>(resolver.Resolve<Orders::HintService>());
}

SetHintServiceActiveStepController::SetHintServiceActiveStepController(std::shared_ptr<Orders::HintService> hintService)
    : _hintService(std::move(hintService)) {}

// Like the automatic order switch, this is applied at once and not undone at the end of the step.
void SetHintServiceActiveStepController::Execute(Action onComplete) {
    _hintService->SetActive(stepData->isActive);
    onComplete();
}

// ---- DelayStep -----------------------------------------------------------

void DelayStepController::Execute(Action onComplete) {
    // BeginWait comes first because Finish takes no argument: the callback has to be handed over
    // before the timer can end the step.
    BeginWait(std::move(onComplete));
    After(stepData->seconds, [this] { Finish(); });
}

// ---- HardcodedActionStep -------------------------------------------------

std::shared_ptr<HardcodedActionStepController> HardcodedActionStepController::Create(di::Resolver& resolver) {
    // Optional here: the field's content (no content system).
    return std::make_shared<HardcodedActionStepController>(resolver.Resolve<Quests::IFamiliarQuestService>(),
                                                           resolver.TryResolve<MergeField::IItemProgressRewardsDisabler>());
}

HardcodedActionStepController::HardcodedActionStepController(
    std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest,
    std::shared_ptr<MergeField::IItemProgressRewardsDisabler> rewardsDisabler)
    : _familiarQuestService(std::move(familiarQuest)), _itemProgressRewardsDisabler(std::move(rewardsDisabler)) {}

// Picks the action by its id. An unknown id or a missing service is only logged, and each branch
// goes on to onComplete, so neither holds the chapter up.
void HardcodedActionStepController::Execute(Action onComplete) {
    const std::string& id = stepData->customActionId;
    if (id == FAMILIAR_QUEST_ACTIVATION) {
        if (_familiarQuestService) _familiarQuestService->ActivateFamiliarQuest();
        else platform::Log::Warning("[HardcodedActionStep] no familiar quest in this game; {} does nothing", id);
    } else if (id == SWITCH_PROGRESS_REWARDS) {
        // A toggle and not a setting: it writes the opposite of what it reads, so rewards that are
        // on go off, and running the action a second time puts them on again.
        if (_itemProgressRewardsDisabler)
            _itemProgressRewardsDisabler->rewardsEnabled(!_itemProgressRewardsDisabler->rewardsEnabled());
        else platform::Log::Warning("[HardcodedActionStep] no item progress in this game; {} does nothing", id);
    } else {
        Core::DebugExtension::LogError("Custom Action with id " + id + " don't exist");
    }
    onComplete();
}

// ---- GrantRewardStep -----------------------------------------------------

std::shared_ptr<GrantRewardStepController> GrantRewardStepController::Create(di::Resolver& resolver) {
    return std::make_shared<GrantRewardStepController>(resolver.Resolve<Rewards::IGrantRewardService>());
}

GrantRewardStepController::GrantRewardStepController(std::shared_ptr<Rewards::IGrantRewardService> grantRewardService)
    : _grantRewardService(std::move(grantRewardService)) {}

void GrantRewardStepController::Execute(Action onComplete) {
    // Only a list that was left out or null counts as an error. An empty list passes this check
    // and reaches GrantRewards with nothing in it.
    if (!stepData->rewards) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[GrantRewardStep] Step {} has no rewards; it ends granting nothing", stepData->id));
        onComplete();
        return;
    }
    const std::vector<Rewards::PendingRewardData> rewards = *stepData->rewards;
    // Not awaited: the grant runs its own window while the chapter goes on.
    Core::DebugExtension::ForgetWithReport(_grantRewardService->GrantRewards(rewards, false, REWARD_SOURCE, false));
    // The end of the step therefore doesn't tell whether the player has received the rewards yet.
    onComplete();
}

// ---- ActivateRuvaraSpecialEvent ------------------------------------------

std::shared_ptr<RuvaraSpecialEventStepController> RuvaraSpecialEventStepController::Create(di::Resolver& resolver) {
    // Optional here: the event (bound only by the merge screen, the scene that runs it).
    return std::make_shared<RuvaraSpecialEventStepController>(resolver.TryResolve<Events::Ruvara::IRuvaraSpecialEvent>());
}

RuvaraSpecialEventStepController::RuvaraSpecialEventStepController(std::shared_ptr<Events::Ruvara::IRuvaraSpecialEvent> ruvara)
    : _ruvaraSpecialEvent(std::move(ruvara)) {}

// The step ends in this same call whether or not there is an event to activate, so later steps
// can't take its end as a sign that the event is running.
void RuvaraSpecialEventStepController::Execute(Action onComplete) {
    if (_ruvaraSpecialEvent) _ruvaraSpecialEvent->Activate();
    else platform::Log::Warning("[RuvaraSpecialEventStep] no Ruvara event in this game; step {} does nothing", stepData->id);
    onComplete();
}

} // namespace Orchardy::Scripts::Story::StepControllers
