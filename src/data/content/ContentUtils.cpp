/*
 * Ties asset references to collectors, waits for loads and checks whether content is already
 * local. The overloads for wrappers and raw handles funnel into one implementation each, so the
 * validity checks sit in one place.
 */
#include "data/content/ContentUtils.h"

#include "platform/content/IContentSystem.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Waits.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::Core::ContentUtils {

void AddTo(const platform::content::LoadHandle& handle, rx::CompositeDisposable* collector) {
    AddTo(HandleDisposable<>(handle), collector);
}

void AddTo(const HandleDisposable<>& handle, rx::CompositeDisposable* collector) {
    if (!collector || !handle.IsValid()) return;
    // The closure keeps its own copy of the wrapper, so the caller's may go out of scope. It is
    // mutable because Dispose changes that copy.
    collector->Add(rx::Disposable::Create([owned = handle]() mutable { owned.Dispose(); }));
}

task::Task<void> WaitDone(const platform::content::LoadHandle& handle) {
    if (!handle.IsValid()) return task::CompletedTask();
    // The handle is captured by value since the condition is polled after this call has returned.
    return task::WaitUntil([handle] { return handle.IsDone(); });
}

task::Task<void> WaitDone(const HandleDisposable<>& handle) {
    return WaitDone(handle.handle());
}

bool IsOnDevice(platform::content::IContentSystem& content, const std::string& key, std::string* reason) {
    platform::content::SizeHandle query = content.GetDownloadSize(key);
    // Blocks the calling thread until the query ends, so the branches below can read the answer
    // directly.
    query.WaitForCompletion();
    bool onDevice = false;
    std::string why;
    // Only a successful query reporting 0 bytes counts as local. A successful answer of 2048 falls
    // to the last branch, which gives "2048 bytes still to download" and false.
    if (query.Succeeded() && *query.Result() == 0) {
        onDevice = true;
    } else if (!query.Error().empty()) {
        why = query.Error();
    } else if (!query.IsDone()) {
        why = "the download size query did not finish";
    } else {
        why = fmt::format("{} bytes still to download", query.Result() ? *query.Result() : 0);
    }
    if (query.IsValid()) query.Release();
    if (reason) *reason = onDevice ? std::string() : why;
    return onDevice;
}

} // namespace Orchardy::Scripts::Core::ContentUtils
