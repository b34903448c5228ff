/*
 * Keeps component factories by type name. A name can be taken once: a second registration is
 * refused and the first factory stays.
 */
#include "platform/scene/ComponentRegistry.h"

#include "platform/core/Log.h"

namespace platform::scene {

bool ComponentRegistry::Register(std::string typeName, ComponentFactory factory) {
    if (typeName.empty() || !factory) {
        Log::Error("[Scene] Component type registration needs a name and a factory");
        return false;
    }
    if (factories_.count(typeName)) {
        Log::Error("[Scene] Component type '{}' is already registered", typeName);
        return false;
    }
    factories_.emplace(std::move(typeName), std::move(factory));
    return true;
}

const ComponentFactory* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    // Points into the map, whose entries stay put when more types are registered.
    return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    // Follows the map's order, so the names come out sorted.
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

} // namespace platform::scene
