#pragma once
#include <string>
#include <string_view>

namespace platform::codec {

// HMAC-SHA256 (RFC 2104) for signing and checking tokens.
class Hmac {
public:
    // The raw 32-byte tag.
    static std::string Sha256(std::string_view key, std::string_view message);
    static std::string Sha256Hex(std::string_view key, std::string_view message);

    // Compares in time independent of where the inputs differ, so checking a
    // presented signature does not leak how much of it was right.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

} // namespace platform::codec
