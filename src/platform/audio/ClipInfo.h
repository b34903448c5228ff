#pragma once
#include <filesystem>
#include <optional>

namespace platform::audio {

enum class ClipFormat { Wav, Ogg };

// What the header of a sound file says: enough to know its length without
// decoding it, which the silent backend needs to end a voice on time.
struct ClipInfo {
    ClipFormat format = ClipFormat::Wav;
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0;

    // Null (with a warning) for a missing file or one that is neither a PCM
    // WAV nor an Ogg Vorbis stream.
    static std::optional<ClipInfo> Read(const std::filesystem::path& path);
};

} // namespace platform::audio
