#include "platform/cloud_backend/SecureRandom.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace platform::cloud {

std::string SecureRandom::Bytes(size_t count) {
    std::string bytes(count, '\0');
    // The kernel's generator, which waits only until it was first seeded at boot.
    for (size_t filled = 0; filled < count;) {
        const ssize_t got = ::getrandom(bytes.data() + filled, count - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        // Without entropy no token may be issued at all; this cannot be survived.
        if (got <= 0) throw std::runtime_error("the system random generator failed");
        filled += static_cast<size_t>(got);
    }
    return bytes;
}

std::string SecureRandom::Hex(size_t byteCount) { return codec::Hex::Encode(Bytes(byteCount)); }

std::string SecureRandom::UrlToken(size_t byteCount) { return codec::Base64::EncodeUrl(Bytes(byteCount)); }

} // namespace platform::cloud
