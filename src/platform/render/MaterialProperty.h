#pragma once
#include <cstdint>
#include <string_view>

namespace platform::render {

// Material parameter names are interned once into small ids, so draw items
// carry numbers, not strings, on the per-frame path.
class MaterialProperty {
public:
    static uint16_t Id(std::string_view name);
    static std::string_view Name(uint16_t id);

    // Built-in effect parameters (see docs/rendering.md).
    static uint16_t Greyscale();     // "_Greyscale", 0 colour .. 1 grey
    static uint16_t Dissolve();      // "_Dissolve", 0 whole .. 1 gone
    static uint16_t ShineLocation(); // "_ShineLocation", 0 before the sprite .. 1 past it
    static uint16_t ShineWidth();    // "_ShineWidth", band half-width as a fraction of the sprite
    static uint16_t ShineGloss();    // "_ShineGloss", brightness added at the band's centre
    static uint16_t Exposure();      // "_Exposure", colour multiplier, 1 as drawn
    static uint16_t Flash();         // "_Flash", 0 as drawn .. 1 white
    static uint16_t OuterEdge();     // "_OuterEdge", 0 whole .. 1 gone, from the rim inwards
};

} // namespace platform::render
