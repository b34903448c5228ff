#pragma once
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Quests {

// The login rewards as a tutorial chapter drives them. Absent until the login
// rewards land: the story's steps then go on without them.
class ILoginRewardsService {
public:
    virtual ~ILoginRewardsService() = default;
    // Opens the window outside the presentation queue; done at once when it is already listed.
    virtual task::Task<void> ShowWindowDirect(const std::string& source) = 0;
    // The login rewards window is listed by the window service: only then is
    // there anyone to present a claim.
    virtual bool isWindowOpen() const = 0;
    // Claims today and has the open window present it; done at once when today is claimed.
    virtual task::Task<void> TriggerClaimInline() = 0;
    // Closes the window when it is listed, else done at once.
    virtual task::Task<void> CloseWindowDirect() = 0;
};

} // namespace Orchardy::Scripts::Quests
