/*
 * Lays badges out in columns, shrinking them all by one common scale when they do not fit at full
 * size. Arrange does the arithmetic on plain sizes: it tries a scale by splitting the badges into
 * columns and measuring the result, then aligns the columns it settled on. SetLayoutVertical feeds
 * it the children's sizes and applies the positions and scale.
 */
#include "ui/badges/BadgeHolderLayout.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::UI {
namespace {

using platform::Vector2;

// Which column each badge falls in at this scale; columns are filled top to
// bottom, and a badge always starts a column of its own when it is alone in it.
std::vector<int> ColumnsAt(const std::vector<Vector2>& sizes, float height, Vector2 spacing, float scale) {
    std::vector<int> column(sizes.size(), 0);
    int current = 0;
    float used = 0;
    bool empty = true;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const float needed = sizes[i].y * scale + (empty ? 0 : spacing.y * scale);
        // With height 100, spacing 10 and three badges 40 tall, the first two use 90 and the third
        // would reach 140, so the columns are 0, 0, 1. A badge taller than the area does not open
        // a second column when it is the very first.
        if (!empty && used + needed > height + 0.01f) {
            ++current;
            // The first badge of a new column carries no spacing above it.
            used = sizes[i].y * scale;
        } else {
            used += needed;
        }
        empty = false;
        column[i] = current;
    }
    return column;
}

struct Extent {
    int columns = 0;
    std::vector<float> widths;
    std::vector<float> heights;
    float width = 0;
    float tallest = 0;
};

Extent Measure(const std::vector<Vector2>& sizes, const std::vector<int>& column, Vector2 spacing, float scale) {
    Extent extent;
    // Column numbers never decrease along the list, so the last one gives the count.
    extent.columns = sizes.empty() ? 0 : column.back() + 1;
    extent.widths.assign(extent.columns, 0);
    extent.heights.assign(extent.columns, 0);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int c = column[i];
        // Spacing counts only between neighbours in one column. The three badges above, each 30
        // wide with 10 between columns, measure 90 and 40 high and 70 wide in total.
        const bool follows = i > 0 && column[i - 1] == c;
        extent.widths[c] = std::max(extent.widths[c], sizes[i].x * scale);
        extent.heights[c] += sizes[i].y * scale + (follows ? spacing.y * scale : 0);
    }
    for (int c = 0; c < extent.columns; ++c) {
        extent.width += extent.widths[c] + (c > 0 ? spacing.x * scale : 0);
        extent.tallest = std::max(extent.tallest, extent.heights[c]);
    }
    return extent;
}

} // namespace

BadgeHolderLayout::BadgeHolderLayout(platform::scene::ComponentSettings& settings)
    : LayoutGroup(settings), spacing(settings.GetVector2("spacing", {0, 0})), maxColumns(settings.GetInt("maxColumns", 1)) {
    // A bad setting is reported and replaced by 1, so loading can go on.
    if (maxColumns < 1) {
        settings.AddProblem("maxColumns", "must be at least 1");
        maxColumns = 1;
    }
}

