#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/text/TextLayout.h"

#include <string>
#include <vector>

namespace Orchardy::Scripts::UI {

// The style of the "+N" label a single-icon currency flight carries. Read
// from a configuration asset; every member is optional:
//
//     {"material": "DejaVu Sans", "offset": [-0.075, 1.1, 0], "fontSize": 11,
//      "alignment": ["Center", "Middle"], "color": "#FFFFFF", "textFormat": "+{0}"}
//
// "material" is the font the label draws with (empty: the text's default).
struct CollectablesTextConfig {
    std::string material;
    // Where the label sits, relative to its icon.
    platform::Vector3 offset{-0.075f, 1.1f, 0.0f};
    float fontSize = 11;
    platform::text::HorizontalAlignment horizontalAlignment = platform::text::HorizontalAlignment::Center;
    platform::text::VerticalAlignment verticalAlignment = platform::text::VerticalAlignment::Middle;
    platform::Color color = platform::Color::White();
    // {0} is the amount.
    std::string textFormat = "+{0}";

    // The label's text for an amount.
    std::string Format(int amount) const;
    // Reads an asset; a broken member keeps its default and is listed in `problems`.
    static CollectablesTextConfig FromJsonText(const std::string& text, std::vector<std::string>* problems = nullptr);
};

} // namespace Orchardy::Scripts::UI
