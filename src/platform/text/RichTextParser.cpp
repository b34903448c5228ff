/*
 * Turns markup into a flat list of elements, each carrying the formatting in force at its place.
 * ParseInto walks the text, offers each possible tag to ApplyTag and emits the rest as characters;
 * ApplyTag changes the counters and stacks that Emit reads. A style tag runs ParseInto again on
 * the style's own markup, with the same state, so whatever that markup opens stays in force after
 * it returns. Parse resets all of this, which lets one parser serve many labels.
 */
#include "platform/text/RichTextParser.h"

#include "platform/core/Log.h"
#include "platform/text/TextStyleSheet.h"

#include <cctype>
#include <charconv>

namespace platform::text {
namespace {

// Styles may use other styles; this stops one that names itself.
constexpr int kMaxStyleDepth = 8;

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which plain char can hold for bytes above
        // 0x7F.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Needs two characters, so a lone quote is left alone. Spaces inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// Decodes one UTF-8 sequence at `i`, advancing it; bad bytes decode as U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    // The lead byte tells how many bytes follow; 0x80 to 0xBF can only continue a sequence, so one
    // found here is bad.
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + extra > s.size()) return 0xFFFD;
    // Keeps the payload bits of the lead byte. For E2 82 AC extra is 2 and the mask 0x0F, so cp
    // goes 0x2, 0x82, 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The offending byte is not consumed, so it is decoded next as a character of its own.
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
        ++i;
    }
    return cp;
}

bool ParseNumber(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text has to be a number above zero: "12pt", "0" and "-3" are all refused.
    return result.ec == std::errc() && result.ptr == s.data() + s.size() && out > 0;
}

} // namespace

void RichTextParser::Parse(std::string_view markup, float baseSize, RichText& out) {
    out.Clear();
    state_ = {};
    baseSize_ = baseSize;
    colors_.clear();
    sizes_.clear();
    styleStack_.clear();
    ParseInto(markup, out, 0);
}

void RichTextParser::ParseInto(std::string_view markup, RichText& out, int depth) {
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            const size_t close = markup.find('>', i + 1);
            const size_t nextOpen = markup.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag. In "x < y <b>z" the first
            // '<' is emitted as text and <b> still applies.
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
                ApplyTag(markup.substr(i + 1, close - i - 1), out, depth)) {
                i = close + 1;
                continue;
            }
        }
        Emit(DecodeUtf8(markup, i), out);
    }
}

void RichTextParser::Emit(char32_t codepoint, RichText& out) const {
    TextElement e;
    e.codepoint = codepoint;
    e.bold = state_.bold > 0;
    e.italic = state_.italic > 0;
    // The innermost open colour and size win; without a colour tag the element is left for the
    // label to colour.
    e.hasColor = !colors_.empty();
    if (e.hasColor) e.color = colors_.back();
    e.alpha = state_.alpha;
    e.size = sizes_.empty() ? baseSize_ : sizes_.back();
    out.elements.push_back(e);
}

