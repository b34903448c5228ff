#pragma once
#include <cstdint>

namespace platform::render {

// A handful of float parameters stored inline in a draw item (no heap).
// Setting a parameter that is not here yet and finding the block full drops
// it and returns false; items needing more should use a registered material
// for the fixed ones.
struct MaterialParams {
    static constexpr int kCapacity = 6;

    uint16_t ids[kCapacity] = {};
    float values[kCapacity] = {};
    uint8_t count = 0;

    bool Set(uint16_t id, float value) {
        for (int i = 0; i < count; ++i) {
            if (ids[i] == id) {
                values[i] = value;
                return true;
            }
        }
        if (count >= kCapacity) return false;
        ids[count] = id;
        values[count] = value;
        ++count;
        return true;
    }
    bool Has(uint16_t id) const {
        for (int i = 0; i < count; ++i) {
            if (ids[i] == id) return true;
        }
        return false;
    }
    float Get(uint16_t id, float fallback) const {
        for (int i = 0; i < count; ++i) {
            if (ids[i] == id) return values[i];
        }
        return fallback;
    }
};

} // namespace platform::render
