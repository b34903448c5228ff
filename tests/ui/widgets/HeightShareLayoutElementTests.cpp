/*
 * Spawns a column 1000 units high with two children that carry the share element, then checks the
 * height the element asks for and the height a real layout pass gives. The same column builder
 * serves both tests, with the group type and the slot count as its variables.
 */
#include "WidgetWorld.h"

#include "ui/widgets/HeightShareLayoutElement.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace {

using namespace widgettest;
using Orchardy::Scripts::Core::HeightShareLayoutElement;

// A null group leaves the column without any layout group, which is the case where the element
// must state no preference.
nlohmann::json Column(const char* group, int slots) {
    auto doc = nlohmann::json::parse(R"({
      "name": "Column",
      "components": [{"type": "RectTransform", "sizeDelta": [300, 1000]}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "HeightShareLayoutElement"}]},
        {"name": "B", "components": [{"type": "RectTransform"}, {"type": "HeightShareLayoutElement"}]}
      ]})");
    if (group) {
        // The last two padding values take 40 + 60 = 100 from the height, leaving 900 inside.
        // Forced expansion is off so that spare room cannot enlarge the children beyond the height
        // they prefer.
        doc["components"].push_back({{"type", group}, {"padding", {0, 0, 40, 60}}, {"spacing", 20},
                                     {"childControlHeight", true}, {"childForceExpandHeight", false}});
    }
    for (auto& child : doc["children"]) child["components"][1]["slots"] = slots;
    return doc;
}

TEST(HeightShareLayoutElementTest, PreferredHeightIsAnEqualShareOfTheParentsInnerHeight) {
    struct Case {
        const char* group;
        int slots;
        float expected;
    };
    // The divisor is the configured slot count, not the two children present: 4 slots mean 3 gaps
    // of 20, so (900 - 60) / 4 = 210. With 60 slots the 59 gaps need 1180 of the 900 available,
    // hence the clamp to 0.
    const Case cases[] = {
        {"VerticalLayoutGroup", 2, (1000 - 100 - 20) / 2.0f},
        {"VerticalLayoutGroup", 4, (1000 - 100 - 60) / 4.0f},
        {"HorizontalLayoutGroup", 1, 900},
        {"VerticalLayoutGroup", 60, 0},  // more spacing than room: never negative
        {nullptr, 2, -1},                // no group: no preference
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.group ? c.group : "none") << " x" << c.slots);
        WidgetWorld world;
        auto* root = world.Spawn(Column(c.group, c.slots));
        ASSERT_NE(root, nullptr);
        auto* element = root->Find("A")->GetComponent<HeightShareLayoutElement>();
        EXPECT_FLOAT_EQ(element->preferredHeight(), c.expected);
        EXPECT_EQ(element->preferredWidth(), -1.0f);
        EXPECT_EQ(element->minHeight(), -1.0f);
        EXPECT_EQ(element->flexibleHeight(), -1.0f);
        EXPECT_EQ(element->layoutPriority(), 1);
    }
}

TEST(HeightShareLayoutElementTest, AVerticalGroupSizesItsChildrenToTheShare) {
    WidgetWorld world;
    auto* root = world.Spawn(Column("VerticalLayoutGroup", 2));
    ASSERT_NE(root, nullptr);
    platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*root->GetComponent<platform::ui::RectTransform>());
    for (const char* name : {"A", "B"}) {
        SCOPED_TRACE(name);
        // Two slots share 900 - 20 = 880, so each child gets 440.
        EXPECT_FLOAT_EQ(root->Find(name)->GetComponent<platform::ui::RectTransform>()->rect().height, 440.0f);
    }
}

} // namespace
