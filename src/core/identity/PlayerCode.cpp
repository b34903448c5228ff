/*
 * Hashes a player id and spells the first 35 bits of the digest as seven characters.
 */
#include "core/identity/PlayerCode.h"

#include "platform/codec/Hasher.h"

namespace Orchardy::Scripts::Core::Identity {

namespace {

// Bit `index` of the digest read as one big-endian bit string.
int BitAt(const std::string& digest, int index) {
    const auto byte = static_cast<unsigned char>(digest[static_cast<size_t>(index / 8)]);
    // Index 10 is in byte 1, shifted right by 5.
    return (byte >> (7 - index % 8)) & 1;
}

} // namespace

std::optional<std::string> PlayerCode::From(std::string_view playerId) {
    if (playerId.empty()) return std::nullopt;

    const std::string digest = platform::codec::Hasher::Sha256(playerId);
    std::string code;
    code.reserve(LENGTH);
    for (int group = 0; group < LENGTH; ++group) {
        int value = 0;
        // Five bits give 0 to 31, exactly the alphabet's range; 10110 is 22, which is 'P'.
        for (int bit = 0; bit < 5; ++bit) value = (value << 1) | BitAt(digest, group * 5 + bit);
        code.push_back(_ALPHABET[static_cast<size_t>(value)]);
    }
    return code;
}

} // namespace Orchardy::Scripts::Core::Identity
