#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Flow::Events {

// What a producer keeps of a queued event: a task that ends when the event,
// with everything nested in it, is over (succeeded, failed or cancelled).
class IAwaitableRequest {
public:
    virtual ~IAwaitableRequest() = default;
    virtual task::Task<void> task() const = 0;
};

} // namespace Orchardy::Scripts::Flow::Events
