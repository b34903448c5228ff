#pragma once
#include "ui/markers/IAlertService.h"

#include <map>

namespace Orchardy::Scripts::Core::Alert {

class IAlertFactory;

// Asks the factory once, at construction, for the state of every kind.
class AlertService final : public IAlertService {
public:
    explicit AlertService(std::shared_ptr<IAlertFactory> alertFactory);
    std::shared_ptr<IAlertState> GetAlertByType(EAlertType alertType) const override;

private:
    std::map<EAlertType, std::shared_ptr<IAlertState>> _alertCached;
    std::shared_ptr<IAlertFactory> _alertFactory;
};

} // namespace Orchardy::Scripts::Core::Alert
