/*
 * Defines the states of a window and two groupings of them; Opening belongs to both, while None
 * and Closed belong to neither.
 */
#pragma once

namespace Orchardy::Scripts::Core {

enum class EWindowState { None = 0, Opening = 1, Opened = 2, Closing = 3, Closed = 4 };

namespace EWindowStateExtensions {

inline bool IsAnimating(EWindowState state) {
    return state == EWindowState::Opening || state == EWindowState::Closing;
}

inline bool IsOpenOrOpening(EWindowState state) {
    return state == EWindowState::Opening || state == EWindowState::Opened;
}

} // namespace EWindowStateExtensions
} // namespace Orchardy::Scripts::Core
