#pragma once
#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace platform::ui {

// Children in cells of one size, filled along the start axis from the start
// corner. Without a constraint the grid takes as many columns (or rows) as
// fit the rect.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis : uint8_t { Horizontal, Vertical };
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    // Template settings: "cellSize", "spacing" ([x, y]), "startCorner",
    // "startAxis", "constraint", "constraintCount" plus "padding" and "childAlignment".
    explicit GridLayoutGroup(scene::ComponentSettings& settings);

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // At least 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace platform::ui
