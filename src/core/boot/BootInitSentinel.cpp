/*
 * Marks the initialise pass as completed in the static boot diagnostics.
 */
#include "core/boot/BootInitSentinel.h"

#include "core/boot/BootDiagnostics.h"

namespace Orchardy::Scripts::Core {

void BootInitSentinel::Initialize() { BootDiagnostics::initPassCompleted = true; }

} // namespace Orchardy::Scripts::Core
