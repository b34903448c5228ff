#pragma once
#include "core/input/IInteractionService.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"

#include <memory>

namespace di {
class Container;
class Resolver;
}

namespace Orchardy::Scripts::Core::Input {

// Hands a scene container's interactions to the interaction service when
// the scene initialises, so they start in the input state already asked
// for. When the scene goes, they are taken back unless a newer scene's
// interactions replaced them already.
class InteractionContextLinker final : public di::IInitializable, public di::IDisposable {
public:
    // Before the scene's other initialise hooks, which may already switch input.
    static constexpr int kInitializeOrder = -10;

    using Interfaces = di::Interfaces<>;
    // The interactions are every IInteraction the scene container binds.
    static std::shared_ptr<InteractionContextLinker> Create(di::Resolver& resolver);
    // The one binding a scene installer makes for it.
    static void Bind(di::Container& sceneContainer);

    InteractionContextLinker(std::shared_ptr<IInteractionService> interactionService, InteractionGroup localInteractions);

    void Initialize() override;
    void Dispose() override;

private:
    std::shared_ptr<IInteractionService> _interactionService;
    InteractionGroup _localInteractions;
};

} // namespace Orchardy::Scripts::Core::Input
