#include "platform/codec/Hmac.h"

#include "platform/codec/Hasher.h"
#include "platform/codec/Hex.h"

namespace platform::codec {

// RFC 2104 over SHA-256's 64-byte blocks.
std::string Hmac::Sha256(std::string_view key, std::string_view message) {
    constexpr size_t kBlock = 64;
    // A key longer than a block is its digest.
    std::string block = key.size() > kBlock ? Hasher::Sha256(key) : std::string(key);
    block.resize(kBlock, '\0');
    std::string inner = block, outer = block;
    for (size_t i = 0; i < kBlock; ++i) {
        inner[i] = static_cast<char>(inner[i] ^ 0x36);
        outer[i] = static_cast<char>(outer[i] ^ 0x5c);
    }
    Hasher hasher(HashKind::Sha256);
    hasher.Update(inner);
    hasher.Update(message);
    const std::string innerDigest = hasher.Finish();
    hasher.Update(outer);
    hasher.Update(innerDigest);
    return hasher.Finish();
}

std::string Hmac::Sha256Hex(std::string_view key, std::string_view message) {
    return Hex::Encode(Sha256(key, message));
}

bool Hmac::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // Lengths of tags are public; only the content needs protecting. Every
    // byte is compared whatever came before, and the compiler may not stop early.
    if (a.size() != b.size()) return false;
    volatile unsigned char differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ = differ | static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

} // namespace platform::codec
