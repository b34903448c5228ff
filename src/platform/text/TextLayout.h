#pragma once
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {
class ISpriteSource;
class Texture;
} // namespace platform::render

namespace platform::text {

class Font;
class FontLibrary;
struct RichText;

enum class HorizontalAlignment : uint8_t { Left, Center, Right };
enum class VerticalAlignment : uint8_t { Top, Middle, Bottom };

struct TextSettings {
    std::string family = "DejaVuSans";
    float fontSize = 32;
    Color color = Color::White();
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    // Picks the largest whole size in [minFontSize, maxFontSize] that fits the rect.
    bool autoSize = false;
    float minFontSize = 10;
    float maxFontSize = 72;
    // Extra pixels between lines at fontSize (scaled with auto-size).
    float lineSpacing = 0;

    bool operator==(const TextSettings&) const = default;
};

// One character or inline sprite, ready to draw: corners bottom-left,
// bottom-right, top-right, top-left in the label's local space (pixels, y up).
struct GlyphQuad {
    Vector2 corners[4];
    Rect uv;
    const render::Texture* texture = nullptr;
    Color color;
    int32_t element = 0; // index into RichText::elements
    int16_t line = 0;
    bool sprite = false;
    // A colour tag or a sprite's own colours, which a label colour given at
    // drawing (TextDrawOptions::color) fades but does not replace.
    bool ownColor = false;
};

struct TextMesh {
    std::vector<GlyphQuad> quads;
    float fontSize = 0;
    int lineCount = 0;
    // True when the text does not fit the rect even at the size chosen.
    bool overflow = false;
    // Extent of the laid-out lines.
    Vector2 size;
};

// Places rich text in a rect: line breaks at spaces (or inside a word too
// long for a line), alignment per line and for the block, and auto-size.
// Working buffers are kept between calls, so relaying out a label allocates
// nothing once it has been laid out before.
class TextLayout {
public:
    explicit TextLayout(FontLibrary& fonts, const render::ISpriteSource* sprites = nullptr)
        : fonts_(fonts), sprites_(sprites) {}

    void SetSprites(const render::ISpriteSource* sprites) { sprites_ = sprites; }
    void Layout(const RichText& text, const TextSettings& settings, const Rect& rect, TextMesh& out);

private:
    struct Line {
        int begin = 0, end = 0; // elements [begin, end), trailing spaces excluded
        float width = 0;
        float ascent = 0, descent = 0, skip = 0;
    };

    // Breaks lines at `fontSize`; returns whether the result fits `rect`.
    bool Measure(const RichText& text, const TextSettings& settings, const Rect& rect, float fontSize);
    void CloseLine(const RichText& text, int begin, int end, Font* fallback);
    void Emit(const RichText& text, const TextSettings& settings, const Rect& rect, TextMesh& out);
    float SpriteWidth(const RichText& text, int element, const Font& font) const;

    FontLibrary& fonts_;
    const render::ISpriteSource* sprites_;
    std::vector<Font*> elementFonts_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
    float lineGap_ = 0;
    float totalHeight_ = 0;
    float maxWidth_ = 0;
};

} // namespace platform::text
