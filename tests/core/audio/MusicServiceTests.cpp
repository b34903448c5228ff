/*
 * Exercises the music service's single player across track changes: fade out, release of the old
 * clip, load of the new one, fade in. Time moves in whole frames through the shared audio world,
 * and the tests look at the volume, the clip name and the loader's counts at chosen moments within
 * the fades.
 */
#include "core/audio/MusicService.h"

#include "AudioWorld.h"
#include "core/audio/AudioPlayer.h"

#include <gtest/gtest.h>

namespace {

using namespace audiotest;

// AudioWorld is a base, so it is built before the music member that refers to it and destroyed
// after it. Clips that the service still holds can then be released into a living loader.
struct MusicServiceTest : ::testing::Test, AudioWorld {
    MusicService music{clips, factory};
    MusicServiceTest() {
        clips.lengths["MainThemeClip"] = 30;
        clips.lengths["EventThemeClip"] = 30;
        music.SetVolume(1);
    }
};

TEST_F(MusicServiceTest, VolumeIsAShareOfTheSliderAndAppliesAtOnceOutsideAFade) {
    // At full slider the music plays at 0.14, so half the slider gives 0.07.
    EXPECT_FLOAT_EQ(music.musicVolume(), 0.14f);
    music.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(music.player()->volume(), 0.07f);
}

TEST_F(MusicServiceTest, ChangingTrackFadesOutReleasesAndFadesTheNewOneIn) {
    music.Play("MainThemeClip");
    loop.Step(1);
    ASSERT_TRUE(music.player()->isPlaying());
    EXPECT_EQ(music.player()->clipName(), "MainThemeClip");
    Seconds(0.3);

    music.Play("EventThemeClip");
    Seconds(0.1);
    EXPECT_LT(music.player()->volume(), 0.14f);
    EXPECT_GT(music.player()->volume(), 0.0f);
    EXPECT_EQ(music.player()->clipName(), "MainThemeClip") << "the old track is still fading";
    // 0.1 s and 0.15 s make 0.25 s since the change, by which time the fade out is over, the old
    // clip is released and the new one has taken the player.
    Seconds(0.15);
    EXPECT_EQ(clips.releases["MainThemeClip"], 1);
    EXPECT_EQ(music.player()->clipName(), "EventThemeClip");
    Seconds(0.3);
    EXPECT_FLOAT_EQ(music.player()->volume(), 0.14f);
}

TEST_F(MusicServiceTest, TheSameTrackAgainIsFadedOutReleasedAndLoadedAgain) {
    music.Play("MainThemeClip");
    Seconds(0.3);
    music.Play("MainThemeClip");
    Seconds(0.6);
    // Asking for the current track is no shortcut: two loads against one release leaves one
    // reference held, that of the playing clip.
    EXPECT_EQ(clips.loads["MainThemeClip"], 2);
    EXPECT_EQ(clips.releases["MainThemeClip"], 1);
    EXPECT_TRUE(music.player()->isPlaying());
}

TEST_F(MusicServiceTest, AVolumeChangeDuringAFadeIsOverriddenByTheFade) {
    music.Play("MainThemeClip");
    Seconds(0.3);
    music.Play("EventThemeClip");
    Seconds(0.25); // the old track is out, the new one is fading in
    ASSERT_EQ(music.player()->clipName(), "EventThemeClip");
    ASSERT_LT(music.player()->volume(), 0.14f);
    // The fade's target was fixed when it began, so it overwrites this value and ends at 0.14. The
    // same call after the fade takes effect immediately.
    music.SetVolume(0.5f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(music.player()->volume(), 0.14f) << "the fade ends where it was heading";
    music.SetVolume(0.5f);
    EXPECT_FLOAT_EQ(music.player()->volume(), 0.07f);
}

TEST_F(MusicServiceTest, ATrackThatCannotLoadLeavesTheMusicSilent) {
    music.Play("MainThemeClip");
    Seconds(0.3);
    // This name has no declared length, so its load comes back empty. The old track has been faded
    // out and released by then, and the player stays at volume 0.
    music.Play("MissingClip");
    Seconds(0.5);
    EXPECT_EQ(clips.releases["MainThemeClip"], 1);
    EXPECT_FLOAT_EQ(music.player()->volume(), 0.0f);
}

} // namespace
