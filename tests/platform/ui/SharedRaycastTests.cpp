#include "UiTestSupport.h"

#include "platform/ui/CanvasGroup.h"

#include <functional>
#include <string>
#include <vector>

using namespace uitest;

namespace {

// The name of the front hit under the point, "" for none.
std::string Front(const std::vector<RaycastResult>& hits) { return hits.empty() ? "" : hits.front().node->name(); }

// Two boxes, the top one over the bottom one at the screen's centre.
struct TwoBoxes : UiFixture {
    Image* bottom = Box(canvasNode, "Bottom", {0, 0}, {200, 200});
    Image* top = Box(canvasNode, "Top", {0, 0}, {100, 100});
    TwoBoxes() { ui.UpdateLayout(); }
};

// A still pointer over a still interface is answered from the last walk; each
// change that can move the answer makes the next ask walk again, and the walk
// gives what a fresh raycast gives.
TEST(SharedRaycast, WalksAgainOnlyWhenThePointOrTheInterfaceChanged) {
    struct Case {
        const char* change;
        std::function<void(TwoBoxes&)> apply;
        std::string front;
    };
    const std::vector<Case> cases{
        {"the top box moved away", [](TwoBoxes& f) { f.top->node().setLocalPosition({300, 0, 0}); }, "Bottom"},
        {"the top box was hidden", [](TwoBoxes& f) { f.top->node().SetActive(false); }, "Bottom"},
        {"the top box stopped taking hits", [](TwoBoxes& f) { f.top->raycastTarget = false; }, "Bottom"},
        {"the top box's image was disabled", [](TwoBoxes& f) { f.top->setEnabled(false); }, "Bottom"},
        {"the top box shrank off the point", [](TwoBoxes& f) { f.top->rectTransform()->setSizeDelta({10, 10}); f.top->node().setLocalPosition({40, 0, 0}); }, "Bottom"},
        {"a group made the top box click-through",
         [](TwoBoxes& f) { f.top->node().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "Bottom"},
        {"the bottom box went over the top one", [](TwoBoxes& f) { f.bottom->node().SetAsLastSibling(); }, "Bottom"},
        {"the top box was destroyed", [](TwoBoxes& f) { platform::scene::Object::DestroyImmediate(&f.top->node()); }, "Bottom"},
        {"a new box came over both",
         [](TwoBoxes& f) { UiFixture::Box(f.canvasNode, "New", {0, 0}, {50, 50}); f.ui.UpdateLayout(); }, "New"},
        {"the canvas moved", [](TwoBoxes& f) { f.canvasNode->setLocalPosition({500, 0, 0}); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TwoBoxes f;
        ASSERT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        const uint64_t walks = f.ui.sharedRaycastWalks();
        EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        f.Frame();
        EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks) << "nothing changed: no walk";

        c.apply(f);
        const std::vector<RaycastResult> shared = f.ui.RaycastShared(Center());
        EXPECT_EQ(f.ui.sharedRaycastWalks(), walks + 1) << "the change is seen";
        EXPECT_EQ(Front(shared), c.front);
        std::vector<RaycastResult> fresh;
        f.ui.RaycastAll(Center(), fresh);
        EXPECT_EQ(shared.size(), fresh.size()) << "as a fresh raycast";
    }
}

TEST(SharedRaycast, AMovedPointerIsWalkedAgain) {
    TwoBoxes f;
    EXPECT_EQ(Front(f.ui.RaycastShared(Center())), "Top");
    EXPECT_EQ(Front(f.ui.RaycastShared(Center({70, 0}))), "Bottom");
    EXPECT_EQ(Front(f.ui.RaycastShared(Center({150, 0}))), "");
    EXPECT_EQ(f.ui.sharedRaycastWalks(), 3u);
}

} // namespace
