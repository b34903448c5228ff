#pragma once
#include "platform/task/Task.h"

#include <functional>

namespace Orchardy::Scripts::Flow::Events {

// Starts a presentation; the task ends when the presentation is over.
using GameEventActivator = std::function<task::Task<void>()>;

} // namespace Orchardy::Scripts::Flow::Events
