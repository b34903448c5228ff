// Reading a ParticleSystem from view template settings (docs/particles.md).
#include "platform/particles/ParticleSystem.h"

#include "platform/scene/ComponentSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace platform::particles {
namespace {

using scene::ComponentSettings;

// A number, or [min, max] for a random value between the two.
MinMaxFloat ReadMinMax(ComponentSettings& s, const char* key, MinMaxFloat fallback) {
    // An absent setting gives the fallback without a problem; one of the wrong form gives the same
    // fallback but is reported.
    const nlohmann::json* v = s.GetRaw(key);
    if (!v) return fallback;
    if (v->is_number()) return MinMaxFloat::Constant(v->get<float>());
    // The size is tested before the elements are indexed, and both must be numbers before get is
    // called. So [1], [1, 2, 3] and ["a", 2] all fall through to the report. The pair is taken in
    // the order written: [3, 1] is accepted as it stands.
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        return MinMaxFloat::Between((*v)[0].get<float>(), (*v)[1].get<float>());
    s.AddProblem(key, "expected a number or [min, max]");
    return fallback;
}

// Takes a hex string, or an array of three or four numbers. With three the alpha becomes 1, so [1,
// 0.5, 0] is opaque. Other forms give nullopt, and it is left to the caller to report them.
std::optional<Color> ParseColor(const nlohmann::json& v) {
    if (v.is_string()) return Color::FromHex(v.get<std::string>());
    // Checking each element first matters because get<float> throws on a string element.
    if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
        std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); }))
        return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f);
    return std::nullopt;
}

// [{"time": t, <valueKey>: v}, ...] with times in 0..1, ascending.
template <typename Key, typename ReadValue>
std::vector<Key> ReadKeys(ComponentSettings& s, const char* key, const char* valueKey, ReadValue readValue) {
    // An absent setting, one that is not an array and an empty array all return an empty list,
    // which the constructor takes as "module off".
    std::vector<Key> keys;
    const nlohmann::json* v = s.GetRaw(key);
    if (!v) return keys;
    if (!v->is_array()) {
        s.AddProblem(key, "expected an array of keys");
        return keys;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& k = (*v)[i];
        const std::string where = "[" + std::to_string(i) + "]";
        // The order of the tests matters: operator[] on a const json object requires the key to
        // exist, so contains comes before each lookup. An entry that fails here is dropped, and
        // the next one is compared with the last key that was kept.
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains(valueKey)) {
            s.AddProblem(key, where + ": expected {\"time\": 0..1, \"" + valueKey + "\": ...}");
            continue;
        }
        Key out;
        out.time = k["time"].get<float>();
        // Equal neighbouring times pass, as only a smaller time is reported. With 0, 0.6, 0.4 the
        // third key is reported but still added, so the list can be out of order after a problem.
        if (out.time < 0 || out.time > 1 || (!keys.empty() && out.time < keys.back().time))
            s.AddProblem(key, where + ": times must be within 0..1 and ascending");
        // When readValue refuses the value, the key is still added, with its time and the value a
        // new Key starts with.
        if (!readValue(k[valueKey], out)) s.AddProblem(key, where + "." + valueKey + ": wrong value");
        keys.push_back(out);
    }
    return keys;
}

