#include "core/layout/GridLayoutUtils.h"

#include "core/layout/IGridLayoutData.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

namespace {

// Like std::clamp, but an empty range (hi < lo) gives lo instead of failing.
int Clamp(int value, int lo, int hi) {
    return std::max(lo, std::min(value, hi));
}

} // namespace

void GridLayoutUtils::Validate(IGridLayoutData& data) {
    const Vector2Int grid{std::max(1, data.gridLayout().x), std::max(1, data.gridLayout().y)};
    data.setGridLayout(grid);
    Vector2Int takes{Clamp(data.takes().x, 1, grid.x), Clamp(data.takes().y, 1, grid.y)};
    const Vector2Int start{Clamp(data.start().x, 0, grid.x - takes.x), Clamp(data.start().y, 0, grid.y - takes.y)};
    data.setStart(start);
    takes = {Clamp(takes.x, 1, grid.x - start.x), Clamp(takes.y, 1, grid.y - start.y)};
    data.setTakes(takes);
}

} // namespace Orchardy::Scripts::Core
