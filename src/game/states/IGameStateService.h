#pragma once
#include <memory>

namespace Orchardy::Scripts::Core::States {

class IGameState;

class IGameStateService {
public:
    virtual ~IGameStateService() = default;
    // Leaves the current state and enters `newState` (injected first); the
    // current state asked for again changes nothing. Returns the current state.
    virtual std::shared_ptr<IGameState> ChangeState(std::shared_ptr<IGameState> newState) = 0;
    virtual std::shared_ptr<IGameState> current() const = 0;
};

} // namespace Orchardy::Scripts::Core::States
