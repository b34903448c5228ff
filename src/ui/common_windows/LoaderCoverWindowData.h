#pragma once
#include "core/windows/WindowData.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::Core {

// A full-screen cover while something loads; its opener closes it with
// CloseFor<LoaderCoverWindowData>.
struct LoaderCoverWindowData : WindowData {
    LoaderCoverWindowData() = default;
    explicit LoaderCoverWindowData(std::optional<std::string> title) : title(std::move(title)) {}
    // Absent or empty: "Loading…".
    std::optional<std::string> title;
};

} // namespace Orchardy::Scripts::Core
