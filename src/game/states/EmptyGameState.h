#pragma once
#include "game/states/IGameState.h"

namespace Orchardy::Scripts::Core::States {

// The state before the bootstrap state: nothing runs yet.
class EmptyGameState final : public IGameState {
public:
    void Construct(di::Resolver&) override {}
    void OnEnter() override {}
    void OnExit() override {}
};

} // namespace Orchardy::Scripts::Core::States
