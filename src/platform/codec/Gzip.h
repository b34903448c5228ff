#pragma once
#include "platform/codec/Result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::codec {

// gzip (RFC 1952) over byte strings, the form cloud saves travel in.
class Gzip {
public:
    // Large enough for any save or catalogue, small enough that a hostile
    // input cannot exhaust memory.
    static constexpr size_t kDefaultMaxOutput = 64u * 1024u * 1024u;

    // level: 0..9, or -1 for zlib's default.
    static Result<std::string> Compress(std::string_view data, int level = -1);

    // Decompresses a gzip stream; one of several members is read as the
    // members' texts joined. Fails on corrupt or truncated input, on bytes
    // after the last member that start no member, and as soon as the output would exceed
    // `maxOutput`; the output buffer never grows past about twice the limit,
    // whatever the input claims.
    static Result<std::string> Decompress(std::string_view gzip, size_t maxOutput = kDefaultMaxOutput);
};

} // namespace platform::codec
