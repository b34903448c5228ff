/*
 * Keeps a set of named reasons to hide the interface and publishes a request only when that set
 * stops or starts being empty. The returned task ends when the view answers the request or the
 * token cancels it.
 */
#include "ui/windows/UiVisibilityBlockerService.h"

#include "platform/core/Log.h"
#include "platform/task/CancellationRegistration.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::Core {

namespace {

// The registration is taken by value so that it stays in the coroutine frame for as long as the
// answer is awaited.
task::Task<void> WaitAnswer(task::Task<void> answer, task::CancellationRegistration registration) {
    co_await answer;
    (void)registration;
}

} // namespace

task::Task<void> UiVisibilityBlockerService::AddUiHider(const std::string& source, bool isInstant,
                                                        task::CancellationToken token) {
    const bool added = _uiHiders.insert(source).second;
    // With hiders "a" then "b", only "a" publishes a hide; "b", or "a" again, completes at once
    // without waiting for a hide still running.
    if (!added || _uiHiders.size() > 1) return task::CompletedTask();
    return Publish(false, isInstant, std::move(token));
}

task::Task<void> UiVisibilityBlockerService::RemoveUiHider(const std::string& source, bool isInstant,
                                                           task::CancellationToken token) {
    const bool removed = _uiHiders.erase(source) > 0;
    // An unknown source must not publish a show, even when the set is already empty.
    if (!removed || !_uiHiders.empty()) return task::CompletedTask();
    return Publish(true, isInstant, std::move(token));
}

rx::Observable<UiVisibilityRequest> UiVisibilityBlockerService::onUiVisibilityRequest() const {
    return _onUiVisibilityRequest.AsObservable();
}

task::Task<void> UiVisibilityBlockerService::Publish(bool isVisible, bool isInstant, task::CancellationToken token) {
    if (!_onUiVisibilityRequest.HasObservers()) {
        platform::Log::Info("[UiVisibility] no view answers; the interface is {} when it loads",
                            isVisible ? "shown" : "hidden");
        return task::CompletedTask();
    }
    UiVisibilityRequest request{isVisible, isInstant, task::CompletionSource<void>()};
    // Taken before OnNext, because a view may answer inside that call.
    task::CompletionSource<void> answer = request.completionSource;
    task::CancellationRegistration registration = token.Register([answer]() mutable { answer.TrySetCanceled(); });
    _onUiVisibilityRequest.OnNext(request);
    return WaitAnswer(answer.task(), std::move(registration));
}

} // namespace Orchardy::Scripts::Core
