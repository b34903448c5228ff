#pragma once
#include <string>

namespace Orchardy::Scripts::HardReset {

// Leads the player through deleting their account; the privacy window starts it.
class IAccountDeletionService {
public:
    virtual ~IAccountDeletionService() = default;
    virtual void StartDeletion(const std::string& openSource) = 0;
};

} // namespace Orchardy::Scripts::HardReset
