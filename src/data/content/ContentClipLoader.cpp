#include "data/content/ContentClipLoader.h"

#include "data/content/IContentService.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

namespace Orchardy::Scripts::Core::Audio {

task::Task<LoadedClip> ContentClipLoader::Load(std::string path) {
    // The audio system keeps every clip it decoded, so a clip it holds needs
    // no device copy: a sound played again reads no file.
    if (_audio.IsLoaded(path)) co_return LoadedClip{_audio.LoadClip(path), {}};
    ContentUtils::HandleDisposable<> handle = co_await _content.LoadAsyncDisposable(kFolder + path);
    if (!handle.Result()) {
        if (handle.IsValid()) handle.Dispose();
        co_return LoadedClip{};
    }
    auto clip = _audio.LoadClip(path);
    if (!clip) {
        handle.Dispose();
        co_return LoadedClip{};
    }
    co_return LoadedClip{std::move(clip), std::move(handle)};
}

} // namespace Orchardy::Scripts::Core::Audio
