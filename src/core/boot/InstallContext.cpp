/*
 * Resolves the install's optional frame loop and registry, falling back to the current loop and
 * the default registry when null.
 */
#include "core/boot/InstallContext.h"

#include "platform/core/FrameLoop.h"

namespace Orchardy::Scripts::Core {

platform::FrameLoop* InstallContext::Loop() const { return loop ? loop : platform::FrameLoop::Current(); }

PersistentRegistry& InstallContext::Registry() const {
    return persistentRegistry ? *persistentRegistry : PersistentRegistry::Default();
}

} // namespace Orchardy::Scripts::Core
