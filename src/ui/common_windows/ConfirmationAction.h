#pragma once
#include "ui/common_windows/EConfirmationActionStyle.h"

#include <functional>
#include <string>

namespace Orchardy::Scripts::Core {

// One button of a confirmation. `onClick` answers whether the window closes
// after the click; an absent one closes it.
struct ConfirmationAction {
    ConfirmationAction(std::string label, EConfirmationActionStyle style, std::function<bool()> onClick = {},
                       int countdownSeconds = 0)
        : label(std::move(label)), style(style), onClick(std::move(onClick)), countdownSeconds(countdownSeconds) {}

    std::string label;
    EConfirmationActionStyle style;
    std::function<bool()> onClick;
    // The button waits this many seconds before it takes clicks; 0 or less: none.
    int countdownSeconds;
};

} // namespace Orchardy::Scripts::Core
