#include "UiTestSupport.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <vector>

namespace {

using namespace uitest;

// A child's rect measured as rows are read: from the parent's left and top edges.
struct Placed {
    float left, top, width, height;
};

Placed PlacedIn(const RectTransform& parent, const RectTransform& child) {
    const Rect p = parent.rect();
    const Rect c = child.rect();
    const Vector2 at = child.node().localPosition().xy();
    return {at.x + c.x - p.x, (p.y + p.height) - (at.y + c.y + c.height), c.width, c.height};
}

void ExpectPlaced(const Placed& actual, const Placed& expected, const std::string& what) {
    EXPECT_NEAR(actual.left, expected.left, 1e-3f) << what << " left";
    EXPECT_NEAR(actual.top, expected.top, 1e-3f) << what << " top";
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what << " width";
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what << " height";
}

struct Row {
    RectTransform* rect;
    std::vector<RectTransform*> children;
};

// Three children asking for min 20 / preferred 50 wide and 30 high.
template <typename Group>
Row MakeGroup(UiFixture& f, Vector2 size, Group*& group) {
    Row row;
    row.rect = UiFixture::MakeRect(f.canvasNode, "Group", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    group = row.rect->node().AddComponent<Group>();
    for (int i = 0; i < 3; ++i) {
        RectTransform* child =
            UiFixture::MakeRect(&row.rect->node(), "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
        auto* element = child->node().AddComponent<LayoutElement>();
        element->setMinWidth(20);
        element->setPreferredWidth(50);
        element->setPreferredHeight(30);
        row.children.push_back(child);
    }
    return row;
}

TEST(HorizontalLayout, ForceExpandSharesTheSurplusEvenly) {
    UiFixture f;
    HorizontalLayoutGroup* group;
    Row row = MakeGroup(f, {400, 100}, group);
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(10);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    // Preferred total 20 + 3 * 50 + 2 * 10 = 190; the other 210 split three ways.
    ExpectPlaced(PlacedIn(*row.rect, *row.children[0]), {10, 5, 120, 90}, "first");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[1]), {140, 5, 120, 90}, "second");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[2]), {270, 5, 120, 90}, "third");
    EXPECT_FLOAT_EQ(group->preferredWidth(), 190);
    EXPECT_FLOAT_EQ(group->minWidth(), 100);
}

TEST(HorizontalLayout, WithoutExpansionChildrenKeepPreferredSizeAndFollowAlignment) {
    UiFixture f;
    HorizontalLayoutGroup* group;
    Row row = MakeGroup(f, {400, 100}, group);
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(10);
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    group->setChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    // 170 of content centred in the 380 between the paddings; 30 high centred in 90.
    ExpectPlaced(PlacedIn(*row.rect, *row.children[0]), {115, 35, 50, 30}, "first");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[2]), {235, 35, 50, 30}, "third");
}

TEST(HorizontalLayout, TooLittleRoomBlendsFromMinTowardsPreferred) {
    UiFixture f;
    HorizontalLayoutGroup* group;
    Row row = MakeGroup(f, {145, 100}, group);
    group->setPadding({10, 10, 5, 5});
    group->setSpacing(10);
    group->childForceExpandWidth = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    // Min total 100, preferred 190: 145 is halfway, so each child is 20 + 15.
    ExpectPlaced(PlacedIn(*row.rect, *row.children[0]), {10, 5, 35, 90}, "first");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[1]), {55, 5, 35, 90}, "second");
}

TEST(HorizontalLayout, FlexibleSizesShareTheSurplusByWeight) {
    UiFixture f;
    HorizontalLayoutGroup* group;
    Row row = MakeGroup(f, {400, 100}, group);
    group->childForceExpandWidth = false;
    row.children[0]->node().GetComponent<LayoutElement>()->setFlexibleWidth(1);
    row.children[2]->node().GetComponent<LayoutElement>()->setFlexibleWidth(3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    // 250 over the preferred 150: a quarter to the first, three quarters to the last.
    EXPECT_NEAR(row.children[0]->rect().width, 50 + 62.5f, 1e-3f);
    EXPECT_NEAR(row.children[1]->rect().width, 50, 1e-3f);
    EXPECT_NEAR(row.children[2]->rect().width, 50 + 187.5f, 1e-3f);
}

TEST(VerticalLayout, StacksFromTheTopAndLeavesUncontrolledWidths) {
    UiFixture f;
    VerticalLayoutGroup* group;
    Row row = MakeGroup(f, {200, 300}, group);
    group->setPadding({8, 0, 10, 0});
    group->setSpacing(5);
    group->childForceExpandHeight = false;
    group->childControlWidth = false;
    row.children[1]->node().GetComponent<LayoutElement>()->setPreferredHeight(60);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    ExpectPlaced(PlacedIn(*row.rect, *row.children[0]), {8, 10, 10, 30}, "first");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[1]), {8, 45, 10, 60}, "second");
    ExpectPlaced(PlacedIn(*row.rect, *row.children[2]), {8, 110, 10, 30}, "third");
}

