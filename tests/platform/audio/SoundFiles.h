#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

inline void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM sine tone, written for the test that needs it.
inline void WriteSineWav(const std::filesystem::path& path, double seconds, int rate = 22050, int channels = 1,
                         double hz = 440) {
    const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
    std::string pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        const auto sample = static_cast<int16_t>(std::sin(2 * 3.14159265358979 * hz * i / rate) * 8000);
        for (int c = 0; c < channels; ++c) PutU16(pcm, static_cast<uint16_t>(sample));
    }
    std::string out = "RIFF";
    PutU32(out, static_cast<uint32_t>(36 + pcm.size()));
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, static_cast<uint32_t>(rate));
    PutU32(out, static_cast<uint32_t>(rate * channels * 2));
    PutU16(out, static_cast<uint16_t>(channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, static_cast<uint32_t>(pcm.size()));
    out += pcm;
    std::ofstream(path, std::ios::binary) << out;
}

// Only the parts of an Ogg Vorbis stream that say how long it is: the
// identification header and a last page whose granule position is the
// sample count. Enough for the header reader, not for a decoder.
inline void WriteOggHeaderOnly(const std::filesystem::path& path, int rate, uint64_t samples) {
    std::string out = "OggS";
    out.append(22, '\0');
    out.push_back('\x01');
    out += "vorbis";
    PutU32(out, 0);
    out.push_back('\x02');
    PutU32(out, static_cast<uint32_t>(rate));
    out.append(16, '\0');
    out += "OggS";
    out.push_back('\0');
    out.push_back('\x04');
    PutU32(out, static_cast<uint32_t>(samples));
    PutU32(out, static_cast<uint32_t>(samples >> 32));
    out.append(17, '\0');
    std::ofstream(path, std::ios::binary) << out;
}

} // namespace audiotest
