#pragma once
#include <cstddef>
#include <string>

namespace platform::cloud {

// Unpredictable bytes from the operating system's generator (the kernel's,
// through getrandom), for keys, session tokens, ids and write locks. Not seedable
// on purpose: anything a test could replay, an attacker could guess.
class SecureRandom {
public:
    static std::string Bytes(size_t count);
    // `byteCount` bytes as lower-case hex digits.
    static std::string Hex(size_t byteCount);
    // `byteCount` bytes as unpadded Base64url.
    static std::string UrlToken(size_t byteCount);
};

} // namespace platform::cloud
