#pragma once
#include "ui/markers/IAlertFactory.h"

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core::Alert {

// Makes each kind's state with what it needs from the container.
class AlertFactory final : public IAlertFactory {
public:
    explicit AlertFactory(di::Resolver& diContainer) : _diContainer(diContainer) {}
    std::shared_ptr<IAlertState> Create(EAlertType alertType) override;

private:
    di::Resolver& _diContainer;
};

} // namespace Orchardy::Scripts::Core::Alert
