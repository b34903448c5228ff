/*
 * Plays effects on a recording haptics backend and checks the two things it exposes: the list of
 * requests and whether an effect is still running. Time comes from a FrameLoop stepped by hand, so
 * effect lengths are checked without real waiting. Cases where elapsed time does not matter run
 * without a loop.
 */
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/core/FrameLoop.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace platform::audio;
using Kind = RecordingHapticsBackend::Kind;

TEST(Haptics, RecordsEachRequestWithItsParametersAndTime) {
    FrameLoop loop;
    RecordingHapticsBackend haptics(&loop);
    EXPECT_TRUE(haptics.PlayPredefined(5));
    // Six frames of 0.5 / 6 s add up to 0.5 s, the time expected on the one-shot. The sum is
    // rounded, hence the tolerance there.
    loop.Step(6, 0.5 / 6);
    haptics.PlayOneShot(35, 33);
    const std::vector<int64_t> timings{30, 30, 40};
    const std::vector<int> amplitudes{0, 57, 0};
    haptics.PlayWaveform(timings, amplitudes, -1);
    haptics.Cancel();

    const auto& r = haptics.records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].kind, Kind::Predefined);
    EXPECT_EQ(r[0].effectId, 5);
    EXPECT_DOUBLE_EQ(r[0].time, 0.0);
    EXPECT_EQ(r[1].kind, Kind::OneShot);
    EXPECT_EQ(r[1].durationMs, 35);
    EXPECT_EQ(r[1].amplitude, 33);
    EXPECT_NEAR(r[1].time, 0.5, 1e-9);
    EXPECT_EQ(r[2].kind, Kind::Waveform);
    EXPECT_EQ(r[2].timingsMs, timings);
    EXPECT_EQ(r[2].amplitudes, amplitudes);
    EXPECT_EQ(r[2].repeat, -1);
    EXPECT_EQ(r[3].kind, Kind::Cancel);
}

TEST(Haptics, PlatformWithoutPredefinedEffectsRefusesThem) {
    RecordingHapticsBackend haptics(nullptr, false);
    EXPECT_FALSE(haptics.PlayPredefined(2));
    EXPECT_TRUE(haptics.records().empty());
}

TEST(Haptics, EffectsRunForTheirLengthAndCancelCutsThemShort) {
    FrameLoop loop;
    RecordingHapticsBackend haptics(&loop);
    const std::vector<int64_t> timings{100, 100};
    const std::vector<int> amplitudes{200, 0};

    haptics.PlayWaveform(timings, amplitudes, -1);
    // The zero-amplitude second segment is already running here, and it still counts as vibrating:
    // the length is the sum of the timings, not of the audible parts.
    loop.Step(11, 0.01); // 110 ms of 200
    EXPECT_TRUE(haptics.isVibrating());
    // 21 frames make 210 ms, past the 200 ms total.
    loop.Step(10, 0.01);
    EXPECT_FALSE(haptics.isVibrating());

    haptics.PlayWaveform(timings, amplitudes, 0); // repeats from the start
    loop.Step(100, 0.01);
    EXPECT_TRUE(haptics.isVibrating());
    haptics.Cancel();
    EXPECT_FALSE(haptics.isVibrating());

    haptics.PlayOneShot(50, 255);
    loop.Step(4, 0.01);
    EXPECT_TRUE(haptics.isVibrating());
    // Only 40 of the 50 ms have passed, so the one-shot would still be running without the
    // replacement.
    haptics.PlayPredefined(2); // a new effect replaces the running one
    EXPECT_FALSE(haptics.isVibrating());
}

TEST(Haptics, MismatchedWaveformIsIgnored) {
    RecordingHapticsBackend haptics;
    const std::vector<int64_t> timings{30, 30};
    const std::vector<int> amplitudes{100};
    haptics.PlayWaveform(timings, amplitudes, -1);
    EXPECT_TRUE(haptics.records().empty());
    EXPECT_FALSE(haptics.isVibrating());
}

// A long session plays thousands of effects; only the newest stay in memory.
TEST(Haptics, KeepsABoundedTailOfTheNewestRecords) {
    RecordingHapticsBackend haptics;
    const size_t played = RecordingHapticsBackend::kKeptRecords * 7 + 3;
    // The duration doubles as a sequence number, which lets the loop below tell which records
    // survived.
    for (size_t i = 0; i < played; ++i) haptics.PlayOneShot(static_cast<int64_t>(i), 1);
    const auto& r = haptics.records();
    EXPECT_GE(r.size(), RecordingHapticsBackend::kKeptRecords);
    EXPECT_LE(r.size(), 2 * RecordingHapticsBackend::kKeptRecords);
    EXPECT_EQ(haptics.recordedCount(), played);
    // Were kKeptRecords 100, played would be 703; with 103 records left, the first must be number
    // 600 and the last 702.
    for (size_t i = 0; i < r.size(); ++i)
        ASSERT_EQ(r[i].durationMs, static_cast<int64_t>(played - r.size() + i)) << "kept in order, none lost from the tail";
    haptics.Cancel();
    EXPECT_EQ(haptics.records().back().kind, Kind::Cancel);
}
