#pragma once

namespace Orchardy::Scripts::Core {

// A pair of whole numbers: columns (x) and rows (y).
struct Vector2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

// A rectangle placed as a span of cells of its parent's grid.
//   gridLayout: columns (x) and rows (y) of the parent;
//   start:      first column and row, from 0, columns from the left and rows from the top;
//   takes:      columns and rows spanned.
class IGridLayoutData {
public:
    virtual ~IGridLayoutData() = default;
    virtual Vector2Int gridLayout() const = 0;
    virtual void setGridLayout(Vector2Int value) = 0;
    virtual Vector2Int start() const = 0;
    virtual void setStart(Vector2Int value) = 0;
    virtual Vector2Int takes() const = 0;
    virtual void setTakes(Vector2Int value) = 0;
};

} // namespace Orchardy::Scripts::Core
