#pragma once
#include "core/save/ESaveLoadReason.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Orchardy::Scripts::Core {

class IPersistent;

enum class EPersistenceContract { Auto, Manual };

// One marked field of an auto-persistent class, with its JSON conversion.
struct PersistentField {
    std::string name;
    // The field's JSON text; nullopt while the field holds null (nothing is written).
    std::function<std::optional<std::string>(const IPersistent&)> write;
    // Assigns the parsed text. False, with `error` set, for a text that does
    // not parse as the field's type; a JSON null leaves the field as it is.
    std::function<bool(IPersistent&, std::string_view text, std::string& error)> read;
    // Whether `read` would accept the text, without an object to assign to.
    std::function<bool(std::string_view text, std::string& error)> check;
};

enum class EManualLoadResult { Loaded, Null, Corrupt };

// The record conversion of a manual-persistent class. Exceptions thrown by the
// object's own hooks pass through; only parsing is turned into results.
struct ManualRecordCodec {
    // The JSON text of GetSave(); nullopt when it returned no record.
    std::function<std::optional<std::string>(IPersistent&)> save;
    // Parses `text` and hands the record to LoadSave (for ResolverRegister)
    // or ReloadSave (any other reason). Null and Corrupt leave the object
    // untouched; the caller resets it.
    std::function<EManualLoadResult(IPersistent&, std::string_view text, ESaveLoadReason reason, int saveVersion,
                                    std::string& error)>
        load;
    // Whether `load` would read the text (a JSON null does not), without an object to hand it to.
    std::function<bool(std::string_view text, std::string& error)> check;
};

// A persistent class as the save service and the save export know it: the
// simple name its keys use, its contract, and its fields or record codec.
class PersistentType {
public:
    PersistentType(std::string name, std::type_index type, EPersistenceContract contract)
        : name_(std::move(name)), type_(type), contract_(contract) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    EPersistenceContract contract() const { return contract_; }
    const std::vector<PersistentField>& fields() const { return fields_; }
    const ManualRecordCodec& record() const { return record_; }

    // "<TypeName>/<fieldName>" for each field, or "<TypeName>" for a manual record.
    std::vector<std::string> Keys() const;
    std::string FieldKey(const PersistentField& field) const { return name_ + "/" + field.name; }

    // Registration only.
    void AddField(PersistentField field);
    void SetRecord(ManualRecordCodec record) { record_ = std::move(record); }

private:
    std::string name_;
    std::type_index type_;
    EPersistenceContract contract_;
    std::vector<PersistentField> fields_;
    ManualRecordCodec record_;
};

} // namespace Orchardy::Scripts::Core
