/*
 * Starts the content system if needed, then hands the attempt to the wrapped download step. A
 * failed start ends the attempt before the download is asked for anything.
 */
#include "app/ContentInitStep.h"

#include "platform/content/IContentSystem.h"
#include "platform/core/Log.h"

namespace app {

using Orchardy::Scripts::Core::EContentOutcome;

task::Task<EContentOutcome> ContentInitStep::DownloadAsync(std::string label, ElapsedMs elapsedMs, OnProgress onProgress,
                                                           task::CancellationToken ct) {
    auto initialized = InitializeAsync();
    const bool ready = co_await initialized;
    // Checked before the result, so a cancel during a failing start reports Cancelled, not Failed.
    if (ct.IsCancellationRequested()) co_return EContentOutcome::Cancelled;
    if (!ready) co_return EContentOutcome::Failed;
    auto download = download_.DownloadAsync(std::move(label), std::move(elapsedMs), std::move(onProgress), ct);
    co_return co_await download;
}

task::Task<bool> ContentInitStep::InitializeAsync() {
    if (content_.isInitialized()) co_return true;
    platform::content::InitHandle handle = content_.Initialize();
    auto done = handle.Task();
    co_await done;
    const bool succeeded = handle.Succeeded();
    if (!succeeded) {
        platform::Log::Error("[App] the content system did not start: {}", handle.Error());
        // Keeps the first error; a later successful start does not clear it.
        if (!initFailure_) initFailure_ = "content start: " + handle.Error();
    }
    // Released only after the result and error text have been read from it.
    handle.Release();
    co_return succeeded;
}

std::optional<std::string> ContentInitStep::firstFailure() const {
    // A start failure outranks any download failure, even one from a later attempt.
    if (initFailure_) return initFailure_;
    return download_.firstFailure();
}

} // namespace app
