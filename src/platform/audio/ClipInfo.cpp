/*
 * Works out a sound's format, rate and length from its bytes without decoding samples. Read loads
 * the whole file, picks a parser by its magic bytes and warns if none yields a result; the parsers
 * return nothing on data they cannot use and log nothing themselves.
 */
#include "platform/audio/ClipInfo.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::audio {
namespace {

// Little-endian whatever the host: bytes 44 AC 00 00 give 44100. Widening comes before the shift,
// as a byte shifted by 24 as an int could overflow.
uint32_t ReadU32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadU16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint64_t ReadU64(const unsigned char* p) { return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32; }

std::optional<ClipInfo> ReadWav(const std::vector<unsigned char>& bytes) {
    ClipInfo info;
    info.format = ClipFormat::Wav;
    uint32_t byteRate = 0;
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE".
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const uint32_t size = ReadU32(chunk + 4);
        const size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            info.channels = ReadU16(bytes.data() + body + 2);
            info.sampleRate = static_cast<int>(ReadU32(bytes.data() + body + 4));
            byteRate = ReadU32(bytes.data() + body + 8);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // No format chunk with a byte rate came before the data, so there is nothing to divide
            // by.
            if (byteRate == 0) return std::nullopt;
            // A truncated file plays what it has.
            const size_t available = bytes.size() - body;
            // 352800 data bytes at 176400 bytes per second (44100 Hz, stereo, 16-bit) give 2
            // seconds.
            info.lengthSeconds = double(std::min<size_t>(size, available)) / byteRate;
            return info;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 6.
        pos = body + size + (size & 1u);
    }
    return std::nullopt;
}

// Vorbis: the identification header gives the rate; the granule position of
// the last page is the number of samples per channel in the stream.
std::optional<ClipInfo> ReadOgg(const std::vector<unsigned char>& bytes) {
    static const unsigned char kVorbisId[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto* begin = bytes.data();
    const auto* end = begin + bytes.size();
    const auto* id = std::search(begin, end, std::begin(kVorbisId), std::end(kVorbisId));
    if (id == end || end - id < 16) return std::nullopt;
    ClipInfo info;
    info.format = ClipFormat::Ogg;
    info.channels = id[11];
    info.sampleRate = static_cast<int>(ReadU32(id + 12));
    if (info.sampleRate <= 0) return std::nullopt;
    // A page header takes at least 27 bytes, so the backward search starts that far from the end.
    // `pos` is unsigned and cannot drop below 0, so the loop ends by the break at 0, not by a
    // condition. A granule position of 96000 at 48000 Hz gives 2 seconds.
    for (size_t pos = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --pos) {
        if (std::memcmp(begin + pos, "OggS", 4) == 0) {
            info.lengthSeconds = double(ReadU64(begin + pos + 6)) / info.sampleRate;
            return info;
        }
        if (pos == 0) break;
    }
    return std::nullopt;
}

} // namespace

std::optional<ClipInfo> ClipInfo::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[Audio] cannot open sound file '{}'", path.string());
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<ClipInfo> info;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        info = ReadWav(bytes);
    else if (bytes.size() >= 27 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        info = ReadOgg(bytes);
    if (!info) Log::Warning("[Audio] '{}' is not a WAV or Ogg Vorbis sound", path.string());
    return info;
}

} // namespace platform::audio
