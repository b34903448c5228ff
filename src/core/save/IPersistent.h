#pragma once

namespace Orchardy::Scripts::Core {

// Marks an object the save service loads and saves. Every persistent object
// also implements IAutoPersistent or IManualPersistent, and its concrete class
// is registered in a PersistentRegistry; that registration is what names its
// keys. Virtual base, so a class may carry both contracts (it is then saved
// by its marked fields only).
class IPersistent {
public:
    virtual ~IPersistent() = default;
};

} // namespace Orchardy::Scripts::Core
