/*
 * Checks when labels lay out their text again, by reading the pass counter of each Text, and what
 * the result looks like in tints, sizes and positions. The fixture hands its fonts to the UI
 * system before any label is made. A test then forces a first layout by drawing, asking for the
 * mesh or stepping a frame, notes the counter, changes something and compares. The counter keeps
 * growing, so it is compared with an earlier reading and not with a fixed number.
 */
#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <string>
#include <vector>

namespace {

using namespace uitest;
using platform::Color;
using platform::render::DrawList;

struct TextFixture : UiFixture {
    platform::text::FontLibrary fonts;
    TextFixture() {
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
    }

    static Text* Label(Node* parent, const std::string& name, const std::string& text, Vector2 size = {300, 40}) {
        RectTransform* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        auto* label = rt->node().AddComponent<Text>();
        label->setFontSize(20);
        label->setText(text);
        return label;
    }
};

// Submitting to a fresh list goes through the same path as real drawing, so it also brings the
// label's layout up to date. The tints come back in draw order, which lets a test match them to
// characters by index.
std::vector<Color> DrawnTints(UiFixture& f) {
    DrawList list;
    f.ui.Submit(list);
    std::vector<Color> tints;
    for (const auto& item : list.Items()) tints.push_back(item.tint);
    return tints;
}

TEST(Text, ColourAndFadeApplyAtDrawingWithoutRelayingOut) {
    TextFixture f;
    Text* label = TextFixture::Label(f.canvasNode, "Label", "ab<color=#FF0000>c</color>");
    // The tag itself draws nothing: of the whole string just a, b and c become items. This first
    // draw also does the layout, so the counter must be read after it.
    ASSERT_EQ(DrawnTints(f).size(), 3u);
    const uint32_t passes = label->layoutPasses();

    struct Case {
        Color color;
        Color plain, tagged;
    };
    // The label's alpha multiplies into the tag's colour while its red, green and blue do not:
    // with a label of (0, 0, 1, 0.5) the tagged c is drawn as (1, 0, 0, 0.5).
    const std::vector<Case> cases = {
        {{0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}},
        {{0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}, {1, 0, 0, 0.5f}},
        {{1, 1, 0, 0.25f}, {1, 1, 0, 0.25f}, {1, 0, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        label->setColor(c.color);
        const std::vector<Color> tints = DrawnTints(f);
        ASSERT_EQ(tints.size(), 3u);
        EXPECT_EQ(tints[0], c.plain) << "an untagged character takes the label colour";
        EXPECT_EQ(tints[1], c.plain);
        EXPECT_EQ(tints[2], c.tagged) << "a tagged character keeps its colour and fades with the label";
    }
    EXPECT_EQ(label->layoutPasses(), passes) << "colour changes relay nothing";
}

TEST(Text, MeasuredSizesAreKeptByTextSettingsAndWidth) {
    TextFixture f;
    Text* label = TextFixture::Label(f.canvasNode, "Label", "Harvest the orchard before dusk");
    // Asking for the mesh builds the drawn layout, so the passes counted after this point come
    // from measuring alone.
    ASSERT_NE(label->mesh(), nullptr);
    const uint32_t drawn = label->layoutPasses();
    label->CalculateLayoutInputHorizontal();
    label->CalculateLayoutInputVertical();
    ASSERT_GT(label->preferredWidth(), 0);
    EXPECT_EQ(label->layoutPasses(), drawn + 2) << "one pass per measurement";
    ASSERT_NE(label->mesh(), nullptr);
    EXPECT_EQ(label->layoutPasses(), drawn + 2) << "measuring left the drawn layout valid";

    label->CalculateLayoutInputHorizontal();
    label->CalculateLayoutInputVertical();
    EXPECT_EQ(label->layoutPasses(), drawn + 2) << "the same text, settings and width measure from the cache";
    uint32_t passes = label->layoutPasses();

    struct Change {
        const char* what;
        void (*apply)(Text&);
    };
    // The changes add up, since they all act on one label: the second measures "Harvest" at size
    // 30, and the third measures that same large word in a rect 80 wide.
    const std::vector<Change> changes = {
        {"a new text", [](Text& t) { t.setText("Harvest"); }},
        {"a new font size", [](Text& t) { t.setFontSize(30); }},
        {"a narrower rect", [](Text& t) { t.rectTransform()->setSizeDelta({80, 40}); }},
    };
    std::vector<float> heights;
    for (const Change& c : changes) {
        c.apply(*label);
        label->CalculateLayoutInputVertical();
        EXPECT_GT(label->layoutPasses(), passes) << c.what << " is measured again";
        // Taking a new reading each time makes every change prove a pass of its own; otherwise the
        // first one would satisfy the check for all three.
        passes = label->layoutPasses();
        heights.push_back(label->preferredHeight());
    }
    EXPECT_GT(heights[1], heights[0]) << "the larger font measures taller";
    EXPECT_GT(heights[2], heights[1] * 1.5f) << "the narrow rect wraps the word";
}

// A column of cells, each a row group holding one label.
struct LabelColumn : TextFixture {
    RectTransform* column = nullptr;
    std::vector<RectTransform*> cells;
    std::vector<Text*> labels;

    LabelColumn(int count, bool fixedCells) {
        column = MakeRect(canvasNode, "Column", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 400});
        auto* group = column->node().AddComponent<VerticalLayoutGroup>();
        // The column is 400 high and six cells of 30 take 180, so forced expansion would share out
        // the rest and hide whether a cell grew by itself.
        group->childForceExpandHeight = false;
        for (int i = 0; i < count; ++i) {
            RectTransform* cell = MakeRect(&column->node(), "Cell" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0.5f, 0.5f}, {}, {200, 30});
            cell->node().AddComponent<HorizontalLayoutGroup>();
            if (fixedCells) {
                auto* element = cell->node().AddComponent<LayoutElement>();
                element->setPreferredHeight(30);
                // The cell's row group also reports a preferred height, taken from its label. The
                // higher priority makes the fixed 30 win over it.
                element->setLayoutPriority(1);
            }
            cells.push_back(cell);
            labels.push_back(Label(&cell->node(), "Label", "Item " + std::to_string(i)));
        }
        Frame();
    }
    // Gives the cell's top edge in the column's space, where y grows upwards. For a cell 30 high
    // with a centred pivot, rect.y is -15, so the top is the local y plus 15.
    float TopOf(int cell) const {
        const Rect r = cells[cell]->rect();
        return cells[cell]->node().localPosition().y + r.y + r.height;
    }
};

TEST(Layout, OneLabelsChangeRelaysOnlyItsOwnGroupUnlessItsCellResizes) {
    for (const bool fixedCells : {true, false}) {
        LabelColumn f(6, fixedCells);
        std::vector<uint32_t> passes;
        for (Text* label : f.labels) passes.push_back(label->layoutPasses());
        const float secondTop = f.TopOf(1);

        f.labels[0]->setText("A much longer name that wraps onto a second line and a third line in this cell");
        f.Frame();
        // Starts at 1 because label 0 has a new text and is expected to be laid out again.
        for (size_t i = 1; i < f.labels.size(); ++i)
            EXPECT_EQ(f.labels[i]->layoutPasses(), passes[i]) << "label " << i << ", fixed cells " << fixedCells;
        if (fixedCells) {
            EXPECT_FLOAT_EQ(f.TopOf(1), secondTop) << "a fixed cell keeps the column as it was";
        } else {
            EXPECT_LT(f.TopOf(1), secondTop - 10) << "the grown first cell pushes the second one down";
        }
    }
}

} // namespace
