#pragma once
#include "platform/audio/IHapticsBackend.h"

#include <cstdint>
#include <vector>

namespace platform {
class FrameLoop;
}

namespace platform::audio {

// The desktop has no vibrator: every request is logged at debug level and
// written down, for tests and for checking what a device would have felt.
class RecordingHapticsBackend final : public IHapticsBackend {
public:
    enum class Kind { Predefined, OneShot, Waveform, Cancel };
    struct Record {
        Kind kind = Kind::Predefined;
        int effectId = 0;
        int64_t durationMs = 0;
        int amplitude = 0;
        std::vector<int64_t> timingsMs;
        std::vector<int> amplitudes;
        int repeat = -1;
        double time = 0; // unscaled frame-loop time, 0 without a loop
    };

    // `loop` (optional) stamps the records and tells how long an effect runs.
    // `predefinedSupported` false acts as a platform without predefined
    // effects: PlayPredefined records nothing and answers false.
    explicit RecordingHapticsBackend(const FrameLoop* loop = nullptr, bool predefinedSupported = true);

    // The newest records, oldest first: at least the last kKeptRecords, so a
    // long session's memory does not grow with every effect it played.
    static constexpr size_t kKeptRecords = 256;
    const std::vector<Record>& records() const { return records_; }
    // Every record made since the start or the last Clear, kept or not.
    size_t recordedCount() const { return recorded_; }
    void Clear() {
        records_.clear();
        recorded_ = 0;
    }
    // Whether the last effect is still running: a one-shot or a waveform for
    // its total length, a repeating waveform until cancelled. Predefined
    // effects have no known length and count as over at once.
    bool isVibrating() const;

    bool PlayPredefined(int effectId) override;
    void PlayOneShot(int64_t durationMs, int amplitude) override;
    void PlayWaveform(std::span<const int64_t> timingsMs, std::span<const int> amplitudes, int repeat) override;
    void Cancel() override;

private:
    double Now() const;
    void Begin(Record record, double lengthSeconds);
    void Keep(Record record);

    const FrameLoop* loop_;
    bool predefinedSupported_;
    std::vector<Record> records_;
    size_t recorded_ = 0;
    double endsAt_ = 0;
    bool endless_ = false;
};

} // namespace platform::audio
