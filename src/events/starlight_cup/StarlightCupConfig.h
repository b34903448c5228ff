#pragma once
#include <map>
#include <string>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// The "StarlightCupConfig" asset: the balloons racers fly, by balloon id,
// each with the content address of its sprite. A round of n racers needs at
// least n balloons.
struct StarlightCupConfig {
    std::map<std::string, std::string> balloons;

    bool operator==(const StarlightCupConfig&) const = default;
};

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
