/*
 * Checks how sound files become clips: ClipInfo reads format, rate and length from a file, and
 * AudioSystem turns an address into a path, loads the clip and keeps it until released. Two
 * fixtures run the system over a silent backend, one that reads headers at load and one that waits
 * for the first play. The tests write their own files into a temporary folder, and some rewrite a
 * file between steps to show when it is read.
 */
#include "SoundFiles.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipInfo.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/FrameLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using namespace platform::audio;

TEST(ClipInfo, WavLengthComesFromTheHeader) {
    testsupport::TempDir dir;
    struct Case { double seconds; int rate; int channels; };
    for (const Case c : {Case{0.25, 22050, 1}, Case{1.5, 44100, 2}, Case{0.01, 8000, 1}}) {
        const auto path = dir / "tone.wav";
        audiotest::WriteSineWav(path, c.seconds, c.rate, c.channels);
        const auto info = ClipInfo::Read(path);
        ASSERT_TRUE(info) << c.seconds;
        EXPECT_EQ(info->format, ClipFormat::Wav);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        // Lengths are whole samples: 0.25 s at 22050 is 5512.5 of them, so the result may be off
        // by up to one sample.
        EXPECT_NEAR(info->lengthSeconds, c.seconds, 1.0 / c.rate);
    }
}

TEST(ClipInfo, TruncatedWavCountsOnlyTheBytesPresent) {
    testsupport::TempDir dir;
    const auto path = dir / "cut.wav";
    audiotest::WriteSineWav(path, 1.0, 8000);
    // The header still promises a full second, so a reader that believed it would report 1.0
    // instead of 4000 samples over 8000.
    std::filesystem::resize_file(path, 44 + 8000); // header + half a second of 16-bit mono
    const auto info = ClipInfo::Read(path);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->lengthSeconds, 0.5, 1e-9);
}

TEST(ClipInfo, OggLengthIsTheLastGranuleOverTheRate) {
    testsupport::TempDir dir;
    const auto path = dir / "music.ogg";
    // The last granule is 168000, and over a rate of 48000 that gives 3.5 s; no audio needs
    // decoding.
    audiotest::WriteOggHeaderOnly(path, 48000, 48000 * 3 + 24000);
    const auto info = ClipInfo::Read(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->format, ClipFormat::Ogg);
    EXPECT_EQ(info->sampleRate, 48000);
    EXPECT_DOUBLE_EQ(info->lengthSeconds, 3.5);
}

TEST(ClipInfo, RefusesMissingAndForeignFiles) {
    testsupport::TempDir dir;
    // Starts with the right four letters, so the reader has to look further than those. The
    // temporary stream closes at the end of the statement, before the file is read.
    std::ofstream(dir / "notes.txt") << "RIFF but not a wave at all";
    std::ofstream(dir / "empty.wav");
    EXPECT_FALSE(ClipInfo::Read(dir / "absent.wav"));
    EXPECT_FALSE(ClipInfo::Read(dir / "notes.txt"));
    EXPECT_FALSE(ClipInfo::Read(dir / "empty.wav"));
}

class ClipLoading : public ::testing::Test {
protected:
    // Runs after the members are built, so the audio system exists before the file does; addresses
    // are looked up at load.
    ClipLoading() { audiotest::WriteSineWav(dir / "Click.wav", 0.1); }
    testsupport::TempDir dir;
    FrameLoop loop;
    SilentAudioBackend backend{loop};
    AudioSystem audio{backend, loop, AudioSystem::FolderResolver(dir.path())};
};

TEST_F(ClipLoading, LoadsOnceAndKeepsTheClipUntilReleased) {
    const auto first = audio.LoadClip("Click");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Click");
    EXPECT_NEAR(first->length(), 0.1, 1e-4);
    EXPECT_EQ(audio.LoadClip("Click"), first);
    EXPECT_TRUE(audio.IsLoaded("Click"));

    audio.ReleaseClip("Click");
    EXPECT_FALSE(audio.IsLoaded("Click"));
    EXPECT_EQ(first->name(), "Click"); // the holder's clip is still alive
    // The old clip is still held by first, so its address cannot be reused and a different pointer
    // really means a new load.
    EXPECT_NE(audio.LoadClip("Click"), first);
}

