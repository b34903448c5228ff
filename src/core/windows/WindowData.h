#pragma once
#include <memory>
#include <string>

namespace Orchardy::Scripts::Core {

// Base of every window's data; each window's data class derives from it and
// is named after the window (ShopWindowData for ShopWindow).
struct WindowData {
    virtual ~WindowData() = default;

    // Data of a window to open again when this one is removed.
    std::shared_ptr<WindowData> parentData;
    // Source of the last open, written by OpenFor before anything else.
    std::string openSource = "unknown";
};

} // namespace Orchardy::Scripts::Core
