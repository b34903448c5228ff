#pragma once
#include "platform/codec/Result.h"

#include <string>
#include <string_view>

namespace platform::codec {

// Base64 (RFC 4648 section 4, padded) and Base64url (section 5). Decoding is
// strict: no whitespace, no characters of the other alphabet, no misplaced
// padding and no stray bits in the last character, so a damaged text fails
// instead of decoding to something else.
class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Requires padding to a multiple of four characters.
    static Result<std::string> Decode(std::string_view text);

    // URL-safe alphabet, written without padding.
    static std::string EncodeUrl(std::string_view bytes);
    // Accepts the text with or without padding; when padded it must be padded fully.
    static Result<std::string> DecodeUrl(std::string_view text);
};

} // namespace platform::codec
