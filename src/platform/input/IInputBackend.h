#pragma once
#include "platform/input/InputEvent.h"

#include <vector>

namespace platform::input {

// Where raw input comes from: SDL on the desktop, a script in tests.
class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    // Appends the events that arrived since the last call, oldest first.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

} // namespace platform::input
