#pragma once
#include <string>

namespace Orchardy::Scripts::Data {

// A record a collection repository keys by its id.
struct IId {
    std::string ID;
};

} // namespace Orchardy::Scripts::Data
