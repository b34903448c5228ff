#pragma once
#include "core/windows/WindowData.h"

#include <string>
#include <utility>

namespace Orchardy::Scripts::Promotions {

// The data of the out-of-energy window; `source` names where it was opened
// from for analytics ("auto" when a generator tap lacked energy, "top_panel"
// from the energy counter).
struct OutOfEnergyWindowData : Core::WindowData {
    OutOfEnergyWindowData(std::string source = {}) : source(std::move(source)) {}
    std::string source;
};

} // namespace Orchardy::Scripts::Promotions
