/*
 * Interns parameter names into 16-bit ids through one process-wide table: a map from name to id
 * and a list from id to name, both used under one mutex. Ids follow the order of first use, so
 * they can differ between runs and should not be stored.
 */
#include "platform/render/MaterialProperty.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::render {
namespace {

struct Registry {
    std::mutex mutex;
    std::unordered_map<std::string, uint16_t> ids;
    // One entry stands here from the start, so the first name interned gets id 1.
    std::vector<std::string> names{""};
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

uint16_t MaterialProperty::Id(std::string_view name) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    // The list's size before the append is the index the name is about to take.
    const auto id = static_cast<uint16_t>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

std::string_view MaterialProperty::Name(uint16_t id) {
    Registry& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return id < r.names.size() ? std::string_view(r.names[id]) : std::string_view();
}

uint16_t MaterialProperty::Greyscale() {
    // Looked up on the first call only; later calls take no lock on the registry.
    static const uint16_t id = Id("_Greyscale");
    return id;
}
uint16_t MaterialProperty::Dissolve() {
    static const uint16_t id = Id("_Dissolve");
    return id;
}
uint16_t MaterialProperty::ShineLocation() {
    static const uint16_t id = Id("_ShineLocation");
    return id;
}
uint16_t MaterialProperty::ShineWidth() {
    static const uint16_t id = Id("_ShineWidth");
    return id;
}
uint16_t MaterialProperty::ShineGloss() {
    static const uint16_t id = Id("_ShineGloss");
    return id;
}
uint16_t MaterialProperty::Exposure() {
    static const uint16_t id = Id("_Exposure");
    return id;
}
uint16_t MaterialProperty::Flash() {
    static const uint16_t id = Id("_Flash");
    return id;
}
uint16_t MaterialProperty::OuterEdge() {
    static const uint16_t id = Id("_OuterEdge");
    return id;
}

} // namespace platform::render
