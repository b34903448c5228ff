/*
 * Drives one backend voice per source. Play first calls Stop to clear the old state, then keeps
 * the voice id it gets; later calls act on that id, and 0 means there is nothing to act on. The
 * source attaches itself to the system, which calls ApplyVolume when a slider moves and clears
 * `system_` if it is destroyed first, so that pointer is checked before the backend is reached.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"

#include <algorithm>

namespace platform::audio {

AudioSource::AudioSource(AudioSystem& system) : system_(&system) { system.Attach(this); }

AudioSource::AudioSource(AudioSystem& system, scene::ComponentSettings& settings) : AudioSource(system) {
    volume_ = std::clamp(settings.GetFloat("volume", 1), 0.0f, 1.0f);
    loop_ = settings.GetBool("loop", false);
    const std::string group = settings.GetString("group", "Sfx");
    if (group == "Music") group_ = AudioGroup::Music;
    else if (group != "Sfx") settings.AddProblem("group", "expected \"Sfx\" or \"Music\"");
}

AudioSource::~AudioSource() {
    Stop();
    if (system_) system_->Detach(this);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves it playing.
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::setGroup(AudioGroup group) {
    group_ = group;
    ApplyVolume();
}

void AudioSource::Play() {
    Stop();
    if (!system_) return;
    if (!clip_) {
        Log::Warning("[Audio] Play on a source without a clip");
        return;
    }
    voice_ = system_->backend().Play(*clip_, system_->FinalVolume(group_, volume_), loop_);
    if (voice_ == 0) Log::Debug("[Audio] '{}' found no free voice", clip_->name());
}

void AudioSource::Stop() {
    if (voice_ != 0 && system_) system_->backend().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    // isPlaying() also covers a null `system_`, so the next line can use it.
    if (!isPlaying()) return;
    system_->backend().Pause(voice_);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_ || !system_) return;
    system_->backend().Resume(voice_);
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && !paused_ && system_ && system_->backend().IsPlaying(voice_);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::ApplyVolume() {
    // `volume_` stays the source's own level; the product with the sliders is worked out anew each
    // time, so repeated changes do not compound.
    if (voice_ != 0 && system_) system_->backend().SetVolume(voice_, system_->FinalVolume(group_, volume_));
}

} // namespace platform::audio
