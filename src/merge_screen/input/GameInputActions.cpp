/*
 * Builds the merge screen's input map from JSON text. The constructor parses the text, picks the
 * map by name, adds each action with its interaction and bindings, and then looks up the actions
 * the game needs. The helpers check each value before converting it and report bad content through
 * Fail, whose message names the place. Since lookup comes last, an action that the asset leaves
 * out is noticed at construction and not at first use.
 */
#include "merge_screen/input/GameInputActions.h"

#include "platform/input/InputSystem.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <utility>

namespace Orchardy::Scripts::MergeScreen {
namespace {

using platform::input::ActionType;
using platform::input::Control;
using platform::input::InputAction;
using platform::input::InputActionMap;
using platform::input::InputBinding;
using platform::input::Interaction;
using platform::input::Key;
using Json = nlohmann::json;

// Being [[noreturn]], it lets callers use a value right after their check and end without a return
// statement.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(fmt::format("[GameInputActions] {}: {}", GameInputActions::kAssetName, what));
}

// Names are matched exactly, including case. A control the asset is to use needs an entry here,
// except "Key", which ReadBinding handles apart.
constexpr std::array<std::pair<std::string_view, Control>, 10> kControls{{
    {"MousePosition", Control::MousePosition},
    {"MouseLeft", Control::MouseLeft},
    {"MouseRight", Control::MouseRight},
    {"MouseMiddle", Control::MouseMiddle},
    {"Scroll", Control::Scroll},
    {"PrimaryTouchPress", Control::PrimaryTouchPress},
    {"PrimaryTouchPosition", Control::PrimaryTouchPosition},
    {"SecondaryTouchPress", Control::SecondaryTouchPress},
    {"SecondaryTouchPosition", Control::SecondaryTouchPosition},
    {"AnyTouchPress", Control::AnyTouchPress},
}};

// The keys the asset may bind.
constexpr std::array<std::pair<std::string_view, Key>, 7> kKeys{{
    {"Escape", Key::Escape},
    {"Enter", Key::Enter},
    {"Space", Key::Space},
    {"LeftArrow", Key::LeftArrow},
    {"RightArrow", Key::RightArrow},
    {"UpArrow", Key::UpArrow},
    {"DownArrow", Key::DownArrow},
}};

// The object test comes first so that a list or number in the wrong place gives this error as
// well. The result refers into `object`, which must outlive it.
const Json& Member(const Json& object, const char* key, const std::string& where) {
    if (!object.is_object() || !object.contains(key)) Fail(fmt::format("{} has no \"{}\"", where, key));
    return object.at(key);
}

std::string String(const Json& object, const char* key, const std::string& where) {
    const Json& value = Member(object, key, where);
    if (!value.is_string()) Fail(fmt::format("\"{}\" of {} is not a string", key, where));
    return value.get<std::string>();
}

// Two shapes are accepted: control "Key" with a "key" name, or a control from kControls with an
// optional "scale".
InputBinding ReadBinding(const Json& b, const std::string& where) {
    const std::string control = String(b, "control", where);
    InputBinding binding;
    if (control == "Key") {
        const std::string key = String(b, "key", where);
        // Key bindings return from here, so a "scale" beside them is not read.
        for (const auto& [name, value] : kKeys)
            if (name == key) return InputBinding::KeyPress(value);
        Fail(fmt::format("{} binds the unknown key \"{}\"", where, key));
    }
    bool found = false;
    for (const auto& [name, value] : kControls)
        if (name == control) {
            binding.control = value;
            found = true;
        }
    if (!found) Fail(fmt::format("{} binds the unknown control \"{}\"", where, control));
    // Without "scale" the binding keeps its default. With it, exactly two numbers are needed: [0,
    // 2] becomes x 0 and y 2, while [2] fails.
    if (b.contains("scale")) {
        const Json& s = b.at("scale");
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number())
            Fail(fmt::format("\"scale\" of {} is not [x, y]", where));
        binding.scale = {s[0].get<float>(), s[1].get<float>()};
    }
    return binding;
}

