/*
 * Turns vibration requests into Record entries and works out from frame-loop time whether the last
 * one would still be running. The Play methods fill a record and set endless_, then Begin stamps
 * it, stores it through Keep and sets the end time; Cancel stores its own record and ends the
 * effect now. A new effect overwrites the timing of the one before, so isVibrating speaks for the
 * latest alone.
 */
#include "platform/audio/RecordingHapticsBackend.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"

#include <numeric>

namespace platform::audio {

RecordingHapticsBackend::RecordingHapticsBackend(const FrameLoop* loop, bool predefinedSupported)
    : loop_(loop), predefinedSupported_(predefinedSupported) {}

double RecordingHapticsBackend::Now() const { return loop_ ? loop_->unscaledTime() : 0.0; }

bool RecordingHapticsBackend::isVibrating() const { return endless_ || Now() < endsAt_; }

// The oldest half goes once twice the tail is held, so keeping stays cheap.
void RecordingHapticsBackend::Keep(Record record) {
    ++recorded_;
    // At 512 records the first 257 are erased and the new one makes 256; erasing in blocks avoids
    // shifting the vector on each push.
    if (records_.size() >= 2 * kKeptRecords)
        records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(records_.size() - kKeptRecords + 1));
    records_.push_back(std::move(record));
}

void RecordingHapticsBackend::Begin(Record record, double lengthSeconds) {
    record.time = Now();
    Keep(std::move(record));
    endsAt_ = Now() + lengthSeconds;
}

bool RecordingHapticsBackend::PlayPredefined(int effectId) {
    if (!predefinedSupported_) return false;
    Log::Debug("[Haptics] predefined effect {}", effectId);
    Record record;
    record.kind = Kind::Predefined;
    record.effectId = effectId;
    endless_ = false;
    Begin(std::move(record), 0);
    return true;
}

void RecordingHapticsBackend::PlayOneShot(int64_t durationMs, int amplitude) {
    Log::Debug("[Haptics] one-shot {} ms at {}", durationMs, amplitude);
    Record record;
    record.kind = Kind::OneShot;
    record.durationMs = durationMs;
    record.amplitude = amplitude;
    endless_ = false;
    Begin(std::move(record), double(durationMs) / 1000.0);
}

void RecordingHapticsBackend::PlayWaveform(std::span<const int64_t> timingsMs, std::span<const int> amplitudes, int repeat) {
    // A mismatch changes nothing, so an effect already running keeps its end time.
    if (timingsMs.size() != amplitudes.size()) {
        Log::Warning("[Haptics] waveform with {} timings and {} amplitudes ignored", timingsMs.size(), amplitudes.size());
        return;
    }
    Log::Debug("[Haptics] waveform of {} segments, repeat {}", timingsMs.size(), repeat);
    Record record;
    record.kind = Kind::Waveform;
    record.timingsMs.assign(timingsMs.begin(), timingsMs.end());
    record.amplitudes.assign(amplitudes.begin(), amplitudes.end());
    record.repeat = repeat;
    const int64_t total = std::accumulate(timingsMs.begin(), timingsMs.end(), int64_t{0});
    // Looping needs repeat to be a valid segment index: timings 100 and 50 with repeat 0 are
    // endless, with repeat 2 they end after 0.15 s. A total of zero does not count as endless.
    endless_ = repeat >= 0 && repeat < static_cast<int>(timingsMs.size()) && total > 0;
    Begin(std::move(record), double(total) / 1000.0);
}

void RecordingHapticsBackend::Cancel() {
    Log::Debug("[Haptics] cancel");
    Record record;
    record.kind = Kind::Cancel;
    record.time = Now();
    Keep(std::move(record));
    endless_ = false;
    endsAt_ = Now();
}

} // namespace platform::audio
