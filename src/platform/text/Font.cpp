/*
 * Wraps one opened SDL_ttf font: it reads the line metrics once, passes glyph requests to the
 * shared cache under its own id, and closes the font when destroyed.
 */
#include "platform/text/Font.h"

#include "platform/text/GlyphCache.h"

#include <SDL2/SDL_ttf.h>

namespace platform::text {

Font::Font(TTF_Font* font, uint32_t id, int pixelSize, GlyphCache& glyphs)
    : font_(font), id_(id), pixelSize_(pixelSize), glyphs_(glyphs) {
    ascent_ = static_cast<float>(TTF_FontAscent(font));
    descent_ = static_cast<float>(TTF_FontDescent(font));
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));
}

Font::~Font() { TTF_CloseFont(font_); }

const Glyph& Font::GetGlyph(char32_t codepoint) { return glyphs_.Get(font_, id_, codepoint); }

float Font::Kerning(char32_t previous, char32_t codepoint) const {
    // Zero means there is no character to kern against.
    if (previous == 0) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, previous, codepoint));
}

} // namespace platform::text
