#pragma once

namespace app {

// How long the windowed loop leaves between frames. Full pace while the
// player plays or something on screen is on its way somewhere; half pace once
// nobody has touched the game for a while and only endless loops move (the
// customers' sway, pulsing cells, a generator's glow), which read the same at
// thirty frames a second and cost half as much; a slow step once the screen
// stands still. Input wakes the loop at once from either of the slower paces.
class FramePace {
public:
    static constexpr double kFullStep = 1.0 / 60.0;
    static constexpr double kAmbientStep = 1.0 / 30.0;
    static constexpr double kRestingStep = 0.1;
    // Frames without a change on screen before the slow step (half a second
    // at full pace, a second at half pace).
    static constexpr int kStillFramesBeforeRest = 30;
    // Seconds without input, and without a tween that will end, before the half pace.
    static constexpr double kQuietBeforeAmbient = 2.0;

    // `ambient`: whether the half pace may be taken at all; `now`: the start,
    // which counts as input (the first screens are the player's to look at).
    FramePace(bool ambient, double now) : ambient_(ambient), lastInput_(now), lastFinite_(now) {}

    // After each frame: `now` in seconds of a steady clock, whether the frame
    // showed anything, and whether it moved a tween that will end.
    void Frame(double now, bool shown, bool finiteMotion);
    // Any event from the player (a pointer, a key, a touch).
    void Input(double now) { lastInput_ = now; }

    // Seconds from one frame's start to the next's.
    double step() const { return step_; }
    // Whether input should cut the wait short (the slower paces).
    bool waitsForInput() const { return step_ > kFullStep; }

private:
    bool ambient_;
    double lastInput_;
    double lastFinite_;
    int stillFrames_ = 0;
    double step_ = kFullStep;
};

} // namespace app
