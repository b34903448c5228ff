#pragma once

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Core {

// The area a tooltip must stay inside (and is placed under), and what it points at.
struct TooltipData {
    platform::ui::RectTransform* parentTransform = nullptr;
    const platform::ui::RectTransform* targetTransform = nullptr;
};

} // namespace Orchardy::Scripts::Core
