#pragma once
#include "ui/markers/IAlertState.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class PlayerServiceExample;
}

namespace Orchardy::Scripts::Core::Alert {

// The example kind: the alert follows the saved player score in bands of ten.
class PlayerScoreAlertExample final : public IAlertState {
public:
    explicit PlayerScoreAlertExample(std::shared_ptr<PlayerServiceExample> playerServiceExample);
    EAlertStateType GetAlertState(const void* param = nullptr) const override;

private:
    std::shared_ptr<PlayerServiceExample> _playerServiceExample;
};

} // namespace Orchardy::Scripts::Core::Alert
