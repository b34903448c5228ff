#pragma once
#include <string>
#include <string_view>

namespace platform::codec {

class Hex {
public:
    // Lower-case, two digits per byte.
    static std::string Encode(std::string_view bytes);
};

} // namespace platform::codec