TEST_F(ClipLoading, UnknownOrBrokenClipsAreNullAndRetried) {
    EXPECT_EQ(audio.LoadClip("Missing"), nullptr);
    EXPECT_FALSE(audio.IsLoaded("Missing"));
    std::ofstream(dir / "Broken.wav") << "garbage";
    EXPECT_EQ(audio.LoadClip("Broken"), nullptr);
    // The same address loads once its file is good: a failure is not remembered.
    audiotest::WriteSineWav(dir / "Broken.wav", 0.2);
    EXPECT_NE(audio.LoadClip("Broken"), nullptr);
}

TEST_F(ClipLoading, FolderResolverNeverLeavesItsFolder) {
    std::filesystem::create_directories(dir / "inner/ui");
    audiotest::WriteSineWav(dir / "inner/ui/Tap.wav", 0.1);
    // This file exists, so the "../Outside" addresses are refused for leaving the folder and not
    // for leading nowhere.
    audiotest::WriteSineWav(dir / "Outside.wav", 0.1);
    const auto resolve = AudioSystem::FolderResolver(dir / "inner");
    EXPECT_TRUE(resolve("ui/Tap"));
    EXPECT_TRUE(resolve("ui/Tap.wav"));
    // Some of these, such as "ui//Tap" and "./ui/Tap", would reach the real file on disk but are
    // refused for their spelling.
    for (const char* address : {"../Outside", "ui/../../Outside", "/etc/passwd", "ui\\Tap", "", "ui//Tap", "./ui/Tap",
                                "ui/Tap/"})
        EXPECT_FALSE(resolve(address)) << address;
}

// A headless game's backend reads a clip's header only when it first plays,
// so loading opens no sound file; the voice still lasts the clip's length.
class ClipHeadersOnFirstPlay : public ::testing::Test {
protected:
    void Frames(int n) { loop.Step(n, 1.0 / 60.0); }
    testsupport::TempDir dir;
    FrameLoop loop;
    SilentAudioBackend backend{loop, 32, SilentAudioBackend::Headers::OnFirstPlay};
    AudioSystem audio{backend, loop, AudioSystem::FolderResolver(dir.path())};
};

TEST_F(ClipHeadersOnFirstPlay, TheLengthIsTheFilesAsItFirstPlays) {
    audiotest::WriteSineWav(dir / "Click.wav", 0.1);
    const auto clip = audio.LoadClip("Click");
    ASSERT_TRUE(clip);
    // Read at load, the header would still say 0.1 s.
    audiotest::WriteSineWav(dir / "Click.wav", 0.5);
    // The first play reads the header, by now of the 0.5 s file, so the voice lasts exactly 30
    // frames of 1/60 s.
    const VoiceId voice = backend.Play(*clip, 1, false);
    Frames(29); // 0.483 s
    EXPECT_TRUE(backend.IsPlaying(voice));
    Frames(1);
    EXPECT_FALSE(backend.IsPlaying(voice));
    // Read once: the file changing again changes nothing.
    audiotest::WriteSineWav(dir / "Click.wav", 2.0);
    EXPECT_NEAR(clip->length(), 0.5, 1e-4);
    EXPECT_EQ(clip->info().format, ClipFormat::Wav);
}

TEST_F(ClipHeadersOnFirstPlay, AClipWithoutAHeaderLoadsAndHasEndedAsItPlays) {
    std::ofstream(dir / "Broken.wav") << "garbage";
    EXPECT_EQ(audio.LoadClip("Missing"), nullptr) << "a file that is not there still does not load";
    // The other fixture returns null for such a file. Here nothing has looked inside it yet, so
    // only a missing file fails to load.
    const auto broken = audio.LoadClip("Broken");
    ASSERT_TRUE(broken);
    const VoiceId voice = backend.Play(*broken, 1, false);
    EXPECT_NE(voice, 0u);
    // No frame is stepped: the play gives a valid voice id, but a length of 0 means it has already
    // ended.
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_EQ(backend.playingCount(), 0u);
    EXPECT_EQ(broken->length(), 0);
}
