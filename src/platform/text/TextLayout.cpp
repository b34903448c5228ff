/*
 * Breaks rich text into lines and places one quad per inked glyph or icon inside a rectangle.
 * Layout picks a font size, running Measure once per candidate when auto-sizing; Measure finds
 * each element's font and advance, and CloseLine records every finished line. Emit then reads the
 * fonts, advances, lines and totals left by the last Measure, so that call must have used the
 * final size. Coordinates are y up, with lines going down from the top.
 */
#include "platform/text/TextLayout.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/text/Font.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/RichText.h"

#include <algorithm>
#include <cmath>

namespace platform::text {
namespace {

// Tolerance for rounding in summed advances, so text that fills the rectangle exactly still fits.
constexpr float kFitSlack = 0.01f;

FontStyle StyleOf(const TextElement& e) {
    // Bold is bit 0 and italic bit 1, matching FontStyle: both together give 3, BoldItalic.
    return static_cast<FontStyle>((e.bold ? 1 : 0) | (e.italic ? 2 : 0));
}

bool IsSpace(const TextElement& e) { return !e.IsSprite() && (e.codepoint == ' ' || e.codepoint == '\t'); }

} // namespace

float TextLayout::SpriteWidth(const RichText& text, int element, const Font& font) const {
    const render::Sprite* sprite = sprites_ ? sprites_->FindSprite(text.sprites[text.elements[element].sprite]) : nullptr;
    if (!sprite || sprite->rect.height <= 0) return 0;
    // Icons take the line's full height (ascent to descent) and keep their aspect.
    const float height = font.Ascent() - font.Descent();
    // With ascent 30 and descent -10 the line is 40 high, so a 64 x 32 icon becomes 80 wide.
    return height * sprite->rect.width / sprite->rect.height;
}

// Records the elements from begin up to, but not including, end. Trailing spaces are cut from the
// line, so they neither widen it nor shift centred or right-aligned text.
void TextLayout::CloseLine(const RichText& text, int begin, int end, Font* fallback) {
    Line line;
    line.begin = begin;
    line.end = end;
    while (line.end > line.begin && IsSpace(text.elements[line.end - 1])) --line.end;
    for (int i = begin; i < line.end; ++i) line.width += advances_[i];
    // Runs to end and not line.end: trimmed spaces still count towards the line's height.
    for (int i = begin; i < end; ++i) {
        const Font* f = elementFonts_[i];
        if (!f) continue;
        line.ascent = std::max(line.ascent, f->Ascent());
        line.descent = std::min(line.descent, f->Descent());
        line.skip = std::max(line.skip, f->LineSkip());
    }
    // A line without elements, such as one between two newlines, takes the height of the label's
    // regular font.
    if (line.skip <= 0 && fallback) {
        line.ascent = fallback->Ascent();
        line.descent = fallback->Descent();
        line.skip = fallback->LineSkip();
    }
    maxWidth_ = std::max(maxWidth_, line.width);
    totalHeight_ += line.skip + (lines_.empty() ? 0 : lineGap_);
    lines_.push_back(line);
}

bool TextLayout::Measure(const RichText& text, const TextSettings& settings, const Rect& rect, float fontSize) {
    const int n = static_cast<int>(text.elements.size());
    // Element sizes are given for the label's own font size. If that is 40 and 30 is being tried,
    // the scale is 0.75 and an element of 20 is measured at 15.
    const float scale = settings.fontSize > 0 ? fontSize / settings.fontSize : 1.0f;
    elementFonts_.assign(n, nullptr);
    advances_.assign(n, 0.0f);
    lines_.clear();
    totalHeight_ = 0;
    maxWidth_ = 0;
    lineGap_ = settings.lineSpacing * scale;
    Font* base = fonts_.Get(settings.family, FontStyle::Regular, static_cast<int>(std::lround(fontSize)));

    char32_t previous = 0;
    const Font* previousFont = nullptr;
    for (int i = 0; i < n; ++i) {
        const TextElement& e = text.elements[i];
        Font* font = fonts_.Get(settings.family, StyleOf(e), static_cast<int>(std::lround(e.size * scale)));
        elementFonts_[i] = font;
        if (!font || e.codepoint == '\n') {
            // Clearing previous turns kerning off for the next character, so it is not kerned
            // across a newline, an icon or a missing font.
            previous = 0;
            continue;
        }
        if (e.IsSprite()) {
            advances_[i] = SpriteWidth(text, i, *font);
            previous = 0;
            continue;
        }
        // Kerning pairs hold within one face at one size, so a change of font between two
        // characters gives none.
        const float kern = font == previousFont ? font->Kerning(previous, e.codepoint) : 0;
        advances_[i] = font->GetGlyph(e.codepoint).advance + kern;
        previous = e.codepoint;
        previousFont = font;
    }

    int lineBegin = 0;
    int lastSpace = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const TextElement& e = text.elements[i];
        if (!e.IsSprite() && e.codepoint == '\n') {
            CloseLine(text, lineBegin, i, base);
            lineBegin = i + 1;
            lastSpace = -1;
            x = 0;
            continue;
        }
        const bool overflows = x + advances_[i] > rect.width + kFitSlack;
        // Spaces may run past the edge, as trimming removes them. Requiring i > lineBegin leaves
        // an element wider than the rectangle on a line of its own instead of breaking before it
        // again and again.
        if (settings.wrap && overflows && i > lineBegin && !IsSpace(e)) {
            // Breaks at the last space, which belongs to neither line; a word with no space before
            // it is split at this element.
            if (lastSpace >= lineBegin) {
                CloseLine(text, lineBegin, lastSpace, base);
                lineBegin = lastSpace + 1;
            } else {
                CloseLine(text, lineBegin, i, base);
                lineBegin = i;
            }
            lastSpace = -1;
            x = 0;
            // Adds up the part of the word that moved down. With advances of 10 and a width of 50,
            // "ab cdef" overflows at e: "ab" is closed, c and d move down, and x restarts at 20.
            for (int k = lineBegin; k < i; ++k) x += advances_[k];
        }
        if (IsSpace(e)) lastSpace = i;
        x += advances_[i];
    }
    // Runs for empty text too, so there is at least one line, and text ending in a newline gets an
    // empty last one.
    CloseLine(text, lineBegin, n, base);
    return maxWidth_ <= rect.width + kFitSlack && totalHeight_ <= rect.height + kFitSlack;
}

