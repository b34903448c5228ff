#pragma once
#include <optional>
#include <string>

namespace Orchardy::Scripts::Cloud {

// What the identity layer tells support texts about the device in use.
class IIdentityState {
public:
    virtual ~IIdentityState() = default;
    // The override's id when one is stored, else the canonical device id;
    // none when the device offers no id.
    virtual std::optional<std::string> deviceId() const = 0;
    virtual std::string idNamespace() const = 0;
    virtual bool hasDeviceOverride() const = 0;
    virtual bool viewOnly() const = 0;
};

} // namespace Orchardy::Scripts::Cloud
