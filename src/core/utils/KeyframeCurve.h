#pragma once
#include <vector>

namespace Orchardy::Scripts::Core::Utils {

// A curve through keys with their own in- and out-slopes (cubic Hermite
// segments). Before the first and after the last key it keeps the end values.
class KeyframeCurve {
public:
    struct Key {
        float time, value, inSlope, outSlope;
    };

    KeyframeCurve() = default;
    explicit KeyframeCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return _keys; }

private:
    std::vector<Key> _keys;  // by time
};

} // namespace Orchardy::Scripts::Core::Utils
