#include "core/save/PersistentRegistry.h"

#include "platform/json/JsonText.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Orchardy::Scripts::Core {

namespace detail {

std::optional<nlohmann::json> ParseSaveText(std::string_view text, std::string& error) {
    return platform::json::ParseJson(text, &error);
}

std::string WriteFieldText(const nlohmann::json& value, const std::string& typeName) {
    if (!value.is_object()) return platform::json::DumpJson(value);
    // The type name must come first, so the members go into an ordered copy.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["$type"] = typeName;
    for (auto it = value.begin(); it != value.end(); ++it)
        out[it.key()] = nlohmann::ordered_json(it.value());
    return platform::json::DumpJson(out);
}

bool StripTypeName(nlohmann::json& value, const std::string& expected, std::string& error) {
    if (!value.is_object()) return true;
    auto it = value.find("$type");
    if (it == value.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>() != expected) {
        error = "$type: expected '" + expected + "', got " + it->dump();
        return false;
    }
    value.erase(it);
    return true;
}

std::string WriteRecordText(const nlohmann::json& value) { return platform::json::DumpJson(value); }

bool HasShapeOf(const nlohmann::json& value, const nlohmann::json& model, std::string& error) {
    if (!model.is_object() && !model.is_array()) return true;
    if (value.type() == model.type()) return true;
    error = std::string("expected ") + (model.is_object() ? "an object" : "an array") + ", got " + value.type_name();
    return false;
}

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

} // namespace detail

PersistentRegistry& PersistentRegistry::Default() {
    static PersistentRegistry registry;
    return registry;
}

const PersistentType* PersistentRegistry::Find(const IPersistent& object) const { return Find(typeid(object)); }

const PersistentType* PersistentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const PersistentType* PersistentRegistry::FindByName(std::string_view name) const {
    for (const auto& type : types_)
        if (type->name() == name) return type.get();
    return nullptr;
}

std::vector<const PersistentType*> PersistentRegistry::Types() const {
    std::vector<const PersistentType*> out;
    out.reserve(types_.size());
    for (const auto& type : types_) out.push_back(type.get());
    return out;
}

PersistentType& PersistentRegistry::Add(std::string name, std::type_index type, EPersistenceContract contract) {
    if (name.empty() || name.find('/') != std::string::npos)
        throw std::invalid_argument("persistent type name must be non-empty and without '/': '" + name + "'");
    if (FindByName(name)) throw std::logic_error("persistent type registered twice: " + name);
    if (byType_.count(type)) throw std::logic_error("persistent class registered twice, now as " + name);
    types_.push_back(std::make_unique<PersistentType>(std::move(name), type, contract));
    byType_[type] = types_.back().get();
    return *types_.back();
}

} // namespace Orchardy::Scripts::Core
