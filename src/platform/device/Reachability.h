#pragma once
#include <string_view>

namespace platform::device {

enum class Reachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

std::string_view ToString(Reachability value);
// False for unknown names, leaving `out` alone.
bool ParseReachability(std::string_view name, Reachability& out);

// The device's internet reachability as the game polls it (the boot gate reads
// it every 250 ms). It says whether a route exists, not whether a server answers.
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual Reachability Current() const = 0;
    bool IsOnline() const { return Current() != Reachability::NotReachable; }
};

} // namespace platform::device
