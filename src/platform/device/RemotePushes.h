#pragma once
#include "platform/device/PushMessage.h"

#include <functional>
#include <string>

namespace platform::device {

// What the messaging SDK tells the game; any member may be left empty.
struct PushListener {
    std::function<void(const std::string& deviceToken)> onRegistered;
    std::function<void(const std::string& error)> onRegistrationFailed;
    std::function<void(const PushMessage&)> onReceived;
    std::function<void(const PushMessage&, const std::string& actionButton)> onOpened;
};

// Remote push messaging: set the listener, then start; the device registers
// with the push service and pushes reach the listener from then on.
class IRemotePushes {
public:
    virtual ~IRemotePushes() = default;
    virtual void SetListener(PushListener listener) = 0;
    virtual void Start() = 0;
};

} // namespace platform::device
