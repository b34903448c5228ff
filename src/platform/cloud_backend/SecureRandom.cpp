#include "platform/cloud_backend/SecureRandom.h"

#include "platform/codec/Base64.h"
#include "platform/codec/Hex.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace platform::cloud {

std::string SecureRandom::Bytes(size_t count) {
    std::string bytes(count, '\0');
    if (count == 0) return bytes;
    // Without entropy no token may be issued at all; this cannot be survived.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("the system random generator failed");
    return bytes;
}

std::string SecureRandom::Hex(size_t byteCount) { return codec::Hex::Encode(Bytes(byteCount)); }

std::string SecureRandom::UrlToken(size_t byteCount) { return codec::Base64::EncodeUrl(Bytes(byteCount)); }

} // namespace platform::cloud
