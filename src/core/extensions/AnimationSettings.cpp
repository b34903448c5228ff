/*
 * Fills animation settings from JSON: Parse turns the text into a document and passes a reader to
 * the virtual Read, so a subclass's members are read in the same pass.
 */
#include "core/extensions/AnimationSettings.h"

#include "core/extensions/EaseName.h"
#include "platform/json/JsonText.h"
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

void AnimationSettings::Read(platform::json::Reader& reader) {
    reader.Optional("duration", duration, DEFAULT_DURATION);
    reader.Optional("delay", delay, 0.0f);
    reader.Optional("overshoot", overshoot, platform::tween::kDefaultOvershoot);
    reader.Optional("vibrato", vibrato, 10);
    std::string ease;
    // On false easeType keeps the value it had, while an empty name resets it to the default.
    if (!reader.Optional<std::string>("easeType", ease, "")) return;
    if (ease.empty()) {
        easeType = DEFAULT_EASE;
        return;
    }
    const auto parsed = ParseEaseName(ease);
    if (!parsed) {
        // Recorded on the reader, so Parse returns false although the settings stay usable with
        // the default ease.
        reader.AddProblem("easeType", "unknown ease \"" + ease + "\"");
        easeType = DEFAULT_EASE;
        return;
    }
    easeType = *parsed;
}

bool AnimationSettings::Parse(const std::string& text, std::string* error) {
    std::string parseError;
    const auto json = platform::json::ParseJson(text, &parseError);
    if (!json) {
        if (error) *error = parseError;
        return false;
    }
    platform::json::Reader reader(*json, "AnimationSettings");
    Read(reader);
    if (error) *error = reader.FirstProblem();
    return reader.ok();
}

} // namespace Orchardy::Scripts::Core
