#pragma once
#include "core/save/FieldCodec.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/IManualPersistent.h"
#include "core/save/PersistentType.h"

#include "platform/json/WholeNumber.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Orchardy::Scripts::Core {

namespace detail {
std::optional<nlohmann::json> ParseSaveText(std::string_view text, std::string& error);
// A field value as stored: an object gets its type name as the first member "$type".
std::string WriteFieldText(const nlohmann::json& value, const std::string& typeName);
// Drops the "$type" member of an object; false when it names another type.
bool StripTypeName(nlohmann::json& value, const std::string& expected, std::string& error);
std::string WriteRecordText(const nlohmann::json& value);
// A record or field whose default writes an object (or an array) must be
// read from one: the readers look members up and would turn any other value
// into a fresh start without a word.
bool HasShapeOf(const nlohmann::json& value, const nlohmann::json& model, std::string& error);
// A number for a whole-number (or enum) field must fit it: the library would
// wrap 2147483648 into -2147483648 and cast 1e30 without a word.
template <class T>
bool FitsWholeNumber(const nlohmann::json& value, std::string& error) {
    if constexpr (std::is_enum_v<T>) {
        return FitsWholeNumber<std::underlying_type_t<T>>(value, error);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (!value.is_number()) return true;
        bool fits = false;
        if (value.is_number_float()) {
            const double d = value.get<double>();
            const double lo = std::is_signed_v<T> ? static_cast<double>(std::numeric_limits<T>::min()) : -1.0;
            const double hi = std::is_signed_v<T> ? -lo : static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            fits = std::isfinite(d) && (std::is_signed_v<T> ? d >= lo : d > lo) && d < hi;
        } else {
            fits = platform::json::WholeNumberIn<T>(value).has_value();
        }
        if (!fits) error = value.dump() + " is out of the field's range";
        return fits;
    } else {
        (void)value;
        (void)error;
        return true;
    }
}
// Whether a value read from `read` and written again as `written` kept what
// the text said. The library and the hand-written readers would wrap
// 2147483648 into a 32-bit member, cut 1.5 to 1, read true as 1, or skip a
// member of another kind and keep its default, all without a word; the
// written copy shows each of these as a number or a kind the text did not hold.
bool KeptByMapping(const nlohmann::json& read, const nlohmann::json& written, std::string& error);
// Reads `json` into `value` and checks the mapping kept it; false with the
// reason otherwise.
template <class V>
bool ReadChecked(const nlohmann::json& json, V& value, std::string& error) {
    try {
        json.get_to(value);
        return KeptByMapping(json, nlohmann::json(value), error);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}
inline constexpr std::string_view kNullRecord = "the record holds null";
std::string QualifiedTypeName(const std::type_info& type);
} // namespace detail

// The type name embedded in the JSON of an object-valued field: the
// namespace-qualified C++ name unless a specialisation says otherwise.
template <class T>
struct PersistentTypeName {
    static std::string Get() { return detail::QualifiedTypeName(typeid(T)); }
};

// The persistent classes of the game with their marked fields, in the order
// they were registered. It stands in for run-time reflection: the save
// service and the save export both read keys and fields from here.
//
//   // inside LoginService, so private fields can be named:
//   static void RegisterPersistence(PersistentRegistry& r) {
//       r.Auto<LoginService>("LoginService").Field("_lastLogin", &LoginService::_lastLogin);
//   }
//
// A class registered by a derived class may list the public and protected
// fields it inherits (`&Base::_field`); the compiler keeps out private ones.
class PersistentRegistry {
public:
    template <class T>
    class AutoRegistration {
    public:
        explicit AutoRegistration(PersistentType& type) : type_(type) {}

        // Fields are stored in the order they are listed here.
        template <class V, class C>
        AutoRegistration& Field(std::string name, V C::*member) {
            static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or a base of it");
            using Codec = FieldCodec<V>;
            using Value = typename Codec::Value;
            PersistentField field;
            field.name = std::move(name);
            field.write = [member](const IPersistent& object) -> std::optional<std::string> {
                const V& held = dynamic_cast<const T&>(object).*member;
                const Value* value = Codec::Get(held);
                if (!value) return std::nullopt;
                return detail::WriteFieldText(nlohmann::json(*value), PersistentTypeName<Value>::Get());
            };
            field.read = [member](IPersistent& object, std::string_view text, std::string& error) {
                Value value{};
                if (!ReadField<Value>(text, value, error)) return false;
                Codec::Set(dynamic_cast<T&>(object).*member, std::move(value));
                return true;
            };
            field.check = [](std::string_view text, std::string& error) {
                Value value{};
                return ReadField<Value>(text, value, error);
            };
            type_.AddField(std::move(field));
            return *this;
        }

