#pragma once
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

// How the boot identity names a device to the cloud backend.
class IdentityBootPolicy {
public:
    // "<namespace>:<device id>": the id the backend knows this device by.
    static std::string ExternalIdFor(std::string_view idNamespace, std::string_view deviceId);
};

} // namespace Orchardy::Scripts::Cloud
