/*
 * Runs a generated WAV file through the real mixer backend, first as a sound effect with pause and
 * resume, then as music, and finally checks that a malformed file yields no clip.
 */
#include "SoundFiles.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/FrameLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using namespace platform::audio;

// The real mixer on SDL's dummy driver: decodes and runs voices with no sound card.
TEST(MixerAudioBackend, PlaysAGeneratedWavOnTheDummyDriver) {
    // Must be set before the backend is constructed, because SDL picks its driver when audio is
    // opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testsupport::TempDir dir;
    audiotest::WriteSineWav(dir / "Chime.wav", 0.3, 22050, 2);

    FrameLoop loop;
    MixerAudioBackend backend;
    ASSERT_TRUE(backend.isOpen());
    AudioSystem audio(backend, loop, AudioSystem::FolderResolver(dir.path()));

    const auto clip = audio.LoadClip("Chime");
    ASSERT_TRUE(clip);
    AudioSource source(audio);
    source.setClip(clip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    MusicPlayer music(audio);
    music.Play(clip, 0.1f);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(backend.IsMusicPlaying());

    // Has the RIFF and WAVE tags but no valid chunks, so the tags alone must not produce a clip.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "Noise.wav") << "RIFF....WAVEnot really";
    EXPECT_EQ(audio.LoadClip("Noise"), nullptr);
}
