#pragma once
#include "core/windows/WindowData.h"

#include <functional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::HardReset::UI {

// One button per entry, in order.
struct PrivacyOptionsWindowData : Core::WindowData {
    struct Entry {
        std::string label;
        // May be absent: the entry then only clicks (and closes when asked).
        std::function<void()> action;
        bool closesPopup = false;
    };

    explicit PrivacyOptionsWindowData(std::vector<Entry> entries) : entries(std::move(entries)) {}

    std::vector<Entry> entries;
};

} // namespace Orchardy::Scripts::HardReset::UI
