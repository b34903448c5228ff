/*
 * Wraps one audio source so that callers need not check whether it still exists. Once the source
 * is null, through Dispose or from construction, setters do nothing, getters return neutral values
 * and a fade is complete at once. MusicService keeps one player for good, while SoundService takes
 * players from a pool and calls Stop and ResetClip before reusing them.
 */
#include "core/audio/AudioPlayer.h"

#include "core/extensions/TweenExtensions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/Tweens.h"

namespace Orchardy::Scripts::Core::Audio {

void AudioPlayer::Play(std::shared_ptr<platform::audio::AudioClip> clip, bool isLoop) {
    if (!_audioSource) return;
    // The clip and loop flag are set before playback starts, because a reused player still carries
    // the loop flag of its last sound.
    _audioSource->setClip(std::move(clip));
    _audioSource->setLoop(isLoop);
    _audioSource->Play();
}

void AudioPlayer::SetVolume(float volume) {
    if (_audioSource) _audioSource->setVolume(volume);
}

void AudioPlayer::SetGroup(platform::audio::AudioGroup group) {
    if (_audioSource) _audioSource->setGroup(group);
}

float AudioPlayer::volume() const {
    return _audioSource ? _audioSource->volume() : 0.0f;
}

task::Task<void> AudioPlayer::FadeVolume(float volume, float fadeTime) {
    // Callers can await the fade without checking for a source first.
    if (!_audioSource) return task::CompletedTask();
    // The getter supplies the starting volume, so a fade begins at the current level. Both lambdas
    // capture this, which is why the tween is linked to the node.
    auto tween = platform::tween::To([this] { return this->volume(); }, [this](float v) { SetVolume(v); }, volume,
                                     fadeTime)
                     .SetEase(platform::tween::Ease::Linear)
                     .SetLink(&node());
    return TweenExtensions::AsTask(tween);
}

bool AudioPlayer::isPlaying() const {
    return _audioSource && _audioSource->isPlaying();
}

std::shared_ptr<platform::audio::AudioClip> AudioPlayer::clip() const {
    return _audioSource ? _audioSource->clip() : nullptr;
}

std::string AudioPlayer::clipName() const {
    // No source and no clip both end in an empty name.
    auto current = clip();
    return current ? current->name() : std::string();
}

void AudioPlayer::Stop() {
    if (!_audioSource) {
        platform::Log::Warning("Attempted to stop a null AudioSource.");
        return;
    }
    _audioSource->Stop();
}

void AudioPlayer::ResetClip() {
    if (!_audioSource) {
        platform::Log::Warning("Attempted to reset clip on a null AudioSource.");
        return;
    }
    _audioSource->setClip(nullptr);
}

void AudioPlayer::Dispose() {
    if (!_audioSource) {
        platform::Log::Warning("Dispose called but AudioSource was already null.");
        return;
    }
    Destroy(_audioSource);
    // Clearing the pointer makes later calls take the null branches instead of reaching the
    // destroyed source.
    _audioSource = nullptr;
}

} // namespace Orchardy::Scripts::Core::Audio
