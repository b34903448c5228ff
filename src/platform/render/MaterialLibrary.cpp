/*
 * Keeps named parameter sets in one list, where a material's id is its index. Entries are only
 * appended or overwritten in place, so an id stays valid for the library's life, and lookups fall
 * back to entry 0.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/core/Log.h"

namespace platform::render {

// Puts "Default" at index 0, which Get and Find rely on as kDefault.
MaterialLibrary::MaterialLibrary() { materials_.push_back({"Default", {}}); }

uint16_t MaterialLibrary::Register(std::string name, const MaterialParams& defaults) {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].name == name) {
            materials_[i].defaults = defaults;
            return static_cast<uint16_t>(i);
        }
    }
    materials_.push_back({std::move(name), defaults});
    return static_cast<uint16_t>(materials_.size() - 1);
}

uint16_t MaterialLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < materials_.size(); ++i) {
        if (materials_[i].name == name) return static_cast<uint16_t>(i);
    }
    Log::Warning("[Render] Unknown material \"{}\", drawing with Default", name);
    return kDefault;
}

const Material& MaterialLibrary::Get(uint16_t id) const {
    return id < materials_.size() ? materials_[id] : materials_[kDefault];
}

float MaterialLibrary::Resolve(uint16_t material, const MaterialParams& item, uint16_t property,
                               float fallback) const {
    // Has is asked first because an item may set the very value given as fallback.
    if (item.Has(property)) return item.Get(property, fallback);
    return Get(material).defaults.Get(property, fallback);
}

} // namespace platform::render
