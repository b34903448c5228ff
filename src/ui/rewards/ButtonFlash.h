#pragma once
#include "platform/tween/Sequence.h"

namespace platform::scene {
class Node;
}
namespace platform::ui {
class Graphic;
}

namespace Orchardy::Scripts::UI {

// The press flash of a button: a quick pop of its scale that settles with a
// springy overshoot while a glow over it flares and fades.
class ButtonFlash {
public:
    static constexpr float _POP_SCALE = 1.1625f;
    static constexpr float _POP_DURATION = 0.135f;
    static constexpr float _SETTLE_DURATION = 0.25f;
    static constexpr float _SETTLE_OVERSHOOT = 2.75f;
    static constexpr float _FLASH_IN_DURATION = 0.1f;
    static constexpr float _FLASH_HOLD = 0.1f;
    static constexpr float _FLASH_OUT_DURATION = 0.33f;
    static constexpr float _FLASH_ALPHA = 0.75f;

    // Resets, then plays the flash as one sequence tied to `link` (dies with
    // it); the caller may add completion hooks to the result.
    static platform::tween::Sequence Play(platform::scene::Node* button, platform::ui::Graphic* glow,
                                          platform::scene::Node* link);
    // Button at scale one, glow transparent in its own colour.
    static void Reset(platform::scene::Node* button, platform::ui::Graphic* glow);
};

} // namespace Orchardy::Scripts::UI
