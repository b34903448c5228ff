#pragma once

namespace Orchardy::Scripts::Core::Utils {

class MathUtils {
public:
    // An angle in degrees brought into [0, 360).
    static float WrapAngle(float angle);
};

} // namespace Orchardy::Scripts::Core::Utils
