#pragma once
#include "platform/rx/MessageBroker.h"

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Analytics {

// The game's broker a reporter listens on: a reporter made without one would
// hear nothing of its game, which is a wiring fault.
inline rx::MessageBroker& RequiredBroker(rx::MessageBroker* broker, const char* reporter) {
    if (!broker) throw std::invalid_argument(std::string(reporter) + " needs the game's message broker");
    return *broker;
}

} // namespace Orchardy::Scripts::Analytics
