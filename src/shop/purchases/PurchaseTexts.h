#pragma once
#include <string>

namespace Orchardy::Scripts::Shop {

// The purchase service's own texts, with the built-in English when the
// localization has none.
class PurchaseTexts {
public:
    static std::string ProgressHeader();
    static std::string ReplayHeader();
    static std::string ReplayDescription();
    static std::string ReplayButton();
};

} // namespace Orchardy::Scripts::Shop
