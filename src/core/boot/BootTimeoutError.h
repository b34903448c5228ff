#pragma once
#include <stdexcept>

namespace Orchardy::Scripts::Core {

// A boot step that did not finish inside what was left of the boot budget.
class BootTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Orchardy::Scripts::Core
