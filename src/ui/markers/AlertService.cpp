/*
 * Builds one state per listed kind up front and hands out shared pointers to those same objects,
 * so callers asking for one kind share its state.
 */
#include "ui/markers/AlertService.h"

#include "ui/markers/IAlertFactory.h"
#include "ui/markers/IAlertState.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Alert {

const char* ToString(EAlertType type) {
    switch (type) {
    case EAlertType::PlayerScoreAlertExample: return "PlayerScoreAlertExample";
    }
    return "Unknown";
}

AlertService::AlertService(std::shared_ptr<IAlertFactory> alertFactory) : _alertFactory(std::move(alertFactory)) {
    if (!_alertFactory) throw std::invalid_argument("alertFactory");
    _alertCached.clear();
    // A kind missing from kAllAlertTypes is never created, and GetAlertByType then returns null
    // for it.
    for (EAlertType type : kAllAlertTypes) _alertCached[type] = _alertFactory->Create(type);
}

std::shared_ptr<IAlertState> AlertService::GetAlertByType(EAlertType alertType) const {
    auto found = _alertCached.find(alertType);
    return found == _alertCached.end() ? nullptr : found->second;
}

} // namespace Orchardy::Scripts::Core::Alert
