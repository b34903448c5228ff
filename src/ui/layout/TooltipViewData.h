#pragma once
#include <string>

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Core {

// What a tooltip says and the rectangle it points at.
struct TooltipViewData {
    std::string text;
    const platform::ui::RectTransform* target = nullptr;
};

} // namespace Orchardy::Scripts::Core
