#pragma once
#include "platform/text/TextStyleSheet.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::text {
class TextDrawer;
struct RichText;
} // namespace platform::text

namespace platform::ui {

// A rich-text label laid out in its rect with the fonts of the UiSystem.
// The layout is redone only when the text, a setting or the rect's size
// changes; drawing reuses it. The colour is applied when drawing, so a
// colour change or a fade relays nothing. Sizes measured for layout groups
// are kept by text, settings and width, and measuring leaves the drawn
// layout alone.
class Text : public Graphic, public ILayoutElement, public IRectDimensionsListener {
public:
    enum class Overflow : uint8_t {
        // Lines past the rect are drawn anyway.
        Overflow,
        // Drawing is clipped to the rect.
        Truncate,
    };

    Text();
    // Template settings: "text", "font" (family), "fontSize", "autoSize",
    // "fontSizeMin", "fontSizeMax", "alignment" ("TopLeft" ... "BottomRight",
    // "MiddleCenter"), "wrap", "overflow" ("Overflow" / "Truncate"),
    // "lineSpacing", "color", "raycastTarget", "look" (a look's name in the
    // style sheet, applied on Awake; it sets font and colour).
    explicit Text(scene::ComponentSettings& settings);
    ~Text() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return settings_.fontSize; }
    void setFontSize(float size);
    bool autoSize() const { return settings_.autoSize; }
    void setAutoSize(bool on, float minSize, float maxSize);
    text::HorizontalAlignment horizontalAlignment() const { return settings_.horizontal; }
    text::VerticalAlignment verticalAlignment() const { return settings_.vertical; }
    void setAlignment(text::HorizontalAlignment horizontal, text::VerticalAlignment vertical);
    bool wrap() const { return settings_.wrap; }
    void setWrap(bool wrap);
    void setFamily(std::string family);
    const std::string& family() const { return settings_.family; }

    // Family, colour and outline as one value. Setting it relays out only when the family changed.
    text::LabelLook look() const;
    void setLook(const text::LabelLook& look);
    // The look of that name in the interface's style sheet; false (with a warning) when there is none.
    bool setLook(std::string_view name);
    void setLineSpacing(float pixels);
    Overflow overflow = Overflow::Overflow;

    // The laid-out label (relaid out first if something changed); null
    // without fonts.
    const text::TextMesh* mesh();
    // Font size the last layout used (differs from fontSize with auto-size).
    float shownFontSize();
    // Text layouts run for this label so far, drawn and measured, for tools
    // and tests that watch what a change costs.
    uint32_t layoutPasses() const { return layoutPasses_; }

    void Populate(GraphicDrawContext& context) override;

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return preferred_.x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return preferred_.y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    // Width unwrapped, then height wrapped to the width the layout gave.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;

    void OnRectTransformDimensionsChange() override { dirty_ = true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    bool EnsureLayout();
    text::TextLayout* Layouter();
    Vector2 Measure(bool wrapToWidth);

    // One measured size and what it was measured for; the text is the
    // label's own, so a new text (or font size, or fonts) clears both.
    struct Measured {
        bool valid = false;
        text::TextSettings settings;
        float width = 0;
        Vector2 size;
    };

    std::string text_;
    text::TextSettings settings_;
    std::string lookName_;
    Color outlineColor_ = Color(0, 0, 0, 1);
    float outlineWidth_ = 0;
    std::unique_ptr<text::RichText> rich_;
    std::unique_ptr<text::TextMesh> mesh_;
    std::unique_ptr<text::TextLayout> layout_;
    std::unique_ptr<text::TextDrawer> drawer_;
    text::FontLibrary* layoutFonts_ = nullptr;
    bool parsed_ = false;
    bool dirty_ = true;
    Vector2 preferred_{};
    uint32_t layoutPasses_ = 0;
    Measured unwrapped_;
    Measured wrapped_;
};

} // namespace platform::ui