std::vector<Burst> ReadBursts(ComponentSettings& s) {
    std::vector<Burst> bursts;
    const nlohmann::json* v = s.GetRaw("bursts");
    if (!v) return bursts;
    if (!v->is_array()) {
        s.AddProblem("bursts", "expected an array");
        return bursts;
    }
    for (size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& j = (*v)[i];
        const std::string where = "[" + std::to_string(i) + "]";
        if (!j.is_object()) {
            s.AddProblem("bursts", where + ": expected an object");
            continue;
        }
        // Read through a nested settings object so types are checked and typos reported the same way.
        std::vector<scene::TemplateProblem> problems;
        // `problems` is declared before `b`, which is handed its address, so it is destroyed after
        // it. Both live for one array entry only.
        ComponentSettings b(j, where, &problems);
        Burst burst;
        burst.time = b.GetFloat("time", 0);
        const MinMaxFloat count = ReadMinMax(b, "count", MinMaxFloat::Constant(0));
        // The casts cut off the fraction: a count of [2.9, 5.7] becomes 2 to 5.
        burst.minCount = static_cast<int>(count.min);
        burst.maxCount = static_cast<int>(count.max);
        burst.cycles = b.GetInt("cycles", 1);
        burst.interval = b.GetFloat("interval", 0.01f);
        burst.probability = b.GetFloat("probability", 1);
        // These checks report but correct nothing; the burst is added below with the values as
        // read.
        if (burst.time < 0) s.AddProblem("bursts", where + ".time: must not be negative");
        if (burst.minCount < 0 || burst.maxCount < 0) s.AddProblem("bursts", where + ".count: must not be negative");
        if (burst.cycles < 1) s.AddProblem("bursts", where + ".cycles: must be at least 1");
        if (burst.probability < 0 || burst.probability > 1) s.AddProblem("bursts", where + ".probability: must be within 0..1");
        // Must stay after the last read from `b`, since a setting not read by then is reported as
        // unknown.
        for (const std::string& unread : b.UnreadKeys()) s.AddProblem("bursts", where + ": unknown setting \"" + unread + "\"");
        // Passes the nested problems on to the outer settings before the local list goes away at
        // the end of this pass.
        for (const auto& problem : problems) s.AddProblem("bursts", problem.ToString());
        bursts.push_back(burst);
    }
    return bursts;
}

// Besides returning the type, this can switch the shape off through `shape`. The match is exact,
// so "Cone" is reported, though it still ends up as a cone.
ShapeModule::Type ReadShapeType(ComponentSettings& s, ShapeModule& shape) {
    const std::string type = s.GetString("shape", "cone");
    if (type == "point") return ShapeModule::Type::Point;
    if (type == "circle") return ShapeModule::Type::Circle;
    if (type == "cone") return ShapeModule::Type::Cone;
    if (type == "box") return ShapeModule::Type::Box;
    if (type == "none") {
        // Only this flag turns the shape off. Point is returned because the caller assigns a type
        // in every case.
        shape.enabled = false;
        return ShapeModule::Type::Point;
    }
    s.AddProblem("shape", "expected \"point\", \"circle\", \"cone\", \"box\" or \"none\"");
    return ShapeModule::Type::Cone;
}

} // namespace

