#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/save/IPersistent.h"

#include <optional>

namespace Orchardy::Scripts::Core {

// An object that hands the save service one whole record, stored under
// "<TypeName>". Implement it through ManualPersistent<SaveData>.
class IManualPersistent : public virtual IPersistent {
public:
    // Back to the starting state: no record is stored, the stored text is
    // empty or does not parse, or it parses to null.
    virtual void LoadDefaults() = 0;
};

// The typed side of a manual record. `TSaveData` is the class's nested
// SaveData struct, with a JSON mapping (nlohmann to_json/from_json).
template <class TSaveData>
class ManualPersistent : public IManualPersistent {
public:
    using SaveType = TSaveData;

    // The record to store; nullopt stores nothing (the old text stays).
    virtual std::optional<TSaveData> GetSave() = 0;
    // The record read when the object's group was registered.
    virtual void LoadSave(const TSaveData& save, int saveVersion) = 0;
    // The record read again for any other reason.
    virtual void ReloadSave(const TSaveData& save, ESaveLoadReason reason) {
        (void)save;
        (void)reason;
    }
};

} // namespace Orchardy::Scripts::Core
