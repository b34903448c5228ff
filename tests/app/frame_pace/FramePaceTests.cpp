/*
 * Feeds made-up runs of frames to app::FramePace and checks the frame step it settles on. The
 * helpers build a run from stretches of identical frames, and one parameterised test replays it on
 * a plain counter of seconds, so no real time has to pass. Cases sit on both sides of the moments
 * where the step changes.
 */
#include "app/FramePace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::FramePace;

// One frame of a run: how long after the last, and what it showed and moved.
struct Frame {
    double after;
    bool shown = true;
    bool finite = false;
    bool input = false;
};

struct PaceCase {
    const char* name;
    bool ambient;
    std::vector<Frame> frames;
    double step;
};

// Frames of one kind for `seconds`, a frame every `every` seconds.
void Add(std::vector<Frame>& frames, double seconds, double every, Frame kind) {
    // Starts at 0, so even the shortest positive stretch gives one frame, and the total may
    // overshoot: 1 second at 0.4 gives frames for t = 0, 0.4 and 0.8, which is 1.2 seconds.
    for (double t = 0; t < seconds; t += every) {
        kind.after = every;
        frames.push_back(kind);
    }
}

std::vector<Frame> Run(std::initializer_list<std::vector<Frame>> parts) {
    std::vector<Frame> frames;
    for (const auto& part : parts) frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

std::vector<Frame> For(double seconds, Frame kind, double every = FramePace::kFullStep) {
    std::vector<Frame> frames;
    Add(frames, seconds, every, kind);
    return frames;
}

class Paces : public testing::TestWithParam<PaceCase> {};

TEST_P(Paces, StepAfterTheRun) {
    const PaceCase& c = GetParam();
    double now = 100;
    FramePace pace(c.ambient, now);
    for (const Frame& frame : c.frames) {
        now += frame.after;
        // Input is reported before the frame of the same instant, so that frame is judged with the
        // touch already known.
        if (frame.input) pace.Input(now);
        pace.Frame(now, frame.shown, frame.finite);
    }
    EXPECT_DOUBLE_EQ(pace.step(), c.step);
    // Ties the two answers together: the pace waits for input exactly when its step is longer than
    // the full one.
    EXPECT_EQ(pace.waitsForInput(), c.step > FramePace::kFullStep);
}

// The leading 0 never reaches the pace, as Add writes the real interval over it; the flags after
// it are shown, finite and input, in that order.
const Frame kLooping{0};
const Frame kStill{0, false};
const Frame kFlight{0, true, true};
const Frame kTouch{0, true, false, true};

// Read in pairs, the cases bracket the limits: loops alone still run at full pace after 1.0 second
// and at the ambient step after 2.5, and a still screen is at full pace after 0.4 but resting
// after 0.55.
INSTANTIATE_TEST_SUITE_P(
    Loop, Paces,
    testing::Values(
        PaceCase{"FullPaceRightAfterTheStart", true, For(1.0, kLooping), FramePace::kFullStep},
        PaceCase{"HalfPaceOnceOnlyLoopsMovedForAWhile", true, For(2.5, kLooping), FramePace::kAmbientStep},
        PaceCase{"TheHalfPaceKeepsItself", true, Run({For(2.5, kLooping), For(3, kLooping, FramePace::kAmbientStep)}),
                 FramePace::kAmbientStep},
        PaceCase{"InputBringsTheFullPaceBack", true,
                 Run({For(2.5, kLooping), For(1, kLooping, FramePace::kAmbientStep), For(0.02, kTouch), For(1.5, kLooping)}),
                 FramePace::kFullStep},
        PaceCase{"HalfPaceAgainOnceTheQuietAfterATouchIsLongEnough", true,
                 Run({For(2.5, kLooping), For(0.02, kTouch), For(2.1, kLooping)}), FramePace::kAmbientStep},
        PaceCase{"ATweenThatWillEndKeepsTheFullPace", true, Run({For(2.5, kLooping), For(1, kFlight)}), FramePace::kFullStep},
        PaceCase{"ForAWhileAfterItEnded", true, Run({For(2.5, kLooping), For(1, kFlight), For(1.5, kLooping)}),
                 FramePace::kFullStep},
        PaceCase{"ThenHalfPace", true, Run({For(2.5, kLooping), For(1, kFlight), For(2.1, kLooping)}), FramePace::kAmbientStep},
        PaceCase{"WithoutTheHalfPaceOnlyLoopsKeepTheFullPace", false, For(5, kLooping), FramePace::kFullStep},
        PaceCase{"AStillScreenRestsAfterHalfASecond", true, For(0.55, kStill), FramePace::kRestingStep},
        PaceCase{"RestsWithoutTheHalfPaceToo", false, For(0.55, kStill), FramePace::kRestingStep},
        PaceCase{"NotBeforeHalfASecond", false, For(0.4, kStill), FramePace::kFullStep},
        PaceCase{"AShownFrameEndsTheRest", false, Run({For(1, kStill), For(0.01, kLooping)}), FramePace::kFullStep},
        PaceCase{"AfterARestAQuietScreenGoesBackToTheHalfPace", true,
                 Run({For(3, kLooping), For(2, kStill, FramePace::kAmbientStep), For(0.01, kLooping)}),
                 FramePace::kAmbientStep}),
    [](const testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

} // namespace
