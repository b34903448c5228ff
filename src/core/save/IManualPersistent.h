#pragma once
#include "core/save/ESaveLoadReason.h"
#include "core/save/IPersistent.h"

#include <optional>
#include <string_view>

namespace Orchardy::Scripts::Core {

// Why a manual record was not given to its object.
enum class ERecordFallback {
    Missing,   // no record under the key
    Null,      // the record holds JSON null
    WrongKind, // the key holds a number, not text
    Corrupt,   // the text does not parse as the record
};

// An object that hands the save service one whole record, stored under
// "<TypeName>". Implement it through ManualPersistent<SaveData>.
class IManualPersistent : public virtual IPersistent {
public:
    // Back to the starting state: no record is stored, the stored text is
    // empty or does not parse, or it parses to null.
    virtual void LoadDefaults() = 0;
    // Called right after LoadDefaults with the reason no record was read
    // (`detail` is the parse error of a corrupt one). Most objects need not
    // care; one whose defaults would act on the player's data must.
    virtual void OnRecordFallback(ERecordFallback cause, std::string_view detail) {
        (void)cause;
        (void)detail;
    }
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
