#include "UiTestSupport.h"

#include "platform/render/DrawList.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextStyleSheet.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

using namespace uitest;
using platform::Color;
using platform::render::DrawList;
using platform::text::LabelLook;

struct LookFixture : UiFixture {
    platform::text::FontLibrary fonts;
    platform::text::TextStyleSheet sheet;
    LookFixture() {
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        ui.SetStyleSheet(&sheet);
    }
    Text* Label(const std::string& text) {
        RectTransform* rt = MakeRect(canvasNode, "Price", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 40});
        auto* label = rt->node().AddComponent<Text>();
        label->setFontSize(20);
        label->setText(text);
        return label;
    }
    size_t Items() {
        DrawList list;
        ui.Submit(list);
        return list.Size();
    }
};

TEST(LabelLook, IsReadSwappedAndRestoredAsOneValue) {
    LookFixture f;
    ASSERT_TRUE(f.sheet.LoadJson(R"({
        "Locked": {"look": {"family": "DejaVuSans-Bold", "color": "#808080", "outlineColor": "#202020", "outlineWidth": 2,
                            "shadow": 1}},
        "Title": {"opening": "<b>", "closing": "</b>"}})"));
    ASSERT_NE(f.sheet.FindLook("Locked"), nullptr);
    EXPECT_EQ(f.sheet.FindLook("Locked")->outlineWidth, 2);
    EXPECT_EQ(f.sheet.FindLook("Title"), nullptr);
    EXPECT_NE(f.sheet.Find("Title"), nullptr) << "styles and looks share the sheet";

    Text* price = f.Label("99");
    price->setColor(Color(1, 1, 0, 1));
    const LabelLook authored = price->look();
    EXPECT_EQ(authored.family, "DejaVuSans");
    EXPECT_EQ(authored.color, Color(1, 1, 0, 1));
    EXPECT_EQ(authored.outlineWidth, 0);
    EXPECT_EQ(f.Items(), 2u) << "two glyphs, no outline";

    ASSERT_TRUE(price->setLook("Locked"));
    EXPECT_EQ(price->family(), "DejaVuSans-Bold");
    EXPECT_EQ(price->look(), *f.sheet.FindLook("Locked"));
    EXPECT_EQ(f.Items(), 2u * 9u) << "each glyph over its outline in eight directions";

    const uint32_t passes = price->layoutPasses();
    LabelLook outlined = price->look();
    outlined.color = Color::White();
    price->setLook(outlined);
    f.Items();
    EXPECT_EQ(price->layoutPasses(), passes) << "the same family relays nothing";

    price->setLook(authored);
    EXPECT_EQ(price->look(), authored);
    EXPECT_EQ(f.Items(), 2u);
    EXPECT_FALSE(price->setLook("Missing"));
    EXPECT_EQ(price->look(), authored) << "an unknown look changes nothing";
    EXPECT_FALSE(f.sheet.LoadJson("[1]"));
}

} // namespace