// An absent interaction and the kind "Default" give the same result. `action` must already be
// known to be an object, which the constructor ensures by reading its name first.
Interaction ReadInteraction(const Json& action, const std::string& where) {
    if (!action.contains("interaction")) return {};
    const Json& i = action.at("interaction");
    const std::string kind = String(i, "kind", where + " interaction");
    // A missing number takes the fallback, but one of the wrong type fails instead of being
    // replaced silently.
    const auto number = [&](const char* key, float fallback) {
        if (!i.contains(key)) return fallback;
        if (!i.at(key).is_number()) Fail(fmt::format("\"{}\" of {} is not a number", key, where));
        return i.at(key).get<float>();
    };
    if (kind == "Default") return {};
    if (kind == "Press") return Interaction::Press();
    if (kind == "Release") return Interaction::Release();
    if (kind == "Hold") return Interaction::Hold(number("duration", Interaction{}.duration));
    if (kind == "MultiTap") {
        // The platform's own MultiTap values serve as fallbacks, so they are not repeated here.
        // The tap count is read as a float and cut to an int: 3.7 becomes 3.
        const Interaction defaults = Interaction::MultiTap(2);
        return Interaction::MultiTap(static_cast<int>(number("tapCount", static_cast<float>(defaults.tapCount))),
                                     number("tapDelay", defaults.tapDelay), number("tapTime", defaults.tapTime));
    }
    Fail(fmt::format("{} has the unknown interaction \"{}\"", where, kind));
}

InputAction* Require(InputActionMap& map, std::string_view name) {
    InputAction* action = map.FindAction(name);
    if (!action) Fail(fmt::format("map \"{}\" has no action \"{}\"", map.name(), name));
    return action;
}

} // namespace

GameInputActions::GameInputActions(platform::input::InputSystem& system, std::string_view assetText) {
    // With exceptions turned off, the parser returns a discarded value for bad text, which the
    // next line turns into this class's own error.
    const Json asset = Json::parse(assetText.begin(), assetText.end(), nullptr, false);
    if (asset.is_discarded()) Fail("the asset is not JSON");
    _name = String(asset, "name", "the asset");
    const Json& version = Member(asset, "version", "the asset");
    // No conversion is attempted: both 1.0 and "1" are refused.
    if (!version.is_number_integer()) Fail("\"version\" is not an integer");
    _version = version.get<int>();
    const Json& maps = Member(asset, "maps", "the asset");
    if (!maps.is_array()) Fail("\"maps\" is not a list");
    const Json* mapJson = nullptr;
    // Entries that are no object or have another name are passed over without an error. If two
    // maps share the name, the later one is used.
    for (const Json& m : maps)
        if (m.is_object() && m.contains("name") && m.at("name") == kMapName) mapJson = &m;
    if (!mapJson) Fail(fmt::format("no map \"{}\"", kMapName));

    // The map is owned by a member from the start, so a failure further down destroys the
    // half-built map along with it.
    _map = std::make_unique<InputActionMap>(system, std::string(kMapName));
    const Json& actions = Member(*mapJson, "actions", fmt::format("map \"{}\"", kMapName));
    if (!actions.is_array()) Fail("\"actions\" is not a list");
    for (const Json& a : actions) {
        const std::string actionName = String(a, "name", "an action");
        const std::string where = fmt::format("action \"{}\"", actionName);
        const std::string type = String(a, "type", where);
        if (type != "Button" && type != "Value") Fail(fmt::format("{} has the unknown type \"{}\"", where, type));
        // The check above leaves only two types, so whatever is not "Button" is "Value". The
        // interaction is read before AddAction runs, so a bad one throws before its action is
        // added.
        InputAction& action = _map->AddAction(actionName, type == "Button" ? ActionType::Button : ActionType::Value,
                                              ReadInteraction(a, where));
        const Json& bindings = Member(a, "bindings", where);
        if (!bindings.is_array()) Fail(fmt::format("\"bindings\" of {} is not a list", where));
        // An empty list passes and leaves the action without bindings.
        for (const Json& b : bindings) action.AddBinding(ReadBinding(b, where + " binding"));
    }

    // These pointers are not owned: they point into _map and are good only as long as this object
    // lives. An action added to the struct needs its own line here, or it stays null. Further
    // actions in the asset do no harm and can be reached through FindAction.
    _mergeScreen.map = _map.get();
    _mergeScreen.Select = Require(*_map, "Select");
    _mergeScreen.Hold = Require(*_map, "Hold");
    _mergeScreen.Deselect = Require(*_map, "Deselect");
    _mergeScreen.PrimaryContact = Require(*_map, "PrimaryContact");
    _mergeScreen.SecondaryContact = Require(*_map, "SecondaryContact");
    _mergeScreen.PrimaryPosition = Require(*_map, "PrimaryPosition");
    _mergeScreen.SecondaryPosition = Require(*_map, "SecondaryPosition");
    _mergeScreen.Undo = Require(*_map, "Undo");
    _mergeScreen.Redo = Require(*_map, "Redo");
    _mergeScreen.TripleTap = Require(*_map, "TripleTap");
    _mergeScreen.ScrollWheel = Require(*_map, "ScrollWheel");
}

} // namespace Orchardy::Scripts::MergeScreen
