#pragma once
#include "story/messenger/StoryRequest.h"

#include "platform/rx/Observable.h"
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Story::Messenger {

// Plays messenger scenarios in the scene that shows (the tower or the merge
// screen). The stream does not replay: a request published while no scene
// listens is lost.
class IStoryMessengerService {
public:
    virtual ~IStoryMessengerService() = default;

    virtual rx::Observable<StoryRequest> onStoryRequested() const = 0;
    // Looks the scenario up, publishes a request for it and waits until the
    // request is completed.
    virtual task::Task<void> ShowScenario(const std::string& scenarioId) = 0;
};

} // namespace Orchardy::Scripts::Story::Messenger
