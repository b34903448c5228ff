/*
 * Passes a scenario to the subscribed scenes and gives the caller a task tied to the request's
 * completion source. onStoryRequested wraps the subject so that each subscription raises a shared
 * count and its disposal lowers it; ShowScenario reads that count to learn whether a scene can
 * answer.
 */
#include "story/messenger/StoryMessengerService.h"

#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::Story::Messenger {

StoryMessengerService::StoryMessengerService(ScenarioLookup scenarios) : _scenarios(std::move(scenarios)) {}

rx::Observable<StoryRequest> StoryMessengerService::onStoryRequested() const {
    rx::Observable<StoryRequest> requests = _onStoryRequested.AsObservable();
    // The count is shared and captured by value, so a subscription disposed after the service is
    // gone still has a valid counter to lower.
    std::shared_ptr<int> presenters = _presenters;
    return rx::Observable<StoryRequest>::Create([requests, presenters](const rx::Observer<StoryRequest>& observer) {
        ++*presenters;
        rx::Disposable inner = requests.Subscribe([observer](const StoryRequest& request) { observer.OnNext(request); });
        auto held = std::make_shared<rx::Disposable>(std::move(inner));
        return rx::Disposable::Create([presenters, held] {
            --*presenters;
            held->Dispose();
        });
    });
}

task::Task<void> StoryMessengerService::ShowScenario(const std::string& scenarioId) {
    const StoryMessengerScenario* scenario = _scenarios ? _scenarios(scenarioId) : nullptr;
    if (!scenario) {
        Core::DebugExtension::LogError("Configs doesn't contain story with id: " + scenarioId);
        return task::CompletedTask();
    }
    if (*_presenters == 0) {
        platform::Log::Warning("[StoryMessenger] no scene presents scenarios now; '{}' is not shown", scenarioId);
        return task::CompletedTask();
    }
    // The scenario is copied into the request, so presenting it does not depend on the looked-up
    // pointer staying valid.
    StoryRequest request{task::CompletionSource<>{}, *scenario};
    task::Task<void> shown = request.completionSource.task();
    _onStoryRequested.OnNext(request);
    return shown;
}

} // namespace Orchardy::Scripts::Story::Messenger
