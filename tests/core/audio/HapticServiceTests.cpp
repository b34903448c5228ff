/*
 * Pins down what reaches the vibrator for taps, presets and clip names, along with the names built
 * for merge clips. Each haptic test puts a HapticService over a recording backend and reads back
 * the records, so effect ids, durations and amplitudes can be compared exactly. Two backends stand
 * for devices with and without predefined effects. The service starts switched off, so tests that
 * expect vibration enable it first.
 */
#include "core/audio/HapticService.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/HapticAudioMappings.h"
#include "core/audio/HapticTap.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/task/CancellationTokenSource.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Core::Audio;
using Record = platform::audio::RecordingHapticsBackend::Kind;

struct HapticTest : ::testing::Test {
    platform::FrameLoop loop;
    // The flag decides the form a tap takes: a predefined effect with true, a timed one-shot pulse
    // with false.
    platform::audio::RecordingHapticsBackend modern{&loop, true};
    platform::audio::RecordingHapticsBackend old{&loop, false};
};

TEST_F(HapticTest, NothingPlaysWhileHapticsAreOff) {
    HapticService haptics(modern);
    haptics.PlayTap(HapticPresets::ITEM_TOUCH);
    haptics.PlayHapticFromPreset(HapticPresetType::HeavyImpact);
    // With haptics off, the mapped call still hands back a finished task, so a caller awaiting it
    // is not held up.
    EXPECT_TRUE(haptics.TryPlayMappedHaptic("GlassBreakClip", {}).IsCompleted());
    EXPECT_TRUE(modern.records().empty());
}

TEST_F(HapticTest, TapsArePredefinedEffectsOrOneShotPulsesOnOlderDevices) {
    HapticService current(modern);
    current.HapticsEnabled(true);
    current.PlayTap(HapticPresets::LUCKY_UNPACK);
    ASSERT_EQ(modern.records().size(), 1u);
    EXPECT_EQ(modern.records()[0].kind, Record::Predefined);
    EXPECT_EQ(modern.records()[0].effectId, HapticTap::ANDROID_EFFECT_HEAVY_CLICK);

    HapticService legacy(old);
    legacy.HapticsEnabled(true);
    legacy.PlayTap(HapticPresets::ITEM_TOUCH);
    legacy.PlayTap(HapticTap(0, 0, 0.001f, 0.0004f, HapticTap::ANDROID_EFFECT_TICK)); // rounds to 0 ms
    legacy.PlayTap(HapticTap(0, 0, 0.0f, 0.0025f, HapticTap::ANDROID_EFFECT_TICK));   // 2.5 ms rounds to 2, amplitude floors at 1
    // Three taps leave two records: the one of 0.4 ms rounds to no duration and is dropped,
    // whereas an amplitude of 0 is raised to 1 and still plays.
    ASSERT_EQ(old.records().size(), 2u);
    EXPECT_EQ(old.records()[0].kind, Record::OneShot);
    EXPECT_EQ(old.records()[0].durationMs, 35);
    EXPECT_EQ(old.records()[0].amplitude, 33);
    EXPECT_EQ(old.records()[1].durationMs, 2);
    EXPECT_EQ(old.records()[1].amplitude, 1);
}

TEST_F(HapticTest, PresetsPlayTheirWaveformOrWarnWithoutOne) {
    HapticService haptics(modern);
    haptics.HapticsEnabled(true);
    haptics.PlayHapticFromPreset(HapticPresetType::Warning);
    ASSERT_EQ(modern.records().size(), 1u);
    // Timings and amplitudes pair up by index, nine of each: eight steps of 30 ms and one of 40 ms
    // make 280 ms, rising to 229 in the middle and falling back to 0.
    EXPECT_EQ(modern.records()[0].timingsMs, (std::vector<int64_t>{30, 30, 30, 30, 30, 30, 30, 30, 40}));
    EXPECT_EQ(modern.records()[0].amplitudes, (std::vector<int>{0, 57, 114, 172, 229, 172, 114, 57, 0}));
    // On Android, a repeat index of -1 means the waveform runs once.
    EXPECT_EQ(modern.records()[0].repeat, -1);

    haptics.PlayHapticFromPreset(HapticPresetType::Success);
    // The count is still 1 from the Warning above, so Success added no record and left just the
    // log line.
    EXPECT_EQ(modern.records().size(), 1u);
    EXPECT_EQ(testsupport::LogLinesWith("HapticService: no Android waveform for preset Success, nothing played."), 1);
}

TEST_F(HapticTest, ClipNamesMapToPresets) {
    struct Case {
        std::string clip;
        std::optional<HapticPresetType> preset;
    };
    // Numbered clips map by their family, so MergeClip_5 needs no entry of its own in this list's
    // expectations. ClickClip has no haptic, for which the lookup returns false.
    for (const Case& c : std::vector<Case>{{"MergeClip_5", HapticPresetType::LightImpact},
                                           {"MergeLowClip_2", HapticPresetType::LightImpact},
                                           {"RoomUpdateClip_1", HapticPresetType::SoftImpact},
                                           {"WallStoneErrorClip", HapticPresetType::Warning},
                                           {"GlassTapClip", HapticPresetType::RigidImpact},
                                           {"ClickClip", std::nullopt}}) {
        std::optional<HapticMapping> mapping;
        EXPECT_EQ(HapticAudioMappings::TryGetHaptic(c.clip, mapping), c.preset.has_value()) << c.clip;
        if (c.preset) {
            EXPECT_EQ(mapping->PresetType, c.preset) << c.clip;
        }
    }
}

TEST_F(HapticTest, MappedHapticsFollowTheTokenAndSwitchingOffStopsAWaveformAtOnce) {
    HapticService haptics(modern);
    haptics.HapticsEnabled(true);
    task::CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_TRUE(haptics.TryPlayMappedHaptic("WallStoneErrorClip", cancelled.Token()).IsCompleted());
    // A token cancelled beforehand leaves no trace at all, not even a Cancel record.
    EXPECT_TRUE(modern.records().empty());

    // The task completes at once while the vibration runs on. This clip maps to Warning, whose
    // waveform lasts 280 ms, so one frame later the device is still vibrating.
    EXPECT_TRUE(haptics.TryPlayMappedHaptic("WallStoneErrorClip", {}).IsCompleted());
    loop.Step(1);
    EXPECT_TRUE(modern.isVibrating());
    haptics.HapticsEnabled(false);
    EXPECT_FALSE(modern.isVibrating());
    // Switching off sends an explicit cancel to the backend, besides blocking later haptics.
    EXPECT_EQ(modern.records().back().kind, Record::Cancel);
}

TEST(AudioPaths, MergeClipsStopAtLevelEight) {
    EXPECT_EQ(AudioPaths::MergeGroup::GetMergeClipPath(3), "MergeClip_3");
    // Levels above 8 share the last clip, so level 12 gives MergeClip_8.
    EXPECT_EQ(AudioPaths::MergeGroup::GetMergeClipPath(12), AudioPaths::MergeGroup::GetMergeClipPath(8));
    EXPECT_EQ(AudioPaths::MergeGroup::GetMergeClipPath(8), "MergeClip_8");
}

} // namespace
