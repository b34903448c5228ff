#pragma once
#include "platform/math/Color.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::text {

// A named style is markup put in place of <style=Name> and </style>, so a
// style can combine any of the other tags.
struct TextStyle {
    std::string opening;
    std::string closing;
};

// How a whole label looks: its font family, colour and outline, swapped as
// one value (a price that turns grey with a dark outline when it cannot be paid).
struct LabelLook {
    std::string family = "DejaVuSans";
    Color color = Color::White();
    Color outlineColor = Color(0, 0, 0, 1);
    // Label pixels around each glyph; 0 draws no outline.
    float outlineWidth = 0;
    bool operator==(const LabelLook&) const = default;
};

// Styles the app registers once, looked up by <style=Name>, and named label looks.
class TextStyleSheet {
public:
    void Register(std::string name, std::string opening, std::string closing);
    const TextStyle* Find(std::string_view name) const;
    void RegisterLook(std::string name, LabelLook look);
    const LabelLook* FindLook(std::string_view name) const;

    // A style sheet file: {"Name": {"opening": "<b>", "closing": "</b>"}, "Look": {"look": {"family": "DejaVuSans-Bold",
    // "color": "#RRGGBB(AA)", "outlineColor": "#RRGGBB(AA)", "outlineWidth": 2}}}. An entry may hold both.
    // Unknown keys and bad values are skipped with a warning; false when the text is no JSON object.
    bool LoadJson(std::string_view json);

private:
    std::unordered_map<std::string, TextStyle> styles_;
    std::unordered_map<std::string, LabelLook> looks_;
};

} // namespace platform::text
