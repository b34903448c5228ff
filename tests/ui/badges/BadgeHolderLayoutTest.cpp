// A full badge holder keeps every badge inside its own rect: badges wrap into
// further columns inwards from the aligned side, then shrink together.
#include "platform/ui/UiTestSupport.h"

#include "support/ScreenRects.h"
#include "ui/badges/BadgeHolderLayout.h"

#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace uitest;
using Orchardy::Scripts::UI::BadgeHolderLayout;

Rect Covered(const RectTransform& rect) { return testsupport::CoveredBy(rect); }
using testsupport::Inside;
using testsupport::Overlap;

// A holder as the tower's right side has it: a rect with the layout, badges added in order.
struct HolderFixture {
    UiFixture ui;
    RectTransform* holder = nullptr;
    BadgeHolderLayout* layout = nullptr;
    std::vector<RectTransform*> badges;

    HolderFixture(Vector2 area, platform::ui::TextAnchor alignment, int maxColumns) {
        holder = UiFixture::MakeRect(ui.canvasNode, "Holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, area);
        layout = holder->node().AddComponent<BadgeHolderLayout>();
        layout->spacing = {24, 24};
        layout->maxColumns = maxColumns;
        layout->setChildAlignment(alignment);
    }
    void Add(Vector2 size) {
        // Badges arrive centred and unscaled, as a badge template makes them.
        badges.push_back(UiFixture::MakeRect(&holder->node(), "Badge" + std::to_string(badges.size()), {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size));
    }
    void Layout() { LayoutRebuilder::ForceRebuildLayoutImmediate(*holder); }
};

TEST(BadgeHolderLayoutTest, EveryBadgeCountStaysInsideTheHolderWithoutOverlapAndShrinksOnlyWhenTheColumnsAreFull) {
    // The tower's right holder: 390 x 900, two columns of 170-unit badges 24 apart.
    const Vector2 area{390, 900};
    const float badge = 170, gap = 24;
    struct Case {
        int count;
        int columns;
        // Rows in the outer column; the scale follows from them when it must drop below 1.
        int rows;
        bool shrinks;
    };
    const Case cases[] = {
        {1, 1, 1, false}, {4, 1, 4, false}, {5, 2, 4, false}, {8, 2, 4, false},
        {9, 2, 5, true},  {12, 2, 6, true}, {21, 2, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("badges: " + std::to_string(c.count));
        HolderFixture f(area, TextAnchor::UpperRight, 2);
        for (int i = 0; i < c.count; ++i) f.Add({badge, badge});
        f.Layout();

        const Rect bounds = Covered(*f.holder);
        std::vector<Rect> covered;
        for (auto* b : f.badges) covered.push_back(Covered(*b));
        for (size_t i = 0; i < covered.size(); ++i) {
            EXPECT_TRUE(Inside(covered[i], bounds)) << "badge " << i << " leaves the holder";
            for (size_t j = i + 1; j < covered.size(); ++j) EXPECT_FALSE(Overlap(covered[i], covered[j])) << i << " and " << j;
        }
        const float scale = f.badges.front()->node().localScale().x;
        const float expectedScale = c.shrinks ? area.y / (c.rows * badge + (c.rows - 1) * gap) : 1.0f;
        EXPECT_NEAR(scale, expectedScale, 1e-3f) << "the largest scale that fits";
        for (auto* b : f.badges) EXPECT_FLOAT_EQ(b->node().localScale().x, scale) << "one scale for all";

        // The first badge keeps the top-right corner; the next column starts inwards from it.
        EXPECT_NEAR(covered[0].x + covered[0].width, bounds.x + bounds.width, 0.05f);
        EXPECT_NEAR(covered[0].y + covered[0].height, bounds.y + bounds.height, 0.05f);
        std::vector<float> lefts;
        for (const Rect& r : covered)
            if (std::none_of(lefts.begin(), lefts.end(), [&](float x) { return std::abs(x - r.x) < 0.5f; })) lefts.push_back(r.x);
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns);
        if (c.columns > 1) {
            EXPECT_LT(covered[c.rows].x, covered[0].x) << "the second column sits to the left";
        }
        if (c.rows > 1) {
            EXPECT_LT(covered[c.rows - 1].y, covered[0].y) << "a column fills downwards";
        }
    }
}

TEST(BadgeHolderLayoutTest, OneColumnHoldersShrinkInsteadOfWrappingAndMixedSizesKeepTheirProportions) {
    HolderFixture f({220, 400}, TextAnchor::UpperLeft, 1);
    // A small dot between two full badges: 170 + 72 + 170 + 2 gaps = 460 in 400.
    for (Vector2 size : {Vector2{170, 170}, Vector2{72, 72}, Vector2{170, 170}}) f.Add(size);
    f.Layout();
    const float scale = 400.0f / 460.0f;
    const Rect bounds = Covered(*f.holder);
    float top = bounds.y + bounds.height;
    const float sizes[] = {170, 72, 170};
    for (size_t i = 0; i < f.badges.size(); ++i) {
        const Rect r = Covered(*f.badges[i]);
        EXPECT_NEAR(r.width, sizes[i] * scale, 0.05f) << i;
        EXPECT_NEAR(r.x, bounds.x, 0.05f) << i << " keeps to the left edge";
        EXPECT_NEAR(r.y + r.height, top, 0.05f) << i << " follows the one before";
        top = r.y - 24 * scale;
    }
}

TEST(BadgeHolderLayoutTest, ABadgeTallerThanTheHolderShrinksToItAndInactiveBadgesTakeNoRoom) {
    HolderFixture f({220, 100}, TextAnchor::UpperRight, 2);
    f.Add({170, 170});
    f.Add({170, 170});
    f.badges.back()->node().SetActive(false);
    f.Layout();
    const Rect r = Covered(*f.badges.front());
    EXPECT_NEAR(r.height, 100, 0.05f);
    EXPECT_TRUE(Inside(r, Covered(*f.holder)));

    f.badges.back()->node().SetActive(true);
    f.Layout();
    // Side by side at the height's scale (2 * 100 + 24 * 100 / 170 < 220) rather than stacked at a quarter.
    EXPECT_NEAR(f.badges.front()->node().localScale().x, 100.0f / 170.0f, 1e-3f);
    const Rect first = Covered(*f.badges[0]), second = Covered(*f.badges[1]);
    EXPECT_NEAR(first.y, second.y, 0.05f);
    EXPECT_LT(second.x, first.x);
    EXPECT_FALSE(Overlap(first, second));
}

} // namespace
