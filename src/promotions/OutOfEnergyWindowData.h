#pragma once
#include <string>

namespace Orchardy::Scripts::Promotions {

// The data of the out-of-energy window; `source` names where it was opened
// from ("auto" when a generator tap lacked energy).
struct OutOfEnergyWindowData {
    std::string source;
};

} // namespace Orchardy::Scripts::Promotions
