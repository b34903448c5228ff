/*
 * Decides from the type key alone whether a reward has a flight.
 */
#include "rewards/presentation/CollectAnimationSettings.h"

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::Rewards {

bool CollectAnimationSettings::hasType() const {
    // An empty key counts as blank, since all_of is true for an empty range. Taking unsigned char
    // keeps isspace defined for bytes above 127.
    const bool blank = std::all_of(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    return !blank && type != CollectAnimationType::NONE;
}

} // namespace Orchardy::Scripts::Rewards
