/*
 * Opens the messenger window for each scenario request and completes the request once that window
 * has closed. Initialize starts listening, and Dispose or the destructor stops it.
 */
#include "story/messenger/views/MergeScreenStoryPresenter.h"

#include "story/messenger/IStoryMessengerService.h"
#include "story/messenger/views/StoryMessengerWindowData.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::Story::Messenger {

MergeScreenStoryPresenter::MergeScreenStoryPresenter(std::shared_ptr<IStoryMessengerService> messenger,
                                                     std::shared_ptr<Core::IWindowService> windows)
    : _messenger(std::move(messenger)), _windows(std::move(windows)) {}

MergeScreenStoryPresenter::~MergeScreenStoryPresenter() { _subscriptions.Dispose(); }

void MergeScreenStoryPresenter::Initialize() {
    if (!_messenger) return;
    // The callback captures the window service rather than this, and Present is static, so a
    // scenario still on screen can finish after the presenter is destroyed.
    std::shared_ptr<Core::IWindowService> windows = _windows;
    _messenger->onStoryRequested()
        .Subscribe([windows](const StoryRequest& request) { Core::DebugExtension::ForgetWithReport(Present(windows, request)); })
        .AddTo(_subscriptions);
}

void MergeScreenStoryPresenter::Dispose() { _subscriptions.Clear(); }

// Both parameters are taken by value so that they live in the coroutine frame; references could
// dangle once it suspends.
task::Task<void> MergeScreenStoryPresenter::Present(std::shared_ptr<Core::IWindowService> windows, StoryRequest request) {
    if (!windows) {
        platform::Log::Error("[StoryMessenger] no window service; the scenario {} is not shown", request.scenario.id);
        request.completionSource.TrySetResult();
        co_return;
    }
    const std::type_index key = Core::WindowKey<StoryMessengerWindowData>();
    // Subscribed before the open, so a window that closes at once is not missed.
    task::Task<void> closed = windows->WaitUntilWindowClose(key);
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(StoryMessengerWindowData(request.scenario), "unknown"));
    try {
        co_await closed;
    } catch (...) {
        // Completed before the rethrow so the requester stops waiting, while the exception still
        // goes on to ForgetWithReport.
        request.completionSource.TrySetResult();
        throw;
    }
    request.completionSource.TrySetResult();
}

} // namespace Orchardy::Scripts::Story::Messenger
