/*
 * Turns each byte into two hex digits, high half first: 0xAF becomes "af".
 */
#include "platform/codec/Hex.h"

namespace platform::codec {

std::string Hex::Encode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        // A negative char would otherwise index before the table.
        auto b = static_cast<unsigned char>(c);
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

} // namespace platform::codec
