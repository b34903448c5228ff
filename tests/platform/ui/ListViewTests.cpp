#include "UiTestSupport.h"

#include "platform/ui/ListView.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace uitest;

// A 200 x 200 masked view listing `count` items in 50-high cells 10 apart.
struct List : UiFixture {
    RectTransform* view = MakeRect(canvasNode, "View", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 200});
    RectTransform* content = MakeRect(&view->node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
    ScrollRect* scroll = nullptr;
    ListView* list = nullptr;
    int made = 0;
    // What each cell node shows, by the binder.
    std::map<const Node*, int> shown;

    explicit List(int count) {
        view->node().AddComponent<Image>();
        view->node().AddComponent<RectMask2D>();
        scroll = view->node().AddComponent<ScrollRect>();
        scroll->setContent(content);
        scroll->horizontal = false;
        list = view->node().AddComponent<ListView>();
        list->cellExtent = 50;
        list->spacing = 10;
        list->SetItemCount(count);
        list->Setup(
            [this](RectTransform& parent) {
                ++made;
                RectTransform* cell = MakeRect(&parent.node(), "Cell", {}, {}, {}, {}, {});
                cell->node().AddComponent<Image>();
                return cell;
            },
            [this](RectTransform& cell, int index) { shown[&cell.node()] = index; });
        Frame();
    }

    // Where cell `index` sits: its top edge below the view's top edge.
    float TopBelowView(int index) const {
        const RectTransform* cell = list->CellAt(index);
        Vector3 cellCorners[4], viewCorners[4];
        cell->GetWorldCorners(cellCorners);
        view->GetWorldCorners(viewCorners);
        return viewCorners[1].y - cellCorners[1].y;
    }
    // Indices of the active cells, as the binder last set them.
    std::vector<int> ShownIndices() const {
        std::vector<int> out;
        for (size_t i = 0; i < content->node().childCount(); ++i) {
            const Node* cell = content->node().GetChild(i);
            if (cell->activeSelf()) out.push_back(shown.at(cell));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

TEST(ListView, HoldsOnlyTheCellsInViewBoundByIndex) {
    List l(300);
    EXPECT_NEAR(l.content->rect().height, 300 * 50 + 299 * 10, 1e-3f);
    // 200 high at a 60 stride: items 0..3 reach into the view.
    EXPECT_EQ(l.ShownIndices(), Range(0, 3));
    EXPECT_NEAR(l.TopBelowView(2), 120, 1e-3f);

    struct Case {
        float offset;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {130, Range(2, 5)},        // item 2 half out at the top
        {6000, Range(100, 103)},
        {17780, Range(296, 299)},  // the end
        {0, Range(0, 3)},
    };
    for (const Case& c : cases) {
        l.content->setAnchoredPosition({0, c.offset});
        l.Frame();
        EXPECT_EQ(l.ShownIndices(), c.shown) << "scrolled to " << c.offset;
        EXPECT_EQ(l.list->firstVisibleIndex(), c.shown.front()) << "scrolled to " << c.offset;
    }
    EXPECT_LE(l.made, 6) << "cells are pooled, not made per item";
    EXPECT_EQ(static_cast<size_t>(l.made), l.list->cellCount());
}

TEST(ListView, SnapsAnIndexToTheViewsTopWithinTheContent) {
    List l(300);
    l.scroll->setVelocity({0, 500});
    l.list->SnapTo(150);
    EXPECT_EQ(l.scroll->velocity(), (Vector2{0, 0})) << "a snap ends any glide";
    l.Frame();
    ASSERT_NE(l.list->CellAt(150), nullptr);
    EXPECT_NEAR(l.TopBelowView(150), 0, 1e-3f);

    l.list->SnapTo(299);
    l.Frame();
    ASSERT_NE(l.list->CellAt(299), nullptr);
    EXPECT_NEAR(l.TopBelowView(299), 150, 1e-3f) << "the last item rests at the bottom, not the top";
    EXPECT_NEAR(l.content->anchoredPosition().y, l.content->rect().height - 200, 1e-3f);
}

TEST(ListView, ACountChangeDropsCellsPastTheEnd) {
    List l(300);
    l.list->SnapTo(100);
    l.Frame();
    l.list->SetItemCount(2);
    l.Frame(30);
    EXPECT_EQ(l.ShownIndices(), Range(0, 1)) << "the elastic view came back to the two items left";
    l.list->SetItemCount(0);
    l.Frame();
    EXPECT_TRUE(l.ShownIndices().empty());
    EXPECT_EQ(l.list->firstVisibleIndex(), -1);
}

} // namespace
