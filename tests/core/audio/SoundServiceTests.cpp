/*
 * Tests how the sound service shares a fixed pool of ten players and manages the clips they play.
 * A play takes a player, waits for its clip if need be, and returns the player when the clip ends
 * or the play is cancelled. Preloaded clips keep their reference between plays, while clips loaded
 * on demand are released afterwards. The tests follow this through the free player count, the
 * backend's events and the fake loader's load and release counts, stepping the loop to let clips
 * finish.
 */
#include "core/audio/SoundService.h"

#include "AudioWorld.h"
#include "core/audio/AudioPlayer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/task/CancellationTokenSource.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace audiotest;
using Kind = SilentAudioBackend::EventKind;

struct SoundServiceTest : ::testing::Test, AudioWorld {
    SoundServiceTest() {
        // Three clips exist by default. Preloads of other names fail quietly unless a test
        // declares them.
        for (const char* name : {"GenerateItemClip", "ClickClip", "ErrorClip"}) clips.lengths[name] = 0.5;
        haptics.HapticsEnabled(true);
    }
};

TEST_F(SoundServiceTest, MakesTenPlayersUnderThePersistentAudioNodeAndPreloadsTheFrequentClips) {
    SoundService sounds(clips, factory, haptics, loop);
    EXPECT_EQ(sounds.freePlayers(), 10u);
    EXPECT_EQ(factory.playersCount(), 10);
    auto* audioNode = scenes.persistentScene().Find("Audio");
    ASSERT_NE(audioNode, nullptr);
    ASSERT_EQ(audioNode->childCount(), 10);
    EXPECT_EQ(audioNode->GetChild(0)->name(), "Sound Service Source 0");
    EXPECT_EQ(audioNode->GetChild(9)->name(), "Sound Service Source 9");
    // Counts distinct names that were asked for, whether or not the load succeeded.
    EXPECT_EQ(clips.loads.size(), 10u);
    EXPECT_TRUE(sounds.IsPreloaded("ClickClip"));
}

TEST_F(SoundServiceTest, SilentUntilAVolumeIsSetButTheMappedHapticStillPlays) {
    SoundService sounds(clips, factory, haptics, loop);
    sounds.Play("GenerateItemClip");
    loop.Step(1);
    EXPECT_EQ(Count(Kind::Play, "GenerateItemClip"), 0);
    EXPECT_EQ(testsupport::LogLinesWith("Play called but not accessible or cancelled for path: GenerateItemClip"), 1);
    // The haptic goes out even though the sound is refused for want of a volume.
    ASSERT_EQ(vibrator.records().size(), 1u);
    EXPECT_EQ(vibrator.records()[0].timingsMs, std::vector<int64_t>{40});

    sounds.SetVolume(0.8f);
    sounds.Play("GenerateItemClip", false, {});
    loop.Step(1);
    ASSERT_EQ(Count(Kind::Play, "GenerateItemClip"), 1);
    EXPECT_EQ(vibrator.records().size(), 1u) << "no haptic when asked for none";
}

TEST_F(SoundServiceTest, AnEleventhEffectIsRefusedAndPlayersComeBackWhenTheirClipsEnd) {
    SoundService sounds(clips, factory, haptics, loop);
    sounds.SetVolume(1);
    // No frame passes between these plays, so ten running clips empty the pool before the next
    // request.
    for (int i = 0; i < 10; ++i) sounds.Play("ClickClip");
    EXPECT_EQ(sounds.freePlayers(), 0u);
    sounds.Play("ErrorClip");
    EXPECT_EQ(Count(Kind::Play, "ErrorClip"), 0);
    EXPECT_EQ(factory.playersCount(), 10) << "no player is made on demand";
    EXPECT_GE(testsupport::LogLinesWith("not accessible or cancelled for path: ErrorClip"), 1);
    Seconds(0.6);
    // 0.6 s outlasts the 0.5 s clips. An exact 10 also rules out a player being returned twice,
    // which would push the count higher.
    EXPECT_EQ(sounds.freePlayers(), 10u) << "each player goes back exactly once";
}

TEST_F(SoundServiceTest, AnOnDemandClipWaitsForItsLoadAndHoldsItsPlayerUntilItEnds) {
    clips.lengths["MortarClip"] = 1.0;
    clips.held.insert("MortarClip");
    SoundService sounds(clips, factory, haptics, loop);
    sounds.SetVolume(0.5f);
    sounds.Play("MortarClip");
    loop.Step(3);
    EXPECT_EQ(Count(Kind::Play, "MortarClip"), 0);
    // The player is taken when Play is called, not when the clip arrives, so a slow load already
    // uses up a place in the pool.
    EXPECT_EQ(sounds.freePlayers(), 9u);
    clips.Finish("MortarClip");
    loop.Step(1);
    EXPECT_EQ(Count(Kind::Play, "MortarClip"), 1);
    // Together with the single step before it, this makes 31 frames of a 60-frame clip, so it is
    // still playing. The next 36 frames take it past its end.
    Seconds(0.5);
    EXPECT_EQ(sounds.freePlayers(), 9u);
    Seconds(0.6);
    EXPECT_EQ(sounds.freePlayers(), 10u);
    EXPECT_EQ(clips.releases["MortarClip"], 1);
}

