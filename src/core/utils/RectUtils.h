#pragma once
#include "platform/math/Rect.h"

namespace Orchardy::Scripts::Core::Utils {

class RectUtils {
public:
    // The smallest rectangle holding both.
    static platform::Rect Encompass(const platform::Rect& thisRect, const platform::Rect& other);
};

} // namespace Orchardy::Scripts::Core::Utils
