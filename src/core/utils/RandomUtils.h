#pragma once
#include <string>

namespace platform { class Random; }

namespace Orchardy::Scripts::Core::Utils {

class RandomUtils {
public:
    static constexpr const char* _CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // Upper-case letters and digits, each uniform over the 36 characters.
    static std::string RandomString(platform::Random& random, int length);
};

} // namespace Orchardy::Scripts::Core::Utils
