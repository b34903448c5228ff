#pragma once
#include "platform/render/MaterialParams.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::render {

struct Material {
    std::string name;
    // Values used when a draw item does not set the parameter itself.
    MaterialParams defaults;
};

// Named materials the views refer to by id. Every material runs the same
// built-in effect stack (greyscale, dissolve, shine) driven by its
// parameters, so "Default" with no parameters draws the sprite unchanged.
class MaterialLibrary {
public:
    static constexpr uint16_t kDefault = 0;

    MaterialLibrary();

    // Adds or replaces a material; returns its id.
    uint16_t Register(std::string name, const MaterialParams& defaults);
    // kDefault when unknown.
    uint16_t Find(std::string_view name) const;
    // Falls back to "Default" for an unknown id.
    const Material& Get(uint16_t id) const;
    // The item's value, else the material's, else `fallback`.
    float Resolve(uint16_t material, const MaterialParams& item, uint16_t property, float fallback) const;

private:
    std::vector<Material> materials_;
};

} // namespace platform::render
