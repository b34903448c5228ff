/*
 * Declares the controllers for chore, coin and flask waits and for tool and pot unlocks. They
 * share one shape: Create builds the controller from a resolver, and Execute starts the work and
 * keeps the completion callback in the WaitingStepController base. The base makes sure that the
 * callback runs at most once and not after Dispose. Constructors take the services directly, so a
 * controller can also be built without a resolver.
 */
#pragma once
#include "story/controllers/WaitingStepController.h"
#include "story/steps/chores/ChoreStepsData.h"

#include <memory>

namespace di {
class Resolver;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class ICurrencyHolder;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::MergeScreen::Tools {
class IFlaskTool;
class IPlayerInventoryService;
class IPotSelector;
} // namespace Orchardy::Scripts::MergeScreen::Tools

namespace Orchardy::Scripts::Story::StepControllers {

// How long a tool's appear animation is given before the chapter moves on.
inline constexpr float _APPEAR_ANIMATION_DURATION = 1.5f;

// Waits until the chore named by the step is completed. It ends at once if that has already
// happened, otherwise when the completion stream reports it or breaks. It fails instead if the
// chore is done but its completion is not reported by the next tick.
class ChoreStepController final : public WaitingStepController<Data::ChoreStepData> {
public:
    static constexpr const char* NAME = "ChoreStepController";
    static std::shared_ptr<ChoreStepController> Create(di::Resolver& resolver);
    explicit ChoreStepController(std::shared_ptr<Progress::IPlayerProgressService> playerProgress);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
};

// Waits until the coins shown on the counter cover the current chore's price, or ends at once if
// the step's own chore is already completed.
class ChoreEnoughCoinsWaiterStepController final : public WaitingStepController<Data::ChoreEnoughCoinsWaiterStepData> {
public:
    static constexpr const char* NAME = "ChoreEnoughCoinsWaiterStepController";
    static std::shared_ptr<ChoreEnoughCoinsWaiterStepController> Create(di::Resolver& resolver);
    ChoreEnoughCoinsWaiterStepController(std::shared_ptr<Progress::IPlayerProgressService> playerProgress,
                                         std::shared_ptr<Rewards::ICurrencyService> currencyService);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    // Answers both questions of this step: whether the chore is done and whether an amount is
    // enough.
    std::shared_ptr<Progress::IPlayerProgressService> _playerProgressService;
    // Holds the coin storage alive.
    std::shared_ptr<Rewards::ICurrencyService> _currencyService;
    // Points into the currency service and owns nothing. It must stay declared after
    // _currencyService, because members are initialised in declaration order and this one is read
    // from that member.
    Rewards::ICurrencyHolder* _coins = nullptr;
};

// Waits until the flask has reached at least the stage given in the step; a higher stage counts
// too.
class ChoreFlaskWaiterStepController final : public WaitingStepController<Data::ChoreFlaskWaiterStepData> {
public:
    static constexpr const char* NAME = "ChoreFlaskWaiterStepController";
    static std::shared_ptr<ChoreFlaskWaiterStepController> Create(di::Resolver& resolver);
    explicit ChoreFlaskWaiterStepController(std::shared_ptr<MergeScreen::Tools::IFlaskTool> flask);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<MergeScreen::Tools::IFlaskTool> _flaskTool;
};

// Marks the flask as ready to unlock, then holds the chapter for the appear animation. It does not
// wait for the player to unlock it.
class FlaskToolUnlockStepController final : public WaitingStepController<Data::FlaskToolUnlockStepData> {
public:
    static constexpr const char* NAME = "FlaskToolUnlockStepController";
    static std::shared_ptr<FlaskToolUnlockStepController> Create(di::Resolver& resolver);
    explicit FlaskToolUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
};

// Does for the mortar what FlaskToolUnlockStepController does for the flask, with the same wait.
class MortarToolUnlockStepController final : public WaitingStepController<Data::MortarToolUnlockStepData> {
public:
    static constexpr const char* NAME = "MortarToolUnlockStepController";
    static std::shared_ptr<MortarToolUnlockStepController> Create(di::Resolver& resolver);
    explicit MortarToolUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
};

// Waits for the step's own delay, then selects the pot, sets its skin and marks it ready to
// unlock. The appear animation's time is added after that.
class PotUnlockStepController final : public WaitingStepController<Data::PotUnlockStepData> {
public:
    static constexpr const char* NAME = "PotUnlockStepController";
    static std::shared_ptr<PotUnlockStepController> Create(di::Resolver& resolver);
    PotUnlockStepController(std::shared_ptr<MergeScreen::Tools::IPotSelector> potSelector,
                            std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> inventory);
    std::string_view typeName() const override { return NAME; }

protected:
    void Execute(Action onComplete) override;

private:
    // Chooses which pot is active, while the inventory service below holds the pot's skin and lock
    // state. Both are called with the same pot index.
    std::shared_ptr<MergeScreen::Tools::IPotSelector> _potSelector;
    std::shared_ptr<MergeScreen::Tools::IPlayerInventoryService> _playerInventoryService;
};

} // namespace Orchardy::Scripts::Story::StepControllers
