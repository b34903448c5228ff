#pragma once
#include "core/audio/IAudioClipLoader.h"

namespace platform::audio {
class AudioSystem;
}

namespace Orchardy::Scripts::Core {
class IContentService;
}

namespace Orchardy::Scripts::Core::Audio {

// Clips through the content service: the clip name is the file name under the
// sounds folder, so "ClickClip" is the content address "audio/ClickClip". The
// content service puts it on the device and holds its reference; the audio
// system decodes the same file. A clip the audio system already holds comes
// back without a reference.
class ContentClipLoader final : public IAudioClipLoader {
public:
    static constexpr const char* kFolder = "audio/";

    ContentClipLoader(IContentService& content, platform::audio::AudioSystem& audio)
        : _content(content), _audio(audio) {}

    task::Task<LoadedClip> Load(std::string path) override;

private:
    IContentService& _content;
    platform::audio::AudioSystem& _audio;
};

} // namespace Orchardy::Scripts::Core::Audio
