#pragma once
#include "ui/markers/EAlertType.h"

#include <memory>

namespace Orchardy::Scripts::Core::Alert {

class IAlertState;

class IAlertFactory {
public:
    virtual ~IAlertFactory() = default;
    // Throws std::out_of_range ("alertType") for a kind it does not know.
    virtual std::shared_ptr<IAlertState> Create(EAlertType alertType) = 0;
};

} // namespace Orchardy::Scripts::Core::Alert
