#pragma once
#include "platform/math/Color.h"
#include "platform/text/RichText.h"

#include <string_view>
#include <vector>

namespace platform::text {

class TextStyleSheet;

// Reads the rich-text subset the game's labels use:
//   <b> <i> <color=#RRGGBB[AA]> <size=NN> <size=NN%> <style=Name> <sprite name="x">
// with their closing tags. Tags nest; a closing tag ends the innermost one
// of its kind. Anything that is not one of these tags, or has a bad value,
// stays in the text as written.
class RichTextParser {
public:
    explicit RichTextParser(const TextStyleSheet* styles = nullptr) : styles_(styles) {}

    // Replaces `out`'s contents; `baseSize` is the label's font size in pixels.
    void Parse(std::string_view markup, float baseSize, RichText& out);

private:
    struct State {
        int bold = 0;
        int italic = 0;
        // <alpha=#AA>: the opacity of what follows, until the next alpha tag.
        float alpha = 1;
    };

    void ParseInto(std::string_view markup, RichText& out, int depth);
    // Handles the tag in `body` (between '<' and '>'); false leaves it as text.
    bool ApplyTag(std::string_view body, RichText& out, int depth);
    void Emit(char32_t codepoint, RichText& out) const;

    const TextStyleSheet* styles_;
    State state_;
    float baseSize_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<std::string_view> styleStack_;
};

} // namespace platform::text
