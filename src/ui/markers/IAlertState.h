#pragma once
#include "ui/markers/EAlertStateType.h"

namespace Orchardy::Scripts::Core::Alert {

// What one kind of alert says right now; `param` narrows it for kinds that need it.
class IAlertState {
public:
    virtual ~IAlertState() = default;
    virtual EAlertStateType GetAlertState(const void* param = nullptr) const = 0;
};

} // namespace Orchardy::Scripts::Core::Alert
