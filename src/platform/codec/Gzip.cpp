#include "platform/codec/Gzip.h"

// Lets next_in point at the caller's const input without a cast.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>

namespace platform::codec {
namespace {

// windowBits 15 with 16 added selects the gzip wrapper instead of raw zlib.
constexpr int kGzipWindowBits = 15 + 16;
constexpr size_t kChunk = 64 * 1024;

struct InflateGuard {
    z_stream* stream;
    ~InflateGuard() { inflateEnd(stream); }
};

struct DeflateGuard {
    z_stream* stream;
    ~DeflateGuard() { deflateEnd(stream); }
};

std::string ZlibMessage(const z_stream& zs, const char* fallback) {
    return zs.msg ? zs.msg : fallback;
}

Bytef* Bytes(std::string& s, size_t offset) { return reinterpret_cast<Bytef*>(s.data() + offset); }

} // namespace

Result<std::string> Gzip::Compress(std::string_view data, int level) {
    using R = Result<std::string>;
    if (data.size() > std::numeric_limits<uInt>::max()) return R::Fail("gzip input too large");
    z_stream zs{};
    if (deflateInit2(&zs, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return R::Fail("cannot start gzip compression (level " + std::to_string(level) + ")");
    DeflateGuard guard{&zs};

    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<const Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = Bytes(out, 0);
    zs.avail_out = static_cast<uInt>(out.size());
    // deflateBound guarantees room for the whole stream in one call.
    if (deflate(&zs, Z_FINISH) != Z_STREAM_END) return R::Fail("gzip compression failed: " + ZlibMessage(zs, "no detail"));
    out.resize(zs.total_out);
    return R::Ok(std::move(out));
}

Result<std::string> Gzip::Decompress(std::string_view gzip, size_t maxOutput) {
    using R = Result<std::string>;
    if (gzip.empty()) return R::Fail("no gzip data");
    if (gzip.size() > std::numeric_limits<uInt>::max()) return R::Fail("gzip input too large");
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) return R::Fail("cannot start gzip decompression");
    InflateGuard guard{&zs};
    zs.next_in = reinterpret_cast<const Bytef*>(gzip.data());
    zs.avail_in = static_cast<uInt>(gzip.size());

    // Output grows a chunk at a time and never by more than one byte past the
    // limit, which is how a bomb is told apart from data that fits exactly.
    const size_t ceiling = maxOutput == std::numeric_limits<size_t>::max() ? maxOutput : maxOutput + 1;
    std::string out;
    for (;;) {
        size_t used = out.size();
        size_t room = std::min(kChunk, ceiling - used);
        out.resize(used + room);
        zs.next_out = Bytes(out, used);
        zs.avail_out = static_cast<uInt>(room);
        int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(used + room - zs.avail_out);

        if (out.size() > maxOutput)
            return R::Fail("gzip data expands beyond the limit of " + std::to_string(maxOutput) + " bytes");
        if (rc == Z_STREAM_END) {
            // A stream of several members (gzip files joined end to end) is one text.
            if (zs.avail_in >= 2 && zs.next_in[0] == 0x1f && zs.next_in[1] == 0x8b) {
                if (inflateReset(&zs) != Z_OK) return R::Fail("gzip decompression failed: cannot read the next member");
                continue;
            }
            break;
        }
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return R::Fail("corrupt gzip data: " + ZlibMessage(zs, "bad data"));
        if (rc == Z_MEM_ERROR) return R::Fail("out of memory while decompressing gzip data");
        // Input used up with room left for output: the stream wants more bytes.
        bool starved = zs.avail_in == 0 && (rc == Z_BUF_ERROR || zs.avail_out != 0);
        if (starved) return R::Fail("truncated gzip data");
        if (rc != Z_OK) return R::Fail("gzip decompression failed: " + ZlibMessage(zs, "no detail"));
    }
    if (zs.avail_in != 0) return R::Fail("unexpected bytes after the gzip data");
    return R::Ok(std::move(out));
}

} // namespace platform::codec
