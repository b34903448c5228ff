/*
 * Reads a load's asset through its handle and gives the handle back once; Task wraps the Result of
 * that moment.
 */
#include "core/content/HandleDisposable.h"

namespace Orchardy::Scripts::Core::ContentUtils {

platform::content::AssetPtr HandleDisposable<void>::Result() const {
    const platform::content::AssetPtr* result = handle_.Result();
    return result ? *result : nullptr;
}

task::Task<platform::content::AssetPtr> HandleDisposable<void>::Task() const {
    return task::FromResult(Result());
}

void HandleDisposable<void>::Dispose() {
    // Later calls stop here, so Release only ever runs on a valid handle.
    if (!IsValid()) return;
    handle_.Release();
}

} // namespace Orchardy::Scripts::Core::ContentUtils
