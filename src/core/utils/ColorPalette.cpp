/*
 * Turns a JSON text into a name-to-colour table; unparsable text, a missing table or a bad entry
 * throws, so a caller gets a complete palette or none.
 */
#include "core/utils/ColorPalette.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Orchardy::Scripts::Core::Utils {

ColorPalette ColorPalette::FromJson(std::string_view text) {
    const nlohmann::json document = platform::json::ParseJsonOrDiscarded(text);
    // contains has to be tested before the indexing, because operator[] on a const json object is
    // undefined for a missing key.
    if (document.is_discarded() || !document.is_object() || !document.contains("colors") ||
        !document["colors"].is_object())
        throw std::invalid_argument("a colour palette needs a \"colors\" object");
    ColorPalette palette;
    for (const auto& [name, value] : document["colors"].items()) {
        std::optional<platform::Color> color =
            value.is_string() ? platform::Color::FromHex(value.get<std::string>()) : std::nullopt;
        if (!color) throw std::invalid_argument("colour \"" + name + "\" is not \"#RRGGBB\" or \"#RRGGBBAA\"");
        palette.colors[name] = *color;
    }
    return palette;
}

} // namespace Orchardy::Scripts::Core::Utils
