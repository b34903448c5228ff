/*
 * Turns reachability and fault values into fixed names and reads reachability names back by
 * comparing against ToString, so both directions share one spelling.
 */
#include "platform/device/LocalReachability.h"
#include "platform/device/Reachability.h"

namespace platform::device {

std::string_view ToString(Reachability value) {
    switch (value) {
    case Reachability::NotReachable: return "NotReachable";
    case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a number outside the enum, which then counts as offline.
    return "NotReachable";
}

bool ParseReachability(std::string_view name, Reachability& out) {
    // A new enum value has to be added to this list as well, or its name will not parse.
    for (auto value : {Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork,
                       Reachability::ReachableViaLocalAreaNetwork}) {
        if (ToString(value) == name) {
            out = value;
            return true;
        }
    }
    return false;
}

std::string_view ToString(ReachabilityFault fault) { return fault == ReachabilityFault::Offline ? "Offline" : "None"; }

} // namespace platform::device
