/*
 * Chooses the frame step from how long the picture, input and finite motion have been quiet.
 */
#include "app/FramePace.h"

namespace app {

void FramePace::Frame(double now, bool shown, bool finiteMotion) {
    stillFrames_ = shown ? 0 : stillFrames_ + 1;
    if (finiteMotion) lastFinite_ = now;
    // Rest is tested first, so it wins over ambient; one shown frame resets the count and ends it.
    if (stillFrames_ > kStillFramesBeforeRest) step_ = kRestingStep;
    else if (ambient_ && now - lastInput_ >= kQuietBeforeAmbient && now - lastFinite_ >= kQuietBeforeAmbient) step_ = kAmbientStep;
    else step_ = kFullStep;
}

} // namespace app