BadgeHolderLayout::Arrangement BadgeHolderLayout::Arrange(const std::vector<Vector2>& sizes, Vector2 area) const {
    Arrangement result;
    if (sizes.empty()) return result;
    const int columnLimit = std::max(1, maxColumns);
    auto fits = [&](float scale) {
        const Extent extent = Measure(sizes, ColumnsAt(sizes, area.y, spacing, scale), spacing, scale);
        // The 0.01 slack keeps float rounding from rejecting an exact fit.
        return extent.columns <= columnLimit && extent.width <= area.x + 0.01f && extent.tallest <= area.y + 0.01f;
    };
    float scale = 1;
    if (!fits(scale)) {
        // Fewer, smaller badges per column never need more room, so the largest fitting scale is found by halving.
        float low = 0, high = 1;
        // 24 halvings narrow the range to under a ten-millionth. Three badges 40 tall with spacing
        // 10 need 140, so in one column of height 100 the scale ends near 0.714, if the width
        // allows it.
        for (int step = 0; step < 24; ++step) {
            const float middle = (low + high) / 2;
            (fits(middle) ? low : high) = middle;
        }
        // low is the last scale that passed the test, while high failed or was never tried. It
        // stays 0 if no step fits.
        scale = low;
    }
    const std::vector<int> column = ColumnsAt(sizes, area.y, spacing, scale);
    const Extent extent = Measure(sizes, column, spacing, scale);
    const int alignment = static_cast<int>(childAlignment_);
    // The alignment counts row by row in threes: 5 gives 1 across and 0.5 down, the right edge at
    // mid-height.
    const float alongX = (alignment % 3) * 0.5f;
    const float alongY = (alignment / 3) * 0.5f;
    // Columns start at the aligned side: from the right edge they grow leftwards.
    const bool fromRight = alignment % 3 == 2;
    std::vector<float> columnLeft(extent.columns, 0);
    float x = (area.x - extent.width) * alongX;
    for (int c = 0; c < extent.columns; ++c) {
        // With three columns from the right, places are handed out to columns 2, 1, 0, so column 0
        // ends up rightmost.
        const int at = fromRight ? extent.columns - 1 - c : c;
        columnLeft[at] = x;
        x += extent.widths[at] + spacing.x * scale;
    }
    result.scale = scale;
    result.columns = extent.columns;
    result.topLeft.resize(sizes.size());
    std::vector<float> y(extent.columns, 0);
    // Each column is aligned by its own height, so a short last column can sit lower than its
    // neighbours.
    for (int c = 0; c < extent.columns; ++c) y[c] = (area.y - extent.heights[c]) * alongY;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const int c = column[i];
        const Vector2 size{sizes[i].x * scale, sizes[i].y * scale};
        result.topLeft[i] = {columnLeft[c] + (extent.widths[c] - size.x) * alongX, y[c]};
        y[c] += size.y + spacing.y * scale;
    }
    return result;
}

void BadgeHolderLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    float widest = 0;
    for (const auto* child : rectChildren()) widest = std::max(widest, child->rect().width);
    // The minimum is the padding alone because badges can shrink; the preferred width is that of
    // one column at full size.
    SetLayoutInputForAxis(padding_.horizontal(), padding_.horizontal() + widest, -1, 0);
}

void BadgeHolderLayout::CalculateLayoutInputVertical() {
    float stacked = 0;
    for (const auto* child : rectChildren()) stacked += child->rect().height;
    // One column at full scale is preferred, with gaps only between badges: three of 40 with
    // spacing 10 ask for 140 plus padding.
    if (!rectChildren().empty()) stacked += spacing.y * float(rectChildren().size() - 1);
    SetLayoutInputForAxis(padding_.vertical(), padding_.vertical() + stacked, -1, 1);
}

// Sets x as well as y, because the common scale depends on both the width and the height of the
// area.
void BadgeHolderLayout::SetLayoutVertical() {
    const auto& children = rectChildren();
    if (children.empty()) return;
    std::vector<Vector2> sizes;
    sizes.reserve(children.size());
    // A rect's size leaves out the node's local scale, so the scale set below does not build up
    // over repeated passes.
    for (const auto* child : children) sizes.push_back(child->rect().size());
    const Vector2 size = rectTransform().rect().size();
    // Padding larger than the rect would make the area negative, so it is held at 0.
    const Arrangement arrangement =
        Arrange(sizes, {std::max(0.0f, size.x - padding_.horizontal()), std::max(0.0f, size.y - padding_.vertical())});
    for (size_t i = 0; i < children.size(); ++i) {
        platform::ui::RectTransform& child = *children[i];
        const Vector2 pivot = child.pivot();
        const float s = arrangement.scale;
        // With both anchors at the top left corner, the size delta is the size itself and
        // positions count from that corner, with y negative downwards.
        child.setAnchorMin({0, 1});
        child.setAnchorMax({0, 1});
        child.setSizeDelta(sizes[i]);
        // The pivot is where the rect scales about, so it is placed inside the scaled box.
        child.setAnchoredPosition({padding_.left + arrangement.topLeft[i].x + sizes[i].x * s * pivot.x,
                                   -(padding_.top + arrangement.topLeft[i].y + sizes[i].y * s * (1 - pivot.y))});
        child.node().setLocalScale({s, s, 1});
    }
}

} // namespace Orchardy::Scripts::UI