void TextLayout::Layout(const RichText& text, const TextSettings& settings, const Rect& rect, TextMesh& out) {
    out.quads.clear();
    float size = settings.fontSize;
    bool fits = false;
    if (settings.autoSize) {
        // Bisects whole pixel sizes for the largest that fits: between 10 and 40 it tries 25, then
        // 33 if that fits or 17 if not. This relies on sizes above a failing one failing too. When
        // none fits, best stays at the smallest size and the mesh reports overflow.
        int lo = static_cast<int>(std::ceil(std::max(1.0f, settings.minFontSize)));
        int hi = static_cast<int>(std::floor(std::max(settings.minFontSize, settings.maxFontSize)));
        int best = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (Measure(text, settings, rect, static_cast<float>(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // The last size tried need not be the best one, so the measurements are made again for Emit.
    fits = Measure(text, settings, rect, size);
    out.fontSize = size;
    out.overflow = !fits;
    out.lineCount = static_cast<int>(lines_.size());
    out.size = {maxWidth_, totalHeight_};
    Emit(text, settings, rect, out);
}

void TextLayout::Emit(const RichText& text, const TextSettings& settings, const Rect& rect, TextMesh& out) {
    float top = rect.y + rect.height;
    // Centres the block of lines: in a rectangle from 0 to 100, a block 60 high starts at 80 and
    // ends at 20.
    if (settings.vertical == VerticalAlignment::Middle) top = rect.y + (rect.height + totalHeight_) * 0.5f;
    if (settings.vertical == VerticalAlignment::Bottom) top = rect.y + totalHeight_;

    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        if (l > 0) top -= lineGap_;
        // Taken before top moves down by the line's skip, so the tallest ascent on the line just
        // reaches its top edge.
        const float baseline = top - line.ascent;
        top -= line.skip;
        float x = rect.x;
        if (settings.horizontal == HorizontalAlignment::Center) x = rect.x + (rect.width - line.width) * 0.5f;
        if (settings.horizontal == HorizontalAlignment::Right) x = rect.x + rect.width - line.width;
        for (int i = line.begin; i < line.end; ++i) {
            const TextElement& e = text.elements[i];
            Font* font = elementFonts_[i];
            const float advance = advances_[i];
            // Measure left the advance at zero here, so x can stay where it is.
            if (!font) continue;
            GlyphQuad q;
            q.element = i;
            q.line = static_cast<int16_t>(l);
            if (e.IsSprite()) {
                const render::Sprite* sprite = sprites_ ? sprites_->FindSprite(text.sprites[e.sprite]) : nullptr;
                if (sprite && sprite->IsValid()) {
                    // Descent is negative, so the icon starts below the baseline and ends at the
                    // ascent, the height SpriteWidth used.
                    const float bottom = baseline + font->Descent();
                    const float height = font->Ascent() - font->Descent();
                    q.corners[0] = {x, bottom};
                    q.corners[1] = {x + advance, bottom};
                    q.corners[2] = {x + advance, bottom + height};
                    q.corners[3] = {x, bottom + height};
                    q.texture = sprite->texture.get();
                    q.uv = sprite->Uv();
                    q.color = Color::White().WithAlpha(settings.color.a);
                    q.sprite = true;
                    // Marks the colour as the quad's own, so TextDrawer does not tint the icon
                    // with the label's colour.
                    q.ownColor = true;
                    out.quads.push_back(q);
                } else {
                    Log::Warning("[Text] No sprite \"{}\" for an inline icon", text.sprites[e.sprite]);
                }
                x += advance;
                continue;
            }
            const Glyph& g = font->GetGlyph(e.codepoint);
            // Kerning was folded into the advance; the ink sits at the pen.
            const float pen = x + (advance - g.advance);
            // Glyphs without ink, such as a space, add no quad and only move the pen.
            if (g.page) {
                const float left = pen + g.left, right = left + g.width;
                const float glyphTop = baseline + g.top, bottom = glyphTop - g.height;
                q.corners[0] = {left, bottom};
                q.corners[1] = {right, bottom};
                q.corners[2] = {right, glyphTop};
                q.corners[3] = {left, glyphTop};
                q.texture = g.page;
                q.uv = g.uv;
                q.color = e.hasColor ? e.color : settings.color;
                q.ownColor = e.hasColor;
                out.quads.push_back(q);
            }
            x += advance;
        }
    }
}

} // namespace platform::text
