/*
 * Exercises AudioSource on the silent backend, where clips run for their length in stepped frames
 * and each voice change is recorded as an event. The tests follow a source through play, pause,
 * restart, clip change and node deactivation, then check how volumes combine and how a source is
 * built from JSON settings. The last one bounds the event history itself.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <nlohmann/json.hpp>

using namespace platform;
using namespace platform::audio;
using Kind = SilentAudioBackend::EventKind;

using SourceTest = AudioFixture;

TEST_F(SourceTest, PlaysForTheClipLengthThenStops) {
    AudioSource source(audio);
    source.setClip(audio.LoadClip("Pop"));
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    Frames(29); // 0.483 s
    EXPECT_TRUE(source.isPlaying());
    // Frame 30 reaches 0.5 s, the length of the clip.
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(EventsOf(Kind::Play).size(), 1u);
    EXPECT_EQ(EventsOf(Kind::Play)[0].clip, "Pop");
    EXPECT_FALSE(EventsOf(Kind::Play)[0].loop);
}

TEST_F(SourceTest, LoopingPlaysUntilStoppedAndPlayRestarts) {
    AudioSource source(audio);
    source.setClip(audio.LoadClip("Pop"));
    source.setLoop(true);
    source.Play();
    // Two seconds is four times the clip's length, so only looping can keep it playing.
    Frames(120);
    EXPECT_TRUE(source.isPlaying());
    source.Play(); // restart replaces the voice instead of adding one
    EXPECT_EQ(backend.playingCount(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend.playingCount(), 0u);
    // One stop comes from the restart, which ends the old voice, and one from the explicit Stop.
    EXPECT_EQ(EventsOf(Kind::Stop).size(), 2u);
}

TEST_F(SourceTest, PauseKeepsTheRemainingTime) {
    AudioSource source(audio);
    source.setClip(audio.LoadClip("Bell"));
    source.Play();
    Frames(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Ten paused seconds must not use up the one-second clip. It has played 30 frames, so 30
    // remain: still playing after 29 more, finished after the next.
    Frames(600);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Frames(29);
    EXPECT_TRUE(source.isPlaying());
    Frames(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SourceTest, NewClipOrDeactivatedNodeSilencesTheSource) {
    scene::SceneManager scenes(loop);
    scene::Scene& s = scenes.CreateScene("Test");
    scene::Node* node = s.CreateNode("Speaker");
    auto* source = node->AddComponent<AudioSource>(audio);
    source->setClip(audio.LoadClip("Bell"));
    source->Play();
    // Changing the clip stops the running voice and does not start the new clip; that takes
    // another Play.
    source->setClip(audio.LoadClip("Pop"));
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Deactivating the node has to free the voice too, which the backend's count confirms.
    node->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.playingCount(), 0u);
}

TEST_F(SourceTest, PlayWithoutClipOrFreeVoiceDoesNotPlay) {
    AudioSource empty(audio);
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());

    std::vector<std::unique_ptr<AudioSource>> sources;
    // One source more than there are voices. The fifth Play fails quietly: nothing is thrown, and
    // isPlaying is how the caller finds out.
    for (int i = 0; i < 5; ++i) {
        sources.push_back(std::make_unique<AudioSource>(audio));
        sources.back()->setClip(audio.LoadClip("Bell"));
        sources.back()->Play();
    }
    EXPECT_TRUE(sources[3]->isPlaying());
    EXPECT_FALSE(sources[4]->isPlaying()); // the device has four voices
    // The clip lasts one second, so 60 frames end all four voices.
    Frames(60);
    sources[4]->Play(); // the finished voices are free again
    EXPECT_TRUE(sources[4]->isPlaying());
}

TEST_F(SourceTest, SlidersMultiplyAndApplyToPlayingVoices) {
    AudioSource effect(audio);
    effect.setClip(audio.LoadClip("Bell"));
    effect.setVolume(0.5f);
    audio.SetMasterVolume(0.8f);
    audio.SetSfxVolume(0.5f);
    audio.SetMusicVolume(0.1f); // not this source's group
    effect.Play();
    // Master 0.8, effects slider 0.5 and the source's own 0.5 give 0.2. The music slider's 0.1 has
    // no part in it.
    EXPECT_FLOAT_EQ(EventsOf(Kind::Play).back().volume, 0.8f * 0.5f * 0.5f);

    // Slider changes reach a voice that is already playing, without another Play: the volume
    // becomes 0.8 * 1.0 * 0.5 = 0.4.
    audio.SetSfxVolume(1.0f);
    EXPECT_FLOAT_EQ(EventsOf(Kind::Volume).back().volume, 0.8f * 0.5f);
    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(EventsOf(Kind::Volume).back().volume, 0.0f);
    audio.SetMuted(false);
    // Regrouping during playback swaps the effects slider for the music one at once: 0.8 * 0.1 *
    // 0.5 = 0.04.
    effect.setGroup(AudioGroup::Music);
    EXPECT_FLOAT_EQ(EventsOf(Kind::Volume).back().volume, 0.8f * 0.1f * 0.5f);

    audio.SetMasterVolume(3.0f); // clamped
    EXPECT_FLOAT_EQ(audio.masterVolume(), 1.0f);
}

TEST_F(SourceTest, TemplatesBuildSourcesOnTheGivenSystem) {
    scene::ComponentRegistry registry;
    RegisterAudioComponents(registry, audio);
    const auto* factory = registry.Find("AudioSource");
    ASSERT_NE(factory, nullptr);

    std::vector<scene::TemplateProblem> problems;
    const auto good = nlohmann::json::parse(R"({"volume": 0.25, "loop": true, "group": "Music"})");
    scene::ComponentSettings settings(good, "Player/AudioSource", &problems);
    // The factory returns a base component pointer, so the cast also proves that the concrete type
    // is right.
    auto component = (*factory)(settings);
    auto* source = dynamic_cast<AudioSource*>(component.get());
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->group(), AudioGroup::Music);

    const auto bad = nlohmann::json::parse(R"({"group": "Voices"})");
    // Writes to the same problem list, which was checked to be empty above, so the single entry
    // stems from the unknown group.
    scene::ComponentSettings badSettings(bad, "Player/AudioSource", &problems);
    (*factory)(badSettings);
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(SourceTest, TheSilentDeviceKeepsOnlyItsNewestEvents) {
    AudioSource source(audio);
    source.setClip(audio.LoadClip("Pop"));
    const size_t kept = SilentAudioBackend::kKeptEvents;
    // Each round records at least a play and a stop, which makes well over 2 * kept events and
    // forces old ones out.
    for (size_t i = 0; i < 3 * kept; ++i) {
        source.Play();
        source.setVolume(static_cast<float>(i % 100) / 100.0f);
        source.Stop();
    }
    const auto& events = backend.events();
    EXPECT_GE(events.size(), kept);
    EXPECT_LT(events.size(), 2 * kept);
    EXPECT_EQ(events.back().kind, Kind::Stop) << "the newest event is kept";
    EXPECT_EQ(events.back().clip, "Pop");
}
