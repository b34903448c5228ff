#include "cloud/save/CloudSaveOps.h"

#include "cloud/save/ErrorText.h"
#include "core/boot/BootRace.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/Log.h"
#include "platform/task/OperationCanceledException.h"

namespace Orchardy::Scripts::Cloud {

CloudSaveOps::CloudSaveOps(platform::cloud::ICloudBackend& backend, platform::FrameLoop* loop)
    : backend_(backend), loop_(loop) {}

task::Task<bool> CloudSaveOps::DeleteAllCopiesAsync(int64_t capMs, task::CancellationToken cancellation) {
    try {
        task::Task<void> deletion = backend_.DeleteAllItemsAsync();
        auto cap = [capMs] { return capMs; };
        const bool finished = co_await Core::BootRace::TryAwaitAsync(deletion, cap, cancellation, loop_);
        if (!finished) {
            platform::Log::Warning("[CloudSave] delete of the cloud copies did not finish within {}ms", capMs);
            co_return false;
        }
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
