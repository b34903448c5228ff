/*
 * Supplies the surroundings that the music and sound service tests share: a hand-stepped frame
 * loop, a silent backend that records what was played, a recording vibrator and a clip loader
 * under the test's control. A test declares clips by length, hands the loader and player factory
 * to a service, then steps the loop and reads the recorded events and the load and release counts.
 */
#pragma once
#include "core/audio/AudioPlayerFactory.h"
#include "core/audio/HapticService.h"
#include "core/audio/IAudioClipLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingHapticsBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentAsset.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace audiotest {

using namespace Orchardy::Scripts::Core::Audio;
using platform::audio::SilentAudioBackend;

// Clips the test declares, loaded at once or when the test says so; counts
// loads and given-back references per clip name.
class FakeClipLoader final : public IAudioClipLoader {
public:
    std::map<std::string, double> lengths; // clips that exist, by length in seconds
    std::set<std::string> held;            // loads that wait for Finish
    std::map<std::string, int> loads, releases;

    task::Task<LoadedClip> Load(std::string path) override {
        // Counted before the held check, so a load that is still waiting, or that will fail, is
        // included.
        ++loads[path];
        if (!held.count(path)) return task::FromResult(Make(path));
        task::CompletionSource<LoadedClip> source;
        // The stored source and the one whose task is returned share their state, which lets
        // Finish complete the caller's task later.
        waiting_.emplace(path, source);
        return source.task();
    }
    void Finish(const std::string& path) {
        auto it = waiting_.find(path);
        if (it == waiting_.end()) return;
        auto source = it->second;
        // The entry leaves the map before the result is set, since a continuation may call Load
        // again and change the map. One call finishes one waiting load, and does nothing when none
        // waits.
        waiting_.erase(it);
        source.TrySetResult(Make(path));
    }

private:
    LoadedClip Make(const std::string& path) {
        auto found = lengths.find(path);
        // An undeclared name yields an empty LoadedClip, which is how a failed load looks to the
        // services. For a held load the length is looked up at Finish, not at Load.
        if (found == lengths.end()) return {};
        auto state = std::make_shared<platform::content::OperationState<platform::content::AssetPtr>>();
        state->Succeed(std::make_shared<platform::content::ContentAsset>(platform::content::ContentAsset{path, ""}));
        // The callback writes into this loader, so the loader must outlive the handles it gave
        // out.
        state->onRelease = [this, path](auto&) { ++releases[path]; };
        platform::audio::ClipInfo info;
        info.lengthSeconds = found->second;
        return LoadedClip{std::make_shared<platform::audio::AudioClip>(path, path, info, nullptr),
                          Orchardy::Scripts::Core::ContentUtils::HandleDisposable<>(platform::content::LoadHandle(state))};
    }
    std::multimap<std::string, task::CompletionSource<LoadedClip>> waiting_;
};

struct AudioWorld {
    // The loop comes first because the members below are built on it; later members likewise refer
    // to earlier ones, so the order of declaration matters.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    SilentAudioBackend backend{loop, 64};
    // This resolver finds nothing for any name, so the tests' clips come from the fake loader.
    platform::audio::AudioSystem audio{backend, loop, [](std::string_view) { return std::nullopt; }};
    platform::audio::RecordingHapticsBackend vibrator{&loop};
    HapticService haptics{vibrator};
    AudioPlayerFactory factory{scenes, audio};
    FakeClipLoader clips;

    int Count(SilentAudioBackend::EventKind kind, const std::string& clip) const {
        int n = 0;
        for (const auto& e : backend.events())
            if (e.kind == kind && e.clip == clip) ++n;
        return n;
    }
    // Converts at 60 frames a second, rounded to the nearest frame: 0.25 s is 15 frames and 0.3 s
    // is 18.
    void Seconds(double seconds) { loop.Step(static_cast<int>(seconds * 60 + 0.5)); }
};

} // namespace audiotest
