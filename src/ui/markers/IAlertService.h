#pragma once
#include "ui/markers/EAlertType.h"

#include <memory>

namespace Orchardy::Scripts::Core::Alert {

class IAlertState;

class IAlertService {
public:
    virtual ~IAlertService() = default;
    // The state of that kind, or null.
    virtual std::shared_ptr<IAlertState> GetAlertByType(EAlertType alertType) const = 0;
};

} // namespace Orchardy::Scripts::Core::Alert
