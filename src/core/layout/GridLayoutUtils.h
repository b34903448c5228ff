#pragma once

namespace Orchardy::Scripts::Core {

class IGridLayoutData;

class GridLayoutUtils {
public:
    // Makes a placement consistent, in this order: at least one column and
    // row; a span of 1..grid; a start that leaves room for the span; a span
    // that fits from the start.
    static void Validate(IGridLayoutData& data);
};

} // namespace Orchardy::Scripts::Core
