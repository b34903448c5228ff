#pragma once
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace platform::json {

// The member that names an object's concrete type; written first.
inline constexpr const char* kTypeKey = "$type";

// A closed list of the concrete types of `Base` that may appear in JSON with
// an embedded type name. Reading only ever constructs a registered type, so a
// saved or downloaded text cannot make the game build an arbitrary object.
//
//   TypeRegistry<IReward> rewards;
//   rewards.Register<CoinReward>("CoinReward",
//       [](Reader& r, CoinReward& c) { r.Required<int>("amount", c.amount); },
//       [](const CoinReward& c, nlohmann::ordered_json& j) { j["amount"] = c.amount; });
template <typename Base>
class TypeRegistry {
    static_assert(std::is_polymorphic_v<Base>, "the concrete type is found through typeid");

public:
    template <typename Derived>
    using ReadFn = std::function<void(Reader&, Derived&)>;
    template <typename Derived>
    using WriteFn = std::function<void(const Derived&, nlohmann::ordered_json&)>;

    // Registering a name or a type twice is a wiring mistake and throws.
    template <typename Derived>
    void Register(const std::string& name, ReadFn<Derived> read, WriteFn<Derived> write) {
        static_assert(std::is_base_of_v<Base, Derived> && std::is_default_constructible_v<Derived>);
        std::type_index type(typeid(Derived));
        if (byName_.count(name)) throw std::logic_error("type name registered twice: " + name);
        if (nameByType_.count(type)) throw std::logic_error("type registered twice as " + name);
        byName_[name] = [read = std::move(read)](Reader& r) -> std::unique_ptr<Base> {
            auto object = std::make_unique<Derived>();
            read(r, *object);
            return object;
        };
        nameByType_[type] = Entry{name, [write = std::move(write)](const Base& b, nlohmann::ordered_json& j) {
                                      write(static_cast<const Derived&>(b), j);
                                  }};
    }

    // Null, with the reason in the reader's problems, for a missing or unknown
    // type name and for an object whose own fields did not read.
    std::unique_ptr<Base> Read(Reader& reader) const {
        std::string name;
        if (!reader.Required<std::string>(kTypeKey, name)) return nullptr;
        auto it = byName_.find(name);
        if (it == byName_.end()) {
            reader.AddProblem(kTypeKey, "unknown type '" + name + "'");
            return nullptr;
        }
        size_t before = reader.problems().size();
        auto object = it->second(reader);
        if (reader.problems().size() != before) return nullptr;
        return object;
    }

    // An object whose first member is the registered name; nullopt (with
    // `error` set) for an unregistered type.
    std::optional<nlohmann::ordered_json> Write(const Base& object, std::string* error = nullptr) const {
        auto it = nameByType_.find(std::type_index(typeid(object)));
        if (it == nameByType_.end()) {
            if (error) *error = std::string("type not registered: ") + typeid(object).name();
            return std::nullopt;
        }
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out[kTypeKey] = it->second.name;
        it->second.write(object, out);
        return out;
    }

    bool Knows(const std::string& name) const { return byName_.count(name) != 0; }

private:
    struct Entry {
        std::string name;
        std::function<void(const Base&, nlohmann::ordered_json&)> write;
    };
    std::map<std::string, std::function<std::unique_ptr<Base>(Reader&)>, std::less<>> byName_;
    std::map<std::type_index, Entry> nameByType_;
};

} // namespace platform::json
