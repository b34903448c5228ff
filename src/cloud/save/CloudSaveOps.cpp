/*
 * Runs the backend's delete-all request against a time budget and reduces each way it can end to
 * true or false. The overload with a fixed cap only builds a countdown; the waiting and the error
 * handling are in the overload that takes one.
 */
#include "cloud/save/CloudSaveOps.h"

#include "cloud/save/ErrorText.h"
#include "core/boot/BootRace.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"

namespace Orchardy::Scripts::Cloud {

CloudSaveOps::CloudSaveOps(platform::cloud::ICloudBackend& backend, platform::FrameLoop* loop)
    : backend_(backend), loop_(loop) {}

task::Task<bool> CloudSaveOps::DeleteAllCopiesAsync(int64_t capMs, task::CancellationToken cancellation) {
    const platform::FrameLoop* loop = loop_ ? loop_ : platform::FrameLoop::Current();
    const double start = loop ? loop->time() : 0.0;
    // With a cap of 5000 and 1.5 s gone on the loop's clock this gives 3500, and it turns negative
    // once the cap is past. Without a loop it stays at the full cap.
    return DeleteAllCopiesAsync(
        [loop, start, capMs] { return capMs - (loop ? static_cast<int64_t>((loop->time() - start) * 1000.0) : 0); },
        std::move(cancellation));
}

task::Task<bool> CloudSaveOps::DeleteAllCopiesAsync(std::function<int64_t()> remainingMs,
                                                    task::CancellationToken cancellation) {
    // Read before the callable is moved into the wait; only the warning uses it.
    const int64_t capMs = remainingMs();
    try {
        task::Task<void> deletion = backend_.DeleteAllItemsAsync();
        const bool finished =
            co_await Core::BootRace::TryAwaitAsync(deletion, std::move(remainingMs), cancellation, loop_);
        if (!finished) {
            platform::Log::Warning("[CloudSave] delete of the cloud copies did not finish within {}ms", capMs);
            co_return false;
        }
        // Finishing in time is not yet success: a fault is rethrown so the last handler logs it,
        // and a cancelled deletion gives false.
        if (deletion.IsFaulted()) std::rethrow_exception(deletion.Exception());
        co_return deletion.IsCompletedSuccessfully();
    } catch (const task::OperationCanceledException&) {
        co_return false;
    } catch (...) {
        platform::Log::Warning("[CloudSave] delete of the cloud copies failed: {}",
                               ErrorText::Of(std::current_exception()).ToString());
        co_return false;
    }
}

} // namespace Orchardy::Scripts::Cloud