bool RichTextParser::ApplyTag(std::string_view body, RichText& out, int depth) {
    // "a < b" is a comparison, not a tag: names follow '<' directly.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return false;
    body = Trim(body);
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    // The value or attributes stay in rest with their separator: "size=20" splits into "size" and
    // "=20", and "sprite name=x" into "sprite" and " name=x".
    const size_t nameEnd = body.find_first_of("= ");
    const std::string_view name = body.substr(0, nameEnd);
    const std::string_view rest = nameEnd == std::string_view::npos ? std::string_view() : body.substr(nameEnd);

    if (closing) {
        if (!Trim(rest).empty()) return false;
        // A closing tag with nothing open is dropped: it is markup, not text.
        if (EqualsNoCase(name, "b")) {
            // Counting lets tags of one kind nest: in <b><b>x</b>y</b> the y is still bold.
            if (state_.bold > 0) --state_.bold;
        } else if (EqualsNoCase(name, "i")) {
            if (state_.italic > 0) --state_.italic;
        } else if (EqualsNoCase(name, "color")) {
            if (!colors_.empty()) colors_.pop_back();
        } else if (EqualsNoCase(name, "size")) {
            if (!sizes_.empty()) sizes_.pop_back();
        } else if (EqualsNoCase(name, "style")) {
            if (styleStack_.empty()) return true;
            const TextStyle* style = styles_ ? styles_->Find(styleStack_.back()) : nullptr;
            // Popped before the closing markup is parsed, so a </style> inside that markup ends
            // the enclosing style and not this one again.
            styleStack_.pop_back();
            if (style && depth < kMaxStyleDepth) ParseInto(style->closing, out, depth + 1);
        } else {
            return false;
        }
        return true;
    }

    const bool hasValue = !rest.empty() && rest.front() == '=';
    const std::string_view value = hasValue ? Unquote(rest.substr(1)) : std::string_view();
    if (EqualsNoCase(name, "b") && rest.empty()) {
        ++state_.bold;
        return true;
    }
    if (EqualsNoCase(name, "i") && rest.empty()) {
        ++state_.italic;
        return true;
    }
    if (EqualsNoCase(name, "alpha") && hasValue) {
        if (value.size() != 3 || value.front() != '#') return false;
        // Borrows the colour parser by putting the two digits behind a full white, then uses only
        // the alpha. The new value replaces the last one; opacities do not nest.
        const auto opacity = Color::FromHex(std::string("#FFFFFF") + std::string(value.substr(1)));
        if (!opacity) return false;
        state_.alpha = opacity->a;
        return true;
    }
    if (EqualsNoCase(name, "color") && hasValue) {
        // Named colours are not known here, so a tag such as <color=red> stays visible as text.
        if (value.empty() || value.front() != '#') return false;
        const auto color = Color::FromHex(value);
        if (!color) return false;
        colors_.push_back(*color);
        return true;
    }
    if (EqualsNoCase(name, "size") && hasValue) {
        const bool percent = !value.empty() && value.back() == '%';
        const bool pixels = value.size() > 2 && EqualsNoCase(value.substr(value.size() - 2), "px");
        float number = 0;
        const std::string_view digits = percent ? value.substr(0, value.size() - 1)
                                        : pixels ? value.substr(0, value.size() - 2)
                                                 : value;
        if (!ParseNumber(digits, number)) return false;
        const float current = sizes_.empty() ? baseSize_ : sizes_.back();
        // Percentages apply to the size in force, not the label's: at a base of 40, <size=50%>
        // gives 20 and another one inside it gives 10.
        sizes_.push_back(percent ? current * number / 100.0f : number);
        return true;
    }
    if (EqualsNoCase(name, "style") && hasValue) {
        const TextStyle* style = styles_ ? styles_->Find(value) : nullptr;
        if (!style) return false;
        if (depth >= kMaxStyleDepth) {
            Log::Warning("[Text] Style \"{}\" nests too deep; ignoring it", value);
            return true;
        }
        // The stack holds views into the markup or a style's text, so both must stay unchanged
        // until Parse returns.
        styleStack_.push_back(value);
        ParseInto(style->opening, out, depth + 1);
        return true;
    }
    if (EqualsNoCase(name, "sprite") && !rest.empty()) {
        std::string_view spriteName;
        if (hasValue) {
            spriteName = value;
        } else {
            const std::string_view attr = Trim(rest);
            const size_t eq = attr.find('=');
            if (eq == std::string_view::npos || !EqualsNoCase(Trim(attr.substr(0, eq)), "name")) return false;
            spriteName = Unquote(attr.substr(eq + 1));
        }
        if (spriteName.empty()) return false;
        // Emit fills in the current formatting, then the element is made a sprite. Its index is
        // read before the name is added, so it points at the new entry; the first sprite gets 0.
        // Whether such a sprite exists is not checked here.
        Emit(0, out);
        out.elements.back().sprite = static_cast<int16_t>(out.sprites.size());
        out.sprites.emplace_back(spriteName);
        return true;
    }
    return false;
}

} // namespace platform::text
