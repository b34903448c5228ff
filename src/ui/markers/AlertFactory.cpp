/*
 * Turns an alert kind into a new state object, fetching the service that state reads from the
 * container.
 */
#include "ui/markers/AlertFactory.h"

#include "ui/markers/PlayerScoreAlertExample.h"
#include "ui/markers/PlayerServiceExample.h"

#include "platform/di/Resolver.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Alert {

std::shared_ptr<IAlertState> AlertFactory::Create(EAlertType alertType) {
    switch (alertType) {
    case EAlertType::PlayerScoreAlertExample:
        return std::make_shared<PlayerScoreAlertExample>(_diContainer.Resolve<PlayerServiceExample>());
    }
    // Reached only by values without a case above.
    throw std::out_of_range("alertType");
}

} // namespace Orchardy::Scripts::Core::Alert