// Problems are collected in `s` and do not stop the constructor: a value out of range is reported
// and kept. Many reads pass the member's current value as the fallback, so those defaults are set
// where the modules are declared.
ParticleSystem::ParticleSystem(const render::ISpriteSource* sprites, ComponentSettings& s) : sprites_(sprites) {
    main.duration = s.GetFloat("duration", main.duration);
    if (main.duration <= 0) s.AddProblem("duration", "must be positive");
    main.looping = s.GetBool("looping", main.looping);
    main.startDelay = s.GetFloat("startDelay", 0);
    main.startLifetime = ReadMinMax(s, "startLifetime", main.startLifetime);
    // Takes the smaller of the two because the pair may be in either order: [2, -1] is caught just
    // as [-1, 2] is.
    if (std::min(main.startLifetime.min, main.startLifetime.max) < 0) s.AddProblem("startLifetime", "must not be negative");
    main.startSpeed = ReadMinMax(s, "startSpeed", main.startSpeed);
    main.startSize = ReadMinMax(s, "startSize", main.startSize);
    main.startRotation = ReadMinMax(s, "startRotation", main.startRotation);
    const Color c1 = s.GetColor("startColor", Color::White());
    // Without "startColor2" the colour is constant. The first colour is also the fallback for the
    // second.
    main.startColor = s.Has("startColor2") ? MinMaxColor::Between(c1, s.GetColor("startColor2", c1)) : MinMaxColor::Constant(c1);
    main.gravity = s.GetVector2("gravity", {0, 0});
    const std::string space = s.GetString("simulationSpace", "local");
    // An unknown name is reported and leaves the member at its initial value.
    if (space == "world") main.simulationSpace = SimulationSpace::World;
    else if (space != "local") s.AddProblem("simulationSpace", "expected \"local\" or \"world\"");
    main.maxParticles = s.GetInt("maxParticles", main.maxParticles);
    if (main.maxParticles < 0) s.AddProblem("maxParticles", "must not be negative");
    main.playOnAwake = s.GetBool("playOnAwake", true);
    main.unscaledTime = s.GetBool("unscaledTime", false);
    // Going through uint32_t keeps a negative seed within 32 bits: -1 becomes 4294967295 instead
    // of being sign-extended to 64 bits.
    randomSeed = static_cast<uint64_t>(static_cast<uint32_t>(s.GetInt("seed", 1)));

    emission.rateOverTime = s.GetFloat("rateOverTime", emission.rateOverTime);
    if (emission.rateOverTime < 0) s.AddProblem("rateOverTime", "must not be negative");
    emission.bursts = ReadBursts(s);

    shape.type = ReadShapeType(s, shape);
    // Radius, angle and box size are read whatever the shape type is, even for "none".
    shape.radius = s.GetFloat("radius", shape.radius);
    shape.angle = s.GetFloat("angle", shape.angle);
    shape.boxSize = s.GetVector2("boxSize", shape.boxSize);

    colorOverLifetime.color.keys = ReadKeys<Gradient::Key>(s, "colorOverLifetime", "color", [](const nlohmann::json& v, Gradient::Key& k) {
        const auto c = ParseColor(v);
        // A colour that does not parse leaves the key's colour untouched, and the false returned
        // below makes ReadKeys report it.
        if (c) k.color = *c;
        return c.has_value();
    });
    // There is no separate on/off setting: having at least one key is what enables the module.
    colorOverLifetime.enabled = !colorOverLifetime.color.keys.empty();
    sizeOverLifetime.size.keys = ReadKeys<LifetimeCurve::Key>(s, "sizeOverLifetime", "value", [](const nlohmann::json& v, LifetimeCurve::Key& k) {
        if (!v.is_number()) return false;
        k.value = v.get<float>();
        return true;
    });
    sizeOverLifetime.multiplier = s.GetFloat("sizeMultiplier", 1);
    // A multiplier alone is enough: 0.5 without keys enables the module. The exact comparison
    // works because an absent setting yields exactly 1.
    sizeOverLifetime.enabled = !sizeOverLifetime.size.keys.empty() || sizeOverLifetime.multiplier != 1;
    const auto readValue = [](const nlohmann::json& v, LifetimeCurve::Key& k) {
        if (!v.is_number()) return false;
        k.value = v.get<float>();
        return true;
    };
    velocityOverLifetime.x.keys = ReadKeys<LifetimeCurve::Key>(s, "velocityOverLifetimeX", "value", readValue);
    velocityOverLifetime.y.keys = ReadKeys<LifetimeCurve::Key>(s, "velocityOverLifetimeY", "value", readValue);
    // One axis with keys enables the module for both, so the other may have an empty curve.
    velocityOverLifetime.enabled = !velocityOverLifetime.x.keys.empty() || !velocityOverLifetime.y.keys.empty();

    // Only the name is stored here; this constructor does not look it up in `sprites_`.
    renderer.sprite = s.GetString("sprite", "");
    const std::string mode = s.GetString("renderMode", "billboard");
    if (mode == "mesh") renderer.renderMode = ParticleRendererSettings::RenderMode::Mesh;
    else if (mode != "billboard") s.AddProblem("renderMode", "expected \"billboard\" or \"mesh\"");
    renderer.material = ReadMaterial(s);
    shape.textureAlphaCutoff = s.GetFloat("textureAlphaCutoff", shape.textureAlphaCutoff);
    if (shape.textureAlphaCutoff < 0 || shape.textureAlphaCutoff > 1) s.AddProblem("textureAlphaCutoff", "must be within 0..1");
    setSortingLayer(s.GetInt("sortingLayer", 0));
    setSortingOrder(s.GetInt("order", 0));
    renderer.layer = s.GetInt("layer", 0);
    if (renderer.layer < 0 || renderer.layer > 31) s.AddProblem("layer", "must be within 0..31");
}

} // namespace platform::particles
