/*
 * Builds a string by picking characters one at a time with the caller's source.
 */
#include "core/utils/RandomUtils.h"

#include "platform/core/Random.h"

namespace Orchardy::Scripts::Core::Utils {

std::string RandomUtils::RandomString(platform::Random& random, int length) {
    // Must match the length of _CHARS.
    constexpr int charCount = 36;
    std::string text;
    // A negative length would become a huge size_t in reserve.
    if (length <= 0) return text;
    text.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) text.push_back(_CHARS[random.Range(0, charCount)]);
    return text;
}

} // namespace Orchardy::Scripts::Core::Utils
