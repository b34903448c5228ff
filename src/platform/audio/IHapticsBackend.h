#pragma once
#include <cstdint>
#include <span>

namespace platform::audio {

// The device's vibrator. A new effect replaces the one running.
class IHapticsBackend {
public:
    virtual ~IHapticsBackend() = default;

    // One of the platform's predefined effects by id; false when the platform
    // has no predefined effects, so the caller can fall back to a one-shot.
    virtual bool PlayPredefined(int effectId) = 0;
    // `durationMs` > 0, `amplitude` 1..255.
    virtual void PlayOneShot(int64_t durationMs, int amplitude) = 0;
    // Segments of `timingsMs[i]` at `amplitudes[i]` (0..255). `repeat` is the
    // index to loop back to, or -1 to play once.
    virtual void PlayWaveform(std::span<const int64_t> timingsMs, std::span<const int> amplitudes, int repeat) = 0;
    virtual void Cancel() = 0;
};

} // namespace platform::audio
