/*
 * Joins a namespace and a device id with a colon, neither checking nor escaping either part.
 */
#include "core/identity/IdentityBootPolicy.h"

namespace Orchardy::Scripts::Cloud {

std::string IdentityBootPolicy::ExternalIdFor(std::string_view idNamespace, std::string_view deviceId) {
    std::string id;
    id.reserve(idNamespace.size() + 1 + deviceId.size());
    id.append(idNamespace).append(":").append(deviceId);
    return id;
}

} // namespace Orchardy::Scripts::Cloud
