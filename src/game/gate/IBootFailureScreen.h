#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Core {

struct BootFailureData;

// The boot failure popup as the gate drives it.
class IBootFailureScreen {
public:
    virtual ~IBootFailureScreen() = default;
    // Setting the popup up shows it.
    virtual void Setup(const BootFailureData& data) = 0;
    virtual void SetRetryBusy(bool isBusy) = 0;
    // Ends once the popup has finished hiding.
    virtual task::Task<void> DismissAsync() = 0;
    virtual task::Task<void> PrewarmAsync() = 0;
};

} // namespace Orchardy::Scripts::Core
