/*
 * Holds the storage for the static container pointer, null at start-up.
 */
#include "core/install/ProjectContainer.h"

namespace Orchardy::Scripts::Core {

di::Container* ProjectContainer::_diContainer = nullptr;

} // namespace Orchardy::Scripts::Core
