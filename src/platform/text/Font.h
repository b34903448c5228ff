#pragma once
#include <cstdint>

typedef struct _TTF_Font TTF_Font;

namespace platform::text {

class GlyphCache;
struct Glyph;

enum class FontStyle : uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// One face at one pixel size (em size in pixels).
class Font {
public:
    Font(TTF_Font* font, uint32_t id, int pixelSize, GlyphCache& glyphs);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Above the baseline, positive.
    float Ascent() const { return ascent_; }
    // Below the baseline, negative.
    float Descent() const { return descent_; }
    // Baseline to baseline.
    float LineSkip() const { return lineSkip_; }

    const Glyph& GetGlyph(char32_t codepoint);
    float Kerning(char32_t previous, char32_t codepoint) const;

private:
    TTF_Font* font_;
    uint32_t id_;
    int pixelSize_;
    GlyphCache& glyphs_;
    float ascent_ = 0, descent_ = 0, lineSkip_ = 0;
};

} // namespace platform::text
