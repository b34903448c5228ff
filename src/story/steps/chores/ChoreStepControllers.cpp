/*
 * Runs the story steps that wait for a chore, for coins or for the flask, and those that make a
 * tool or pot ready to unlock. Execute stores the completion callback with BeginWait, then
 * subscribes to a stream or starts a timer whose callback calls Finish. Finish takes the callback
 * out before calling it, so when several sources fire only the first ends the step. Subscriptions
 * and timers go into the step's collector, which Finish clears. The Create functions take the
 * needed services from the resolver and pass them to the constructors.
 */
#include "story/steps/chores/ChoreStepControllers.h"

#include "merge_screen/tools/IFlaskTool.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/rx/Timers.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Story::StepControllers {

using MergeScreen::Tools::EToolLockState;

// ---- ChoreStep -----------------------------------------------------------

std::shared_ptr<ChoreStepController> ChoreStepController::Create(di::Resolver& resolver) {
    return std::make_shared<ChoreStepController>(resolver.Resolve<Progress::IPlayerProgressService>());
}

ChoreStepController::ChoreStepController(std::shared_ptr<Progress::IPlayerProgressService> playerProgress)
    : _playerProgressService(std::move(playerProgress)) {}

void ChoreStepController::Execute(Action onComplete) {
    const std::string fullId = stepData->fullChoreId();
    // Must come before the check below: Finish does nothing while no callback is stored, so an
    // already completed chore would otherwise leave the step waiting.
    BeginWait(std::move(onComplete));
    if (_playerProgressService->IsChoreCompleted(fullId)) {
        platform::Log::Info("DayChoreStepController: Chore already completed: {}", fullId);
        Finish();
        return;
    }
    // First lets through only this chore's id, so the completion of another chore does not end the
    // step.
    _playerProgressService->onChoreCompleted()
        .First([fullId](const std::string& completed) { return completed == fullId; })
        .Subscribe([this](const std::string&) { Finish(); },
                   [this, fullId](std::exception_ptr error) {
                       // The chapter must not hang on a broken stream: the step ends, then the failure is reported.
                       Core::DebugExtension::LogError("DayChoreStepController: Error while waiting for completion: " + fullId);
                       // fullId is used before this call because finishing can destroy the lambda
                       // that holds it; `error` is a by-value parameter and stays usable
                       // afterwards.
                       Finish();
                       Core::DebugExtension::ReportException(error);
                   },
                   {})
        .AddTo(_collector);
    // The stream fires once the chore's presentation is over, and that
    // presentation queues behind the event running this chapter: a chore paid
    // while the step waits would hold the queue for good. Once the chore is
    // done and a frame has passed without its completion, the step fails, the
    // chapter's event ends and the presentation plays; the next start resumes
    // here and finds the chore done.
    rx::Interval(0.0)
        .Subscribe([this, fullId, seenDone = false](int64_t) mutable {
            // Each tick asks the progress service again, and while the chore is not done nothing
            // else happens.
            if (!isWaiting() || !_playerProgressService->IsChoreCompleted(fullId)) return;
            // The first tick that finds the chore done only sets the flag, which leaves the stream
            // one more tick to report it. If tick 10 sees it done and the stream is still silent,
            // tick 11 fails the step; if the stream fires in between, Finish has already ended
            // this polling.
            if (!seenDone) {
                seenDone = true;
                return;
            }
            // Made before the clear: it ends this subscription and its captures.
            auto error = std::make_exception_ptr(std::runtime_error(fmt::format(
                "ChoreStep {}: chore '{}' was completed while its chapter holds the events queue; its presentation "
                "waits behind the chapter",
                stepData->id, fullId)));
            _collector.Clear();
            FailExecution(std::move(error));
        })
        .AddTo(_collector);
}

// ---- ChoreEnoughCoinsWaiter ----------------------------------------------

std::shared_ptr<ChoreEnoughCoinsWaiterStepController> ChoreEnoughCoinsWaiterStepController::Create(di::Resolver& resolver) {
    return std::make_shared<ChoreEnoughCoinsWaiterStepController>(resolver.Resolve<Progress::IPlayerProgressService>(),
                                                                  resolver.Resolve<Rewards::ICurrencyService>());
}

// `_coins` is read from the member, not from the parameter, which has been moved from and is empty
// by then. The service is dereferenced here, so it must not be null.
ChoreEnoughCoinsWaiterStepController::ChoreEnoughCoinsWaiterStepController(
    std::shared_ptr<Progress::IPlayerProgressService> playerProgress, std::shared_ptr<Rewards::ICurrencyService> currencyService)
    : _playerProgressService(std::move(playerProgress)), _currencyService(std::move(currencyService)),
      _coins(&_currencyService->coinStorage()) {}

void ChoreEnoughCoinsWaiterStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // A chore already paid for may leave too few coins to meet the check below, so the step ends
    // without looking at the balance.
    if (_playerProgressService->IsChoreCompleted(stepData->fullChoreId())) {
        Finish();
        return;
    }
    // The shown amount, not the promised one: coins still flying to the
    // counter do not pay for the chore yet. The price is that of the current
    // chore, whatever chore the step names.
    _coins->amountRx()
        .AsObservable()
        .Subscribe([this](int32_t shown) {
            // Later amounts cannot complete the step a second time, since the first sufficient one
            // clears this subscription.
            if (_playerProgressService->IsEnoughCoins(shown)) Finish();
        })
        .AddTo(_collector);
}

// ---- ChoreFlaskWaiter ----------------------------------------------------

std::shared_ptr<ChoreFlaskWaiterStepController> ChoreFlaskWaiterStepController::Create(di::Resolver& resolver) {
    return std::make_shared<ChoreFlaskWaiterStepController>(resolver.Resolve<MergeScreen::Tools::IFlaskTool>());
}

ChoreFlaskWaiterStepController::ChoreFlaskWaiterStepController(std::shared_ptr<MergeScreen::Tools::IFlaskTool> flask)
    : _flaskTool(std::move(flask)) {}

void ChoreFlaskWaiterStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // Copied into the lambda, so the target stage is fixed when the step starts.
    const int wanted = stepData->stage;
    _flaskTool->stageRx()
        .AsObservable()
        .Subscribe([this, wanted](uint8_t stage) {
            // The comparison is "at least", so a flask that skips a stage still ends the wait.
            // With a wanted stage of 2, values 0 and 1 keep waiting while 2 or 3 finish. The
            // stream carries a uint8_t, so a wanted stage above 255 could not be reached.
            if (static_cast<int>(stage) >= wanted) Finish();
        })
        .AddTo(_collector);
}

// ---- tool unlocks --------------------------------------------------------

std::shared_ptr<FlaskToolUnlockStepController> FlaskToolUnlockStepController::Create(di::Resolver& resolver) {
    return std::make_shared<FlaskToolUnlockStepController>(resolver.Resolve<MergeScreen::Tools::IPlayerInventoryService>());
}

FlaskToolUnlockStepController::FlaskToolUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _playerInventoryService(std::move(inventory)) {}

void FlaskToolUnlockStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    _playerInventoryService->SetFlaskLockState(EToolLockState::ReadyToUnlock);
    // The step ends on time alone: 1.5 seconds after the state is set, whether or not the player
    // has touched the tool. If the step is disposed earlier, the stored callback is gone and the
    // timer completes nothing.
    After(_APPEAR_ANIMATION_DURATION, [this] { Finish(); });
}

std::shared_ptr<MortarToolUnlockStepController> MortarToolUnlockStepController::Create(di::Resolver& resolver) {
    return std::make_shared<MortarToolUnlockStepController>(resolver.Resolve<MergeScreen::Tools::IPlayerInventoryService>());
}

MortarToolUnlockStepController::MortarToolUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _playerInventoryService(std::move(inventory)) {}

void MortarToolUnlockStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    _playerInventoryService->SetMortarLockState(EToolLockState::ReadyToUnlock);
    // Same fixed wait as for the flask, started only after the lock state has been set.
    After(_APPEAR_ANIMATION_DURATION, [this] { Finish(); });
}

std::shared_ptr<PotUnlockStepController> PotUnlockStepController::Create(di::Resolver& resolver) {
    return std::make_shared<PotUnlockStepController>(resolver.Resolve<MergeScreen::Tools::IPotSelector>(),
                                                     resolver.Resolve<MergeScreen::Tools::IPlayerInventoryService>());
}

PotUnlockStepController::PotUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPotSelector> potSelector,
                                                 std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory)
    : _potSelector(std::move(potSelector)), _playerInventoryService(std::move(inventory)) {}

void PotUnlockStepController::Execute(Action onComplete) {
    BeginWait(std::move(onComplete));
    // A delay of zero or less runs the body at once, inside Execute. stepData is read when the
    // delay is over, so it must still be set then.
    After(stepData->delay, [this] {
        const int potIndex = stepData->potIndex;
        _potSelector->SetActivePot(potIndex);
        _playerInventoryService->SetPotActiveSkin(potIndex, stepData->potSkin);
        // Set last, so that anything reacting to the lock state finds the pot already selected and
        // wearing its skin.
        _playerInventoryService->SetPotLockState(potIndex, EToolLockState::ReadyToUnlock);
        // The second wait starts when the first ends, so the two add up: a delay of 0.5 ends the
        // step after about 2 seconds, a delay of 0 after 1.5. Started from inside the first
        // timer's callback, it goes into the same collector.
        After(_APPEAR_ANIMATION_DURATION, [this] { Finish(); });
    });
}

} // namespace Orchardy::Scripts::Story::StepControllers
