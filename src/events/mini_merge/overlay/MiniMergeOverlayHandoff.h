#pragma once

#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What the overlay window hands the board scene through the active event for
// as long as the scene is open, and what the scene tells the window back.
struct MiniMergeOverlayHandoff {
    // The container of the screen the overlay was opened from; the board's
    // windows go back to it when the scene ends.
    std::weak_ptr<di::Resolver> originContainer;
    std::string sceneName;
    std::function<void()> requestClose;
    std::function<void()> requestReload;
    std::function<task::Task<void>()> coverWithWhite;
    // Set by the scene's installer: the window closes when it sees it, since the
    // scene still announces itself after a failed install.
    bool installFailed = false;
    // The screen underneath went away with the board on it; the engine unloads the board.
    bool originUnloaded = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
