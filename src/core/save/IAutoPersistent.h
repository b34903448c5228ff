#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/save/IPersistent.h"

namespace Orchardy::Scripts::Core {

// An object whose single persistent fields are each stored under
// "<TypeName>/<fieldName>". The fields are the ones its registration lists
// (PersistentRegistry::Auto), in that order.
class IAutoPersistent : public virtual IPersistent {
public:
    // After the fields were read when the object's group was registered;
    // `saveVersion` is the stored format version, 0 when none is stored.
    virtual void OnLoaded(int saveVersion) = 0;
    // After the fields were read again for any other reason.
    virtual void OnReloaded(ESaveLoadReason reason) { (void)reason; }
};

} // namespace Orchardy::Scripts::Core
