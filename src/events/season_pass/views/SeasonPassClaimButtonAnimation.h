#pragma once

namespace platform::scene {
class Node;
}
namespace platform::ui {
class Button;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Events::SeasonPass {

// The pop-in and the idle breathing of the track's claim buttons. Every
// breath starts on the same beat of the engine clock, so buttons that appear
// at different moments still breathe together.
class SeasonPassClaimButtonAnimation {
public:
    static constexpr float APPEAR_DURATION = 0.8f;
    static constexpr float APPEAR_OVERSHOOT = 2.2f;
    static constexpr float IDLE_SCALE = 1.1f;
    static constexpr float IDLE_HALF_BREATH = 0.25f;
    static constexpr int IDLE_BREATHS = 4;
    static constexpr float IDLE_PAUSE = 0.9f;
    static constexpr float IDLE_START_DELAY = 1.5f;
    static constexpr float IDLE_CYCLE = IDLE_BREATHS * IDLE_HALF_BREATH + IDLE_PAUSE;

    // Without `withAppear` a button that already breathes is left alone.
    static void Play(platform::ui::Button& button, platform::scene::Node* link, bool withAppear);
    static void PlayIdle(platform::ui::RectTransform& rt, platform::scene::Node& button);
    // Seconds until the first beat after now + the start delay, for the engine time `now`.
    static float NextBeatDelay(double now);
    static float NextBeatDelay();
};

} // namespace Orchardy::Scripts::Events::SeasonPass
