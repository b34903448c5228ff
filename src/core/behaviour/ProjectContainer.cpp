/*
 * Holds one pointer to the last stored container and empties it when that container ends.
 */
#include "core/behaviour/ProjectContainer.h"

#include "platform/di/ContainerLifetime.h"

namespace Orchardy::Scripts::Core {

di::Container* ProjectContainer::_diContainer = nullptr;

void ProjectContainer::Store(di::Container& container) {
    _diContainer = &container;
    di::OnContainerDestroyed(container, [stored = &container] {
        // A newer container may hold the slot by now: after storing A and then B, the end of A
        // leaves B in place.
        if (_diContainer == stored) _diContainer = nullptr;
    });
}

} // namespace Orchardy::Scripts::Core
