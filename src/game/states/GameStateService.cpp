/*
 * Holds the current state and hands over from one to the next, starting from an empty state so the
 * first change has something to exit. The old state exits, the new one becomes current, and only
 * then does the new one receive its dependencies and get entered.
 */
#include "game/states/GameStateService.h"

#include "game/states/BootstrapGameState.h"
#include "game/states/EmptyGameState.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"

namespace Orchardy::Scripts::Core::States {

GameStateService::GameStateService(di::Resolver& diContainer)
    : _diContainer(diContainer), _gameState(std::make_shared<EmptyGameState>()) {}

std::shared_ptr<GameStateService> GameStateService::Create(di::Resolver& resolver) {
    return std::make_shared<GameStateService>(resolver);
}

void GameStateService::Bind(di::Container& container) {
    container.BindInterfacesAndSelfTo<GameStateService>().AsSingle().NonLazy();
}

void GameStateService::Initialize() { ChangeState(std::make_shared<BootstrapGameState>()); }

void GameStateService::Dispose() { _gameState = std::make_shared<EmptyGameState>(); }

std::shared_ptr<IGameState> GameStateService::ChangeState(std::shared_ptr<IGameState> newState) {
    if (!newState) {
        platform::Log::Error("[GameStateService] ChangeState without a state; staying in the current one");
        return _gameState;
    }
    if (newState == _gameState) return _gameState;
    // Held here, so a state that changes state again from OnExit or OnEnter
    // is not destroyed under its own call.
    auto previous = _gameState;
    previous->OnExit();
    _gameState = newState;
    // The swap comes first, so current() already answers with the new state while it is
    // constructed and entered.
    newState->Construct(_diContainer);
    newState->OnEnter();
    // Not newState: if OnEnter changed state itself, this returns the state that inner call left
    // current.
    return _gameState;
}

} // namespace Orchardy::Scripts::Core::States
