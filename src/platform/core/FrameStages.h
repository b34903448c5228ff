#pragma once
#include "platform/core/FrameLoop.h"

#include <limits>

namespace platform {

// Where one engine stage runs: its phase and its order inside the phase.
struct FrameStage {
    FramePhase phase;
    int order;
};

// Every stage the engine runs each frame, in the order it runs. Whatever hooks
// into the loop for one of these takes its place from here, so the order is
// read in one spot instead of pieced together from numbers in each system.
// Game code that adds its own callbacks places them relative to these.
namespace stage {

// Early, before anything else: objects destroyed at once from here on (by a
// resumed task, a tween callback) keep their memory until the frame's end.
inline constexpr FrameStage kHoldDestroyed{FramePhase::Early, std::numeric_limits<int>::min()};
// Early: the world catches up with what happened since the last frame.
// The backend's input (SDL or the scripted queue) is read.
inline constexpr FrameStage kInput{FramePhase::Early, -1000};
// Pointer events are handed to the event system; sounds that ended are let go.
inline constexpr FrameStage kPointerForward{FramePhase::Early, -900};
inline constexpr FrameStage kAudio{FramePhase::Early, -900};
// Awaitable tasks resume; HTTP and other polled services tick.
inline constexpr FrameStage kTaskResume{FramePhase::Early, 0};
// The event system raycasts the queued pointer input and sends the interface
// its clicks and drags, before any component updates.
inline constexpr FrameStage kPointerDispatch{FramePhase::Early, 50};
// Queued scene loads and unloads; a loaded scene's components start this frame.
inline constexpr FrameStage kSceneLoad{FramePhase::Early, 100};

// Update: components (Start, then Update), then the tweens they started.
inline constexpr FrameStage kUpdate{FramePhase::Update, 0};
inline constexpr FrameStage kTweens{FramePhase::Update, 100};

// LateUpdate: components' LateUpdate, then cameras take their nodes'
// positions, then root canvases are placed for them and layouts rebuilt,
// so a canvas shown through a moving camera moves in the same frame.
inline constexpr FrameStage kLateUpdate{FramePhase::LateUpdate, 0};
inline constexpr FrameStage kCameraSync{FramePhase::LateUpdate, 900};
inline constexpr FrameStage kLayout{FramePhase::LateUpdate, 1000};

// EndOfFrame: destroys deferred during the frame free their objects, then
// the frame is drawn and presented.
inline constexpr FrameStage kDeferredDestroy{FramePhase::EndOfFrame, -100};
inline constexpr FrameStage kRender{FramePhase::EndOfFrame, 0};

} // namespace stage
} // namespace platform
