#include "platform/codec/Hmac.h"

#include "platform/codec/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace platform::codec {

std::string Hmac::Sha256(std::string_view key, std::string_view message) {
    unsigned char tag[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty key still needs a valid pointer.
    static const unsigned char kNoKey = 0;
    const void* keyData = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
    auto* done = HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()),
                      reinterpret_cast<const unsigned char*>(message.data()), message.size(), tag, &length);
    // Fails only on allocation failure; nothing sensible can follow.
    if (!done) throw std::runtime_error("HMAC-SHA256 failed");
    return std::string(reinterpret_cast<const char*>(tag), length);
}

std::string Hmac::Sha256Hex(std::string_view key, std::string_view message) {
    return Hex::Encode(Sha256(key, message));
}

bool Hmac::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Lengths of tags are public; only the content needs protecting.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace platform::codec
