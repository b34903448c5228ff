#pragma once
#include "platform/rx/Disposable.h"

#include <functional>

namespace platform::ui {
class Button;
}

namespace Orchardy::Scripts::Core::Utils {

// How views bind their plain button clicks.
class ReactiveUtils {
public:
    // Runs `action` once per click of the button; dispose the result to stop.
    [[nodiscard]] static rx::Disposable BindClick(platform::ui::Button& button, std::function<void()> action);
};

} // namespace Orchardy::Scripts::Core::Utils
