#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/render/SoftwareDevice.h"

namespace fwbench {

// The benches that redraw only what changed check their surface against a
// second one drawn whole: the cheaper frame must hold the same picture.
inline bool SamePixels(const platform::render::SoftwareDevice& a, const platform::render::SoftwareDevice& b) {
    const SDL_Surface* x = a.Surface();
    const SDL_Surface* y = b.Surface();
    if (!x || !y || x->w != y->w || x->h != y->h) return false;
    for (int row = 0; row < x->h; ++row)
        if (std::memcmp(static_cast<const uint8_t*>(x->pixels) + row * x->pitch,
                        static_cast<const uint8_t*>(y->pixels) + row * y->pitch, static_cast<size_t>(x->w) * 4) != 0)
            return false;
    return true;
}

} // namespace fwbench
