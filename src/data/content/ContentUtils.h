#pragma once
#include "core/content/HandleDisposable.h"

#include <string>

namespace platform::content {
class IContentSystem;
}
namespace rx {
class CompositeDisposable;
}

// Small helpers that go with the content service. No state.
namespace Orchardy::Scripts::Core::ContentUtils {

// Ties the reference to `collector`: clearing or disposing it gives the
// reference back. Without a collector, or for a handle that is no longer
// valid, nothing happens and the reference stays with the caller.
void AddTo(const platform::content::LoadHandle& handle, rx::CompositeDisposable* collector);
void AddTo(const HandleDisposable<>& handle, rx::CompositeDisposable* collector);
template <class T>
void AddTo(const HandleDisposable<T>& handle, rx::CompositeDisposable* collector) {
    AddTo(handle.Untyped(), collector);
}

// For step-by-step routines: ends at once for a handle that is not valid,
// otherwise once the load is done (at once when it already is).
task::Task<void> WaitDone(const platform::content::LoadHandle& handle);
task::Task<void> WaitDone(const HandleDisposable<>& handle);
template <class T>
task::Task<void> WaitDone(const HandleDisposable<T>& handle) {
    return WaitDone(handle.Untyped());
}

// Whether everything behind `key` (an address or a label) is on the device,
// asked synchronously; meant as a guard before loading content that should
// already be local. On false `reason` (when given) says why: the query's
// error, or "<n> bytes still to download".
bool IsOnDevice(platform::content::IContentSystem& content, const std::string& key, std::string* reason);

} // namespace Orchardy::Scripts::Core::ContentUtils
