/*
 * Lends a scene's interactions to the shared interaction service between Initialize and Dispose.
 * Bind registers the linker with the scene container, and Create gathers the service and the
 * interactions for it.
 */
#include "core/input/InteractionContextLinker.h"

#include "core/input/IInteraction.h"

#include "platform/di/Container.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Input {

std::shared_ptr<InteractionContextLinker> InteractionContextLinker::Create(di::Resolver& resolver) {
    return std::make_shared<InteractionContextLinker>(resolver.Resolve<IInteractionService>(),
                                                      resolver.ResolveAll<IInteraction>());
}

void InteractionContextLinker::Bind(di::Container& sceneContainer) {
    sceneContainer.BindInterfacesAndSelfTo<InteractionContextLinker>().AsSingle().NonLazy().WithExecutionOrder(
        kInitializeOrder);
}

InteractionContextLinker::InteractionContextLinker(std::shared_ptr<IInteractionService> interactionService,
                                                   InteractionGroup localInteractions)
    : _interactionService(std::move(interactionService)), _localInteractions(std::move(localInteractions)) {
    // Tests the member, because the parameter has been moved from and is null by now.
    if (!_interactionService) throw std::invalid_argument("InteractionContextLinker needs the interaction service");
}

// Passes a copy and keeps the member, since Dispose must present an equal list for the service to
// recognise the group as its current one.
void InteractionContextLinker::Initialize() { _interactionService->OverrideInteractionGroup(_localInteractions); }

void InteractionContextLinker::Dispose() { _interactionService->ReleaseInteractionGroup(_localInteractions); }

} // namespace Orchardy::Scripts::Core::Input
