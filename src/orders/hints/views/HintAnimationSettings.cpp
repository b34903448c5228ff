/*
 * Turns a template's JSON object into animation settings, keeping the struct's default for what is
 * absent.
 */
#include "orders/hints/views/HintAnimationSettings.h"

#include "core/extensions/EaseName.h"

#include "platform/scene/ComponentSettings.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Orders {

namespace {

// Needs at least two elements; a missing third gives z = 0, not the fallback's z, so [0.2, 0.1]
// reads as (0.2, 0.1, 0).
platform::Vector3 ReadVector(const nlohmann::json& object, const char* key, platform::Vector3 fallback) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() < 2) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), found->size() > 2 ? (*found)[2].get<float>() : 0.0f};
}

} // namespace

HintAnimationSettings HintAnimationSettings::Read(platform::scene::ComponentSettings& settings, std::string_view key) {
    HintAnimationSettings s;
    const nlohmann::json* raw = settings.GetRaw(key);
    if (!raw || !raw->is_object()) return s;
    try {
        s.duration = raw->value("duration", s.duration);
        s.delay = raw->value("delay", s.delay);
        s.overshoot = raw->value("overshoot", s.overshoot);
        s.vibrato = raw->value("vibrato", s.vibrato);
        if (const auto ease = Core::ParseEaseName(raw->value("ease", std::string()))) s.ease = *ease;
        s.direction = ReadVector(*raw, "direction", s.direction);
        s.addScale = ReadVector(*raw, "addScale", s.addScale);
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type ends the reading: with a text "vibrato", duration, delay and
        // overshoot are kept, while ease and both vectors stay at their defaults.
        settings.AddProblem(key, e.what());
    }
    return s;
}

} // namespace Orchardy::Scripts::Orders
