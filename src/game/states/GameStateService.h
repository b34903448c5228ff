#pragma once
#include "game/states/IGameStateService.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"

#include <memory>

namespace di {
class Container;
class Resolver;
} // namespace di

namespace Orchardy::Scripts::Core::States {

// Takes the app from the empty state through the bootstrap state into
// gameplay. Its initialise hook enters the bootstrap state, so its place in
// the binding order decides which services have started when the loading
// loop first looks.
class GameStateService final : public IGameStateService, public di::IInitializable, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<IGameStateService>;

    explicit GameStateService(di::Resolver& diContainer);
    static std::shared_ptr<GameStateService> Create(di::Resolver& resolver);

    // Binds the service with its hook; the loading loop then runs in the
    // container's initialise pass.
    static void Bind(di::Container& container);

    void Initialize() override;
    std::shared_ptr<IGameState> ChangeState(std::shared_ptr<IGameState> newState) override;
    std::shared_ptr<IGameState> current() const override { return _gameState; }
    // Lets go of the current state without leaving it: a boot that stopped
    // (at the update screen, or stalled) keeps the bootstrap state current,
    // and that state holds this service, so each would keep the other alive.
    void Dispose() override;

private:
    di::Resolver& _diContainer;
    std::shared_ptr<IGameState> _gameState;
};

} // namespace Orchardy::Scripts::Core::States
