#pragma once
#include "SoundFiles.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/FrameLoop.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

// A silent device on a stepped frame loop with three clips: a 0.5 s effect
// ("Pop"), a 1 s one ("Bell") and a 2 s track ("Theme").
class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        audiotest::WriteSineWav(dir / "Pop.wav", 0.5);
        audiotest::WriteSineWav(dir / "Bell.wav", 1.0);
        audiotest::WriteSineWav(dir / "Theme.wav", 2.0, 8000);
    }
    // Frames of 1/60 s.
    void Frames(int n) { loop.Step(n, 1.0 / 60.0); }

    std::vector<platform::audio::SilentAudioBackend::Event> EventsOf(
        platform::audio::SilentAudioBackend::EventKind kind) const {
        std::vector<platform::audio::SilentAudioBackend::Event> out;
        for (const auto& e : backend.events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::audio::SilentAudioBackend backend{loop, 4};
    platform::audio::AudioSystem audio{backend, loop, platform::audio::AudioSystem::FolderResolver(dir.path())};
};
