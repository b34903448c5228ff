/*
 * Counts the instances that use a template and disposes its content handle once the loader has let
 * go and the count is zero.
 */
#include "ui/badges/BadgeResources.h"

#include <stdexcept>

namespace Orchardy::Scripts::UI {

BadgeResources::BadgeResources(Core::ContentUtils::HandleDisposable<> handle, std::string name)
    : _handle(std::move(handle)), _name(std::move(name)) {}

rx::Disposable BadgeResources::Acquire() {
    if (_disposed) throw std::logic_error("Badge " + _name + " is disposed.");
    ++_count;
    // The returned object keeps this one alive, so the count outlasts the loader's pointer.
    return rx::Disposable::Create([self = shared_from_this()] { self->ReleaseOne(); });
}

void BadgeResources::Dispose() {
    if (_disposed) return;
    _disposed = true;
    ReleaseHandleWhenUnused();
}

void BadgeResources::ReleaseOne() {
    --_count;
    ReleaseHandleWhenUnused();
}

void BadgeResources::ReleaseHandleWhenUnused() {
    if (_disposed && _count == 0 && _handle.IsValid()) _handle.Dispose();
}

} // namespace Orchardy::Scripts::UI
