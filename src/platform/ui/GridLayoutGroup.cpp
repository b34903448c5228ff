/*
 * Lays children out in a grid of equal cells, filled along one axis from a chosen corner. The
 * width pass reports column needs and sizes the children; the height pass reports row needs and
 * places them. It must follow the width pass, because a flexible grid derives its rows from the
 * width it was given.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/ui/EnumSetting.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform::ui {
namespace {

// Rounds up, so a partly filled line counts: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

} // namespace

GridLayoutGroup::GridLayoutGroup(scene::ComponentSettings& settings)
    : LayoutGroup(settings),
      cellSize(settings.GetVector2("cellSize", {100, 100})),
      spacing(settings.GetVector2("spacing", {0, 0})),
      constraintCount(settings.GetInt("constraintCount", 2)) {
    // Each name's index becomes the enum value, so these lists must keep the enums' order.
    static const char* const kCorners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static const char* const kAxes[] = {"Horizontal", "Vertical"};
    static const char* const kConstraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    startCorner = ReadEnumSetting(settings, "startCorner", kCorners, Corner::UpperLeft);
    startAxis = ReadEnumSetting(settings, "startAxis", kAxes, Axis::Horizontal);
    constraint = ReadEnumSetting(settings, "constraint", kConstraints, Constraint::Flexible);
    if (constraintCount < 1) settings.AddProblem("constraintCount", "must be at least 1");
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    // A count below 1 is reported at load but left as it is, so each use raises it to 1.
    const int fixed = std::max(1, constraintCount);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, fixed);
    } else {
        minColumns = 1;
        // Prefers a grid close to square: 7 children give a root of about 2.65, so 3 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    // Each column brings one gap, and the last gap is taken off again: 3 columns of 100 with
    // spacing 10 need 330 - 10 = 320, plus padding.
    const float step = cellSize.x + spacing.x;
    SetLayoutInputForAxis(padding_.horizontal() + step * minColumns - spacing.x,
                          padding_.horizontal() + step * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    const int fixed = std::max(1, constraintCount);
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = fixed;
    } else {
        // Adding one gap to the width offsets the missing gap after the last column: 320 wide with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The 0.001 keeps a rounding
        // error from costing a column.
        const float width = rectTransform().rect().width;
        const int columns = std::max(
            1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        minRows = CeilDiv(count, columns);
    }
    const float space = padding_.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    // Sizes go first; positions need both axes, so they are set in the vertical pass.
    if (axis == 0) {
        for (RectTransform* child : children) {
            child->setAnchorMin({0, 1});
            child->setAnchorMax({0, 1});
            child->setSizeDelta(cellSize);
        }
        return;
    }
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vector2 size = rectTransform().rect().size();
    const int fixed = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = fixed;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = fixed;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        auto fit = [](float space, float pad, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(size.x, padding_.horizontal(), cellSize.x, spacing.x);
        cellsY = fit(size.y, padding_.vertical(), cellSize.y, spacing.y);
    }
    // Splits the corner's value into right (remainder) and lower (quotient): LowerRight is 3,
    // which gives 1 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so alignment works on the filled block: 2 children in a
        // 3-column grid span 2 columns. perMainAxis stays 3, as it decides where a line wraps.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                           actualY * cellSize.y + (actualY - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With 3 per row, child 4 lands at x = 4 % 3 = 1 and y = 4 / 3 = 1. A vertical start axis
        // swaps the two.
        int x = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index for a right or lower start: among 3 used columns, x = 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // Column 2 with cells of 100 and spacing 10 starts 220 after the block's start.
        SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

} // namespace platform::ui