    private:
        // The game never writes null for a field (an empty one writes nothing),
        // so a stored null is damage like any other.
        template <class Value>
        static bool ReadField(std::string_view text, Value& value, std::string& error) {
            auto parsed = detail::ParseSaveText(text, error);
            if (!parsed) return false;
            if (parsed->is_null()) {
                error = "the field holds null";
                return false;
            }
            if (!detail::HasShapeOf(*parsed, nlohmann::json(Value{}), error)) return false;
            if (!detail::FitsWholeNumber<Value>(*parsed, error)) return false;
            if (!detail::StripTypeName(*parsed, PersistentTypeName<Value>::Get(), error)) return false;
            return detail::ReadChecked(*parsed, value, error);
        }

        PersistentType& type_;
    };

    PersistentRegistry() = default;
    PersistentRegistry(const PersistentRegistry&) = delete;
    PersistentRegistry& operator=(const PersistentRegistry&) = delete;

    // The registry of the game's own classes; each subsystem registers its
    // persistent classes here at start-up, before the save service loads.
    static PersistentRegistry& Default();

    // Registering a name or a class twice is a wiring mistake and throws.
    template <class T>
    AutoRegistration<T> Auto(std::string typeName) {
        static_assert(std::is_base_of_v<IAutoPersistent, T>, "auto registration needs IAutoPersistent");
        return AutoRegistration<T>(Add(std::move(typeName), typeid(T), EPersistenceContract::Auto));
    }

    // A class with a manual record: `T::SaveType` (from ManualPersistent) is
    // read and written with its JSON mapping, without type names.
    template <class T>
    void Manual(std::string typeName) {
        static_assert(std::is_base_of_v<IManualPersistent, T>, "manual registration needs ManualPersistent<SaveData>");
        static_assert(!std::is_base_of_v<IAutoPersistent, T>,
                      "a class with both contracts is saved by its marked fields only: register it with Auto");
        using Record = typename T::SaveType;
        ManualRecordCodec codec;
        codec.save = [](IPersistent& object) -> std::optional<std::string> {
            std::optional<Record> record = dynamic_cast<T&>(object).GetSave();
            if (!record) return std::nullopt;
            // A record that writes its own text (the same bytes) skips the tree of maps.
            if constexpr (requires(std::string& out, const Record& r) { WriteJsonText(out, r); }) {
                std::string text;
                WriteJsonText(text, *record);
                return text;
            } else {
                return detail::WriteRecordText(nlohmann::json(*record));
            }
        };
        codec.load = [](IPersistent& object, std::string_view text, ESaveLoadReason reason, int saveVersion,
                        std::string& error) {
            Record record{};
            const EManualLoadResult read = ReadRecord(text, record, error);
            if (read != EManualLoadResult::Loaded) return read;
            // Hooks run outside the parse guard: their failures are the caller's to report.
            T& target = dynamic_cast<T&>(object);
            if (reason == ESaveLoadReason::ResolverRegister) target.LoadSave(record, saveVersion);
            else target.ReloadSave(record, reason);
            return EManualLoadResult::Loaded;
        };
        codec.check = [](std::string_view text, std::string& error) {
            Record record{};
            const EManualLoadResult read = ReadRecord(text, record, error);
            if (read == EManualLoadResult::Null) error = detail::kNullRecord;
            return read == EManualLoadResult::Loaded;
        };
        Add(std::move(typeName), typeid(T), EPersistenceContract::Manual).SetRecord(std::move(codec));
    }

    // The registration of the object's concrete class; null when it has none.
    const PersistentType* Find(const IPersistent& object) const;
    const PersistentType* Find(std::type_index type) const;
    const PersistentType* FindByName(std::string_view name) const;
    // Every registered class, in registration order.
    std::vector<const PersistentType*> Types() const;

private:
    template <class Record>
    static EManualLoadResult ReadRecord(std::string_view text, Record& record, std::string& error) {
        auto parsed = detail::ParseSaveText(text, error);
        if (!parsed) return EManualLoadResult::Corrupt;
        if (parsed->is_null()) return EManualLoadResult::Null;
        if (!detail::HasShapeOf(*parsed, nlohmann::json(Record{}), error)) return EManualLoadResult::Corrupt;
        return detail::ReadChecked(*parsed, record, error) ? EManualLoadResult::Loaded : EManualLoadResult::Corrupt;
    }

    PersistentType& Add(std::string name, std::type_index type, EPersistenceContract contract);

    std::vector<std::unique_ptr<PersistentType>> types_;
    std::map<std::type_index, PersistentType*> byType_;
};

} // namespace Orchardy::Scripts::Core
