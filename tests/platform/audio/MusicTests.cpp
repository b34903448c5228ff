/*
 * Drives MusicPlayer frame by frame against the silent backend and reads the outcome from the
 * backend's current clip, volume and recorded events. Fades advance with the stepped frames, 60 to
 * the second, so each expected volume follows from a frame count. The cases cover fading in and
 * out, changing tracks, natural endings and the volume sliders.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicPlayer.h"

using namespace platform;
using namespace platform::audio;
using Kind = SilentAudioBackend::EventKind;
using State = MusicPlayer::State;

using MusicTest = AudioFixture;

TEST_F(MusicTest, FadeInRisesFrameByFrameToTheVolume) {
    MusicPlayer music(audio);
    music.setVolume(0.5f);
    ASSERT_TRUE(music.Play("Theme", 1.0f));
    EXPECT_EQ(backend.musicClip(), "Theme");
    EXPECT_FLOAT_EQ(backend.musicVolume(), 0.0f);
    EXPECT_EQ(music.state(), State::FadingIn);

    // Half of the 60-frame fade gives gain 0.5, times the volume 0.5 makes 0.25.
    Frames(30);
    EXPECT_NEAR(backend.musicVolume(), 0.25f, 1e-4);
    Frames(29);
    EXPECT_EQ(music.state(), State::FadingIn);
    Frames(1);
    EXPECT_EQ(music.state(), State::Playing);
    EXPECT_FLOAT_EQ(backend.musicVolume(), 0.5f);

    // Each step went up: the recorded volumes never fall during a fade-in.
    const auto steps = EventsOf(Kind::MusicVolume);
    // One volume event per frame of the one-second fade; the silent start is not among them.
    EXPECT_EQ(steps.size(), 60u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].volume, steps[i - 1].volume);
}

TEST_F(MusicTest, ChangingTrackFadesTheOldOutBeforeTheNewStarts) {
    MusicPlayer music(audio);
    music.Play("Theme");
    Frames(10);
    // The fade-in is 0.5 s and the fade-out 0.2 s. Play succeeds at once although the old track is
    // still sounding; the new one waits until the fade-out ends.
    ASSERT_TRUE(music.Play("Bell", 0.5f, 0.2f));
    EXPECT_EQ(music.state(), State::FadingOut);
    EXPECT_EQ(backend.musicClip(), "Theme");

    Frames(11);
    EXPECT_EQ(backend.musicClip(), "Theme");
    Frames(1); // 12 frames = 0.2 s
    EXPECT_EQ(backend.musicClip(), "Bell");
    EXPECT_EQ(music.state(), State::FadingIn);
    EXPECT_EQ(music.clip()->name(), "Bell");

    const auto stop = EventsOf(Kind::MusicStop);
    const auto plays = EventsOf(Kind::MusicPlay);
    ASSERT_EQ(stop.size(), 1u);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(stop[0].clip, "Theme");
    // Ten frames passed before the change was asked for, then the 0.2 s fade-out ran.
    EXPECT_NEAR(plays[1].time - plays[0].time, 10 / 60.0 + 0.2, 1e-9);
    EXPECT_TRUE(plays[1].loop);
}

TEST_F(MusicTest, SwitchWithoutFadeOutCutsAtOnce) {
    MusicPlayer music(audio);
    music.Play("Theme");
    music.Play("Bell");
    EXPECT_EQ(backend.musicClip(), "Bell");
    EXPECT_EQ(EventsOf(Kind::MusicStop).size(), 1u);
}

TEST_F(MusicTest, FadeOutStopsAndStopIsImmediate) {
    MusicPlayer music(audio);
    music.Play("Theme");
    music.FadeOut(0.5f);
    Frames(15);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.fadeGain(), 0.5f, 1e-4);
    Frames(15);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.state(), State::Stopped);
    EXPECT_EQ(music.clip(), nullptr);

    music.Play("Theme", 2.0f);
    music.Stop();
    EXPECT_FALSE(backend.IsMusicPlaying());
    // Stepping on after a Stop in mid fade-in shows that no leftover fade starts the track again:
    // the two plays are the two calls above.
    Frames(5);
    EXPECT_EQ(EventsOf(Kind::MusicPlay).size(), 2u);
}

TEST_F(MusicTest, NonLoopingTrackEndsOnItsOwn) {
    MusicPlayer music(audio);
    music.Play(audio.LoadClip("Theme"), 0, 0, false);
    // The track lasts two seconds, so it is still playing at frame 119 and ends at frame 120.
    Frames(119);
    EXPECT_TRUE(music.isPlaying());
    Frames(1);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.state(), State::Stopped);
}

TEST_F(MusicTest, SlidersScaleTheMusicAndMissingTracksKeepSilence) {
    MusicPlayer music(audio);
    music.setVolume(0.5f);
    music.Play("Theme", 1.0f);
    Frames(30);
    audio.SetMusicVolume(0.5f);
    // Player volume 0.5, fade gain 0.5 and music slider 0.5 multiply to 0.125. The effects slider
    // below must leave this unchanged.
    EXPECT_NEAR(backend.musicVolume(), 0.125f, 1e-4); // the fade's shape is kept
    audio.SetSfxVolume(0.0f);
    EXPECT_NEAR(backend.musicVolume(), 0.125f, 1e-4);
    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(backend.musicVolume(), 0.0f);

    // A failed lookup must not begin the 0.2 s fade-out; the current track stays.
    EXPECT_FALSE(music.Play("NoSuchTrack", 0, 0.2f));
    EXPECT_EQ(backend.musicClip(), "Theme");
}