TEST(LayoutGroup, IgnoredAndInactiveChildrenAreLeftOut) {
    UiFixture f;
    VerticalLayoutGroup* group;
    Row row = MakeGroup(f, {200, 300}, group);
    group->childForceExpandHeight = false;
    row.children[0]->node().GetComponent<LayoutElement>()->setIgnoreLayout(true);
    row.children[0]->setAnchoredPosition({77, 33});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row.rect);

    ExpectVec(row.children[0]->anchoredPosition(), {77, 33}, "ignored stays put");
    EXPECT_NEAR(PlacedIn(*row.rect, *row.children[1]).top, 0, 1e-3f);
    EXPECT_NEAR(PlacedIn(*row.rect, *row.children[2]).top, 30, 1e-3f);

    // Deactivating a child reflows the group at the next frame's layout update.
    row.children[1]->node().SetActive(false);
    EXPECT_NEAR(PlacedIn(*row.rect, *row.children[2]).top, 30, 1e-3f) << "not before the frame";
    f.Frame();
    EXPECT_NEAR(PlacedIn(*row.rect, *row.children[2]).top, 0, 1e-3f);
}

TEST(LayoutGroup, DeferredRebuildPicksUpChangesOnce) {
    UiFixture f;
    HorizontalLayoutGroup* group;
    Row row = MakeGroup(f, {400, 100}, group);
    f.Frame();
    EXPECT_NEAR(row.children[0]->rect().width, 400.0f / 3, 1e-3f);

    group->setSpacing(20);
    row.children[1]->node().GetComponent<LayoutElement>()->setPreferredWidth(100);
    f.Frame();
    // Preferred 200 plus 40 of spacing leave 160 to share.
    EXPECT_NEAR(row.children[0]->rect().width, 50 + 160.0f / 3, 1e-3f);
    EXPECT_NEAR(row.children[1]->rect().width, 100 + 160.0f / 3, 1e-3f);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    // Expected left and top of children 0..4.
    Vector2 cells[5];
};

TEST(GridLayout, CellsFollowConstraintCornerAndAxis) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    // 300 x 300 with 100 x 50 cells 10 apart: columns step 110, rows 60.
    const GridCase cases[] = {
        {"two columns, reading order", C::FixedColumnCount, 2, K::UpperLeft, A::Horizontal,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
        {"two rows, columns first from the bottom right", C::FixedRowCount, 2, K::LowerRight, A::Vertical,
         {{220, 60}, {220, 0}, {110, 60}, {110, 0}, {0, 60}}},
        {"flexible fits two columns", C::Flexible, 0, K::UpperLeft, A::Horizontal,
         {{0, 0}, {110, 0}, {0, 60}, {110, 60}, {0, 120}}},
    };
    for (const auto& c : cases) {
        UiFixture f;
        RectTransform* rect = UiFixture::MakeRect(f.canvasNode, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300});
        auto* grid = rect->node().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        std::vector<RectTransform*> items;
        for (int i = 0; i < 5; ++i)
            items.push_back(UiFixture::MakeRect(&rect->node(), "Cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {0.5f, 0.5f}, {}, {1, 1}));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        for (int i = 0; i < 5; ++i) {
            const Placed p = PlacedIn(*rect, *items[i]);
            const std::string what = std::string(c.name) + " cell " + std::to_string(i);
            ExpectPlaced(p, {c.cells[i].x, c.cells[i].y, 100, 50}, what);
        }
    }
}

TEST(ContentSizeFitter, GrowsAListToItsPreferredHeight) {
    UiFixture f;
    VerticalLayoutGroup* group;
    Row row = MakeGroup(f, {200, 10}, group);
    row.rect->setAnchorMin({0.5f, 1});
    row.rect->setAnchorMax({0.5f, 1});
    row.rect->setPivot({0.5f, 1});
    group->setPadding({0, 0, 5, 5});
    group->setSpacing(10);
    auto* fitter = row.rect->node().AddComponent<ContentSizeFitter>();
    fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    f.Frame();

    EXPECT_NEAR(row.rect->rect().height, 5 + 3 * 30 + 2 * 10 + 5, 1e-3f);
    EXPECT_NEAR(row.rect->rect().width, 200, 1e-3f) << "the other axis is left alone";

    // Adding an item grows the list with the next layout update.
    RectTransform* extra = UiFixture::MakeRect(&row.rect->node(), "Extra", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    extra->node().AddComponent<LayoutElement>()->setPreferredHeight(40);
    f.Frame();
    EXPECT_NEAR(row.rect->rect().height, 5 + 3 * 30 + 40 + 3 * 10 + 5, 1e-3f);
    EXPECT_NEAR(PlacedIn(*row.rect, *extra).top, 5 + 3 * 30 + 3 * 10, 1e-3f);
}

TEST(ContentSizeFitter, MinSizeOfAGrid) {
    UiFixture f;
    RectTransform* rect = UiFixture::MakeRect(f.canvasNode, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
    auto* grid = rect->node().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto* fitter = rect->node().AddComponent<ContentSizeFitter>();
    fitter->setHorizontalFit(ContentSizeFitter::FitMode::MinSize);
    fitter->setVerticalFit(ContentSizeFitter::FitMode::MinSize);
    for (int i = 0; i < 5; ++i)
        UiFixture::MakeRect(&rect->node(), "Cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    // Two columns and three rows.
    ExpectVec(rect->rect().size(), {210, 170}, "grid size");
}

} // namespace
