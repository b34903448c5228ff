#pragma once
#include "story/messenger/StoryMessengerScenario.h"

#include "platform/task/CompletionSource.h"

namespace Orchardy::Scripts::Story::Messenger {

// One messenger scenario to be played by the scene that shows. Whoever asked
// waits on the completion source; the presenting scene completes it.
struct StoryRequest {
    task::CompletionSource<> completionSource;
    StoryMessengerScenario scenario;
};

} // namespace Orchardy::Scripts::Story::Messenger
