#pragma once
#include <functional>
#include <string>

namespace Orchardy::Scripts::Tower {

// Run by the tower view once it has played the request; may be empty.
struct StyleChangeRequestData {
    std::string roomId;
    std::string clusterId;
    std::function<void()> onComplete;
};

} // namespace Orchardy::Scripts::Tower
