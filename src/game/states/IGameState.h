#pragma once

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core::States {

// One stage of the app's life. The game-state service injects a state from
// the project container before entering it.
class IGameState {
public:
    virtual ~IGameState() = default;
    virtual void Construct(di::Resolver& resolver) = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
};

} // namespace Orchardy::Scripts::Core::States
