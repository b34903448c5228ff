#pragma once
#include "core/states/IHardResetService.h"

#include "platform/task/Task.h"

namespace Orchardy::Scripts::HardReset {

// The one-time reset of old progress and the deletion of the player's data
// for an account deletion; both share one deletion sequence.
class IHardResetService : public Core::States::IHardResetService {
public:
    // The reset itself, started from the reset window; ends by quitting the app.
    virtual void CompleteResetFlow() = 0;
    // True when the cloud account was deleted and the local store wiped.
    virtual task::Task<bool> DeletePlayerDataAsync() = 0;
};

} // namespace Orchardy::Scripts::HardReset
