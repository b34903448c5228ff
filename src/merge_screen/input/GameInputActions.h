#pragma once
#include "platform/input/InputAction.h"
#include "platform/input/InputActionMap.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::input {
class InputSystem;
}

namespace Orchardy::Scripts::MergeScreen {

// The merge screen's actions, built from the action asset "MainInputActions"
// that the game carries (assets/input/MainInputActions.json, compiled in;
// format in docs/input-actions.md). Each instance builds its own copy of the
// map "MergeScreen" on the given input system. A missing map or action, or an
// asset that does not read, throws std::runtime_error from the constructor.
class GameInputActions {
public:
    static constexpr std::string_view kAssetName = "MainInputActions";
    static constexpr std::string_view kMapName = "MergeScreen";

    // The asset's text as shipped.
    static std::string_view assetText();

    // The map's actions by name; enabling and disabling go to the whole map.
    struct MergeScreenActions {
        platform::input::InputActionMap* map = nullptr;
        platform::input::InputAction* Select = nullptr;
        platform::input::InputAction* Hold = nullptr;
        platform::input::InputAction* Deselect = nullptr;
        platform::input::InputAction* PrimaryContact = nullptr;
        platform::input::InputAction* SecondaryContact = nullptr;
        platform::input::InputAction* PrimaryPosition = nullptr;
        platform::input::InputAction* SecondaryPosition = nullptr;
        platform::input::InputAction* Undo = nullptr;
        platform::input::InputAction* Redo = nullptr;
        platform::input::InputAction* TripleTap = nullptr;
        platform::input::InputAction* ScrollWheel = nullptr;

        void Enable() { map->Enable(); }
        void Disable() { map->Disable(); }
        bool enabled() const { return map->enabled(); }
    };

    explicit GameInputActions(platform::input::InputSystem& system, std::string_view assetText = GameInputActions::assetText());
    GameInputActions(const GameInputActions&) = delete;
    GameInputActions& operator=(const GameInputActions&) = delete;

    const std::string& name() const { return _name; }
    int version() const { return _version; }
    platform::input::InputActionMap& asset() { return *_map; }
    MergeScreenActions& MergeScreen() { return _mergeScreen; }

    void Enable() { _map->Enable(); }
    void Disable() { _map->Disable(); }
    platform::input::InputAction* FindAction(std::string_view actionName) const { return _map->FindAction(actionName); }

private:
    std::string _name;
    int _version = 0;
    std::unique_ptr<platform::input::InputActionMap> _map;
    MergeScreenActions _mergeScreen;
};

} // namespace Orchardy::Scripts::MergeScreen