TEST_F(SoundServiceTest, CancellationSilencesTheHapticAndASoundWhoseLoadIsStillRunning) {
    clips.lengths["MortarClip"] = 1.0;
    clips.held.insert("MortarClip");
    SoundService sounds(clips, factory, haptics, loop);
    sounds.SetVolume(1);

    task::CancellationTokenSource early;
    early.Cancel();
    sounds.Play("GenerateItemClip", early.Token());
    EXPECT_TRUE(vibrator.records().empty());

    task::CancellationTokenSource late;
    sounds.Play("MortarClip", late.Token());
    // Cancelled before the load finishes, so the clip arrives for a play that is no longer wanted.
    // The service must then release the clip and free the player without starting the sound.
    late.Cancel();
    clips.Finish("MortarClip");
    loop.Step(2);
    EXPECT_EQ(Count(Kind::Play, "MortarClip"), 0);
    EXPECT_EQ(clips.releases["MortarClip"], 1) << "the cancelled clip's reference is given back";
    EXPECT_EQ(sounds.freePlayers(), 10u);
}

TEST_F(SoundServiceTest, AFailedPreloadIsNotCachedAndIsTriedAgain) {
    // Removed before the service is built, because the constructor starts the preloads.
    clips.lengths.erase("ClickClip"); // not on the device at start
    SoundService sounds(clips, factory, haptics, loop);
    EXPECT_FALSE(sounds.IsPreloaded("ClickClip"));

    clips.lengths["ClickClip"] = 0.2; // arrives later
    sounds.SetVolume(1);
    sounds.Play("ClickClip");
    loop.Step(1);
    EXPECT_EQ(Count(Kind::Play, "ClickClip"), 1) << "a play after a failed preload loads the clip again";

    sounds.Preload("ClickClip");
    EXPECT_TRUE(sounds.IsPreloaded("ClickClip"));
    sounds.Preload("ClickClip");
    // The three loads are the failed preload, the play on demand and the first Preload call here.
    // The play's own load was not kept, and the last Preload finds the clip cached.
    EXPECT_EQ(clips.loads["ClickClip"], 3) << "a cached preload is not loaded again";
}

TEST_F(SoundServiceTest, APreloadAlreadyRunningIsNotStartedTwice) {
    clips.lengths["MortarClip"] = 1.0;
    clips.held.insert("MortarClip");
    SoundService sounds(clips, factory, haptics, loop);
    sounds.Preload("MortarClip");
    sounds.Preload("MortarClip");
    // The first load is still held at this point, so the second request has to recognise a load in
    // progress as well as a finished one.
    EXPECT_EQ(clips.loads["MortarClip"], 1);
    clips.Finish("MortarClip");
    EXPECT_TRUE(sounds.IsPreloaded("MortarClip"));
}

TEST_F(SoundServiceTest, PreloadsPutOffUntilTheFirstPlayLoadNothingAtTheStartAndKeepWhatThatPlayLoaded) {
    SoundService sounds(clips, factory, haptics, loop, SoundService::Preloads::OnFirstPlay);
    // In this mode Preload triggers no load; it is the first play that brings the clip in.
    sounds.Preload("ErrorClip");
    EXPECT_TRUE(clips.loads.empty()) << "no clip is loaded before it plays";
    EXPECT_FALSE(sounds.IsPreloaded("ClickClip"));

    sounds.SetVolume(1);
    sounds.Play("ClickClip");
    loop.Step(1);
    EXPECT_EQ(Count(Kind::Play, "ClickClip"), 1);
    EXPECT_TRUE(sounds.IsPreloaded("ClickClip"));
    Seconds(0.6);
    sounds.Play("ClickClip");
    loop.Step(1);
    EXPECT_EQ(Count(Kind::Play, "ClickClip"), 2);
    EXPECT_EQ(clips.loads["ClickClip"], 1) << "the first play's load is kept as the preload";
    EXPECT_EQ(clips.releases["ClickClip"], 0) << "and its reference with it";
    // The second ClickClip is one frame into its 0.5 s, so its player is still out.
    EXPECT_EQ(sounds.freePlayers(), 9u);

    // A clip never asked for ahead still gives its reference back after it played.
    clips.lengths["MortarClip"] = 0.2;
    sounds.Play("MortarClip");
    Seconds(0.6);
    EXPECT_FALSE(sounds.IsPreloaded("MortarClip"));
    EXPECT_EQ(clips.releases["MortarClip"], 1);
}

} // namespace
