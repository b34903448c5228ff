/*
 * Turns a JSON asset into the style of a currency label, and a style plus an amount into the
 * label's text. Reading starts from the defaults and overwrites one member at a time, so a broken
 * member costs only itself and adds one line to the problem list. Configurations that do not
 * override the virtual getter share a single default style.
 */
#include "ui/collect/CollectablesTextConfig.h"

#include "ui/collect/ICollectablesAnimationConfig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace Orchardy::Scripts::UI {

namespace {

// A null list is allowed: the value is still rejected and the message is dropped.
void Problem(std::vector<std::string>* problems, std::string text) {
    if (problems) problems->push_back(std::move(text));
}

// Names match exactly, case included: "left" gives nullopt, which FromJsonText treats as a broken
// alignment.
std::optional<platform::text::HorizontalAlignment> Horizontal(const std::string& name) {
    if (name == "Left") return platform::text::HorizontalAlignment::Left;
    if (name == "Center") return platform::text::HorizontalAlignment::Center;
    if (name == "Right") return platform::text::HorizontalAlignment::Right;
    return std::nullopt;
}

std::optional<platform::text::VerticalAlignment> Vertical(const std::string& name) {
    if (name == "Top") return platform::text::VerticalAlignment::Top;
    if (name == "Middle") return platform::text::VerticalAlignment::Middle;
    if (name == "Bottom") return platform::text::VerticalAlignment::Bottom;
    return std::nullopt;
}

} // namespace

const CollectablesTextConfig& ICollectablesAnimationConfig::collectablesTextConfig() const {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const CollectablesTextConfig defaults;
    return defaults;
}

std::string CollectablesTextConfig::Format(int amount) const {
    std::string text = textFormat;
    const std::string number = std::to_string(amount);
    // The search goes on behind the inserted digits. With "+{0}" and 25 the match at 1 gives "+25"
    // and the next search starts at 3. A format without {0} comes back unchanged.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
        text.replace(at, 3, number);
    return text;
}

CollectablesTextConfig CollectablesTextConfig::FromJsonText(const std::string& text, std::vector<std::string>* problems) {
    CollectablesTextConfig config;
    // The false turns parse exceptions off; malformed text yields a discarded value, which the
    // object check below rejects along with arrays and plain values.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Problem(problems, "collectables text config: not a JSON object");
        return config;
    }
    if (auto it = json.find("material"); it != json.end()) {
        if (it->is_string()) config.material = it->get<std::string>();
        else Problem(problems, "material: expected a text");
    }
    if (auto it = json.find("offset"); it != json.end()) {
        // Element types are tested first because get<float> throws on a non-number. [1, 2] gives
        // (1, 2, 0).
        if (it->is_array() && (it->size() == 2 || it->size() == 3) && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); }))
            config.offset = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
        else Problem(problems, "offset: expected [x, y] or [x, y, z]");
    }
    if (auto it = json.find("fontSize"); it != json.end()) {
        if (it->is_number() && it->get<float>() > 0) config.fontSize = it->get<float>();
        else Problem(problems, "fontSize: expected a positive number");
    }
    if (auto it = json.find("alignment"); it != json.end()) {
        const auto horizontal = it->is_array() && it->size() == 2 && (*it)[0].is_string() ? Horizontal((*it)[0].get<std::string>()) : std::nullopt;
        const auto vertical = it->is_array() && it->size() == 2 && (*it)[1].is_string() ? Vertical((*it)[1].get<std::string>()) : std::nullopt;
        // Both names must be valid or neither is applied: ["Left", "Up"] leaves the alignment at
        // Center, Middle.
        if (horizontal && vertical) {
            config.horizontalAlignment = *horizontal;
            config.verticalAlignment = *vertical;
        } else {
            Problem(problems, "alignment: expected [Left|Center|Right, Top|Middle|Bottom]");
        }
    }
    if (auto it = json.find("color"); it != json.end()) {
        const auto color = it->is_string() ? platform::Color::FromHex(it->get<std::string>()) : std::nullopt;
        if (color) config.color = *color;
        else Problem(problems, "color: expected a \"#RRGGBB\" or \"#RRGGBBAA\" text");
    }
    if (auto it = json.find("textFormat"); it != json.end()) {
        if (it->is_string()) config.textFormat = it->get<std::string>();
        else Problem(problems, "textFormat: expected a text");
    }
    return config;
}

} // namespace Orchardy::Scripts::UI
