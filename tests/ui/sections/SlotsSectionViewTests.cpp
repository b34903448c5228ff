/*
 * Lays out a small section of slots in a scene built by hand and checks positions, sizes and
 * heights. Make builds the container, the slot template and the section, and has to run before a
 * test uses any of them. Each Setup then goes through TestSection, which passes the count to the
 * base and creates the slots it is asked for. The expected numbers all follow from a container 440
 * wide with 4 columns and 20 x 10 spacing.
 */
#include "ui/sections/SlotsSectionView.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace Orchardy::Scripts::Core;
using platform::ui::RectTransform;

class SlotView : public InnerView<int> {};

struct SectionModel {
    int count = 0;
    std::set<int> empty;  // indexes the spawner leaves out
};

class TestSection : public SlotsSectionView<SectionModel, SlotView> {
public:
    using SlotsSectionView::SlotsSectionView;

    void Setup(const SectionModel& model) override {
        // The count goes in first because the base Setup already builds and places the slots.
        _itemsCount = model.count;
        SlotsSectionView::Setup(model);
    }

protected:
    RectTransform* SlotSpawner(int index) override {
        // A null return leaves a null entry at that index, so itemSlotViews keeps one entry per
        // index.
        if (_data->empty.count(index)) return nullptr;
        platform::scene::Node* slot = slotContainer()->node().CreateChild("Slot" + std::to_string(index));
        auto* rect = slot->AddComponent<RectTransform>();
        // With both anchors at the top left, sizeDelta is the slot's real size and
        // anchoredPosition its offset from the container's corner, with y going negative
        // downwards.
        rect->setAnchorMin({0, 1});
        rect->setAnchorMax({0, 1});
        rect->setPivot({0, 1});
        slot->AddComponent<SlotView>()->Setup(index);
        return rect;
    }
};

struct Sections : ::testing::Test {
    platform::FrameLoop loop;
    platform::ui::UiSystem ui{loop};
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Details");
    RectTransform* parent = nullptr;
    RectTransform* container = nullptr;
    TestSection* section = nullptr;

    void Make(bool resizeParent = true) {
        platform::scene::Node* root = scene.CreateNode("Window");
        root->AddComponent<RectTransform>()->setSizeDelta({1080, 1920});
        platform::scene::Node* sectionNode = root->CreateChild("Section");
        parent = Fixed(sectionNode, {440, 500});  // the section is the container's parent
        container = Fixed(sectionNode->CreateChild("Slots"), {440, 300});
        platform::scene::Node* prefab = sectionNode->CreateChild("SlotTemplate");
        Fixed(prefab, {100, 125});
        prefab->AddComponent<SlotView>();
        prefab->SetActive(false);

        // slotContainer and itemSlotViewPrefab are node names, so the children called Slots and
        // SlotTemplate are created before the component reads its settings.
        nlohmann::json settings = {{"spacing", {20, 10}}, {"columns", 4}, {"slotContainer", "Slots"},
                                   {"itemSlotViewPrefab", "SlotTemplate"}, {"isResizeParentToFitContent", resizeParent}};
        std::vector<platform::scene::TemplateProblem> problems;
        platform::scene::ComponentSettings read(settings, "Section", &problems);
        section = sectionNode->AddComponent<TestSection>(read);
        ASSERT_TRUE(problems.empty());
    }

    static RectTransform* Fixed(platform::scene::Node* node, platform::Vector2 size) {
        auto* rect = node->AddComponent<RectTransform>();
        rect->setAnchorMin({0, 1});
        rect->setAnchorMax({0, 1});
        rect->setPivot({0, 1});
        rect->setSizeDelta(size);
        return rect;
    }

    platform::Vector2 PositionOf(int index) const {
        // Use this only for an index that was placed; a left-out one has a null view.
        return section->itemSlotViews()[static_cast<size_t>(index)]->node().GetComponent<RectTransform>()->anchoredPosition();
    }
};

} // namespace

TEST_F(Sections, SlotsFillRowsFromTheLeftAndAFittingRowIsCentred) {
    struct Case {
        int count;
        std::vector<float> xs;  // by index
        float lastY;
        float height;
    };
    // A slot is (440 - 3 x 20) / 4 = 95 wide, and the template's 100 x 125 shape makes it 95 x
    // 1.25 = 118.75 high. Columns are 115 apart and rows 128.75, so two rows take 2 x 118.75 + 10
    // = 247.5. Two slots span 210, which leaves (440 - 210) / 2 = 115 on the left.
    const std::vector<Case> cases = {
        {6, {0, 115, 230, 345, 0, 115}, -128.75f, 247.5f},  // two rows; the second starts at 0
        {2, {115, 230}, 0, 118.75f},                        // one centred row
        {4, {0, 115, 230, 345}, 0, 118.75f},                // exactly one full row: no offset
    };
    Make();
    for (const Case& c : cases) {
        // The same section is set up again for each case, so the size check also catches slots
        // left from the case before.
        section->Setup(SectionModel{c.count, {}});
        ASSERT_EQ(section->itemSlotViews().size(), static_cast<size_t>(c.count));
        for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(PositionOf(i).x, c.xs[static_cast<size_t>(i)]) << c.count << "/" << i;
        EXPECT_FLOAT_EQ(PositionOf(c.count - 1).y, c.lastY) << c.count;
        const RectTransform* slot = section->itemSlotViews()[0]->node().GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(slot->sizeDelta().x, 95);
        EXPECT_FLOAT_EQ(slot->sizeDelta().y, 118.75f);
        EXPECT_FLOAT_EQ(container->rect().height, c.height) << c.count;
        EXPECT_FLOAT_EQ(parent->rect().height, c.height) << c.count;
    }
}

TEST_F(Sections, EmptyIndexesLeaveGapsAndCountNoRows) {
    Make();
    // The row count comes from the placed slots, here 0, 2 and 3, but the column comes from the
    // index: slot 2 stays at 2 x 115 = 230 and the gap at 1 remains.
    section->Setup(SectionModel{6, {1, 4, 5}});
    EXPECT_EQ(section->itemSlotViews()[1], nullptr);
    EXPECT_FLOAT_EQ(PositionOf(2).x, 230) << "positions follow the index";
    EXPECT_FLOAT_EQ(container->rect().height, 118.75f) << "three placed slots fill one row";

    section->Setup(SectionModel{3, {0, 1, 2}});
    EXPECT_FLOAT_EQ(container->rect().height, 0);
    EXPECT_FLOAT_EQ(parent->rect().height, 0);
}

TEST_F(Sections, WithoutParentResizeOnlyTheContainerChanges) {
    Make(false);
    section->Setup(SectionModel{6, {}});
    EXPECT_FLOAT_EQ(container->rect().height, 247.5f);
    EXPECT_FLOAT_EQ(parent->rect().height, 500);
}
