/*
 * Drives one music track at a time through a small state machine. Play parks the requested track
 * in next_, then either starts it at once or lets Tick bring the gain down to silence first; Start
 * moves the waiting track into clip_ and hands it to the backend. The volume sent out is the
 * player's volume times the fade gain, passed through the audio system's music group. Tick has to
 * run on the frame loop for fades to move and for a finished track to be noticed.
 */
#include "platform/audio/MusicPlayer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform::audio {

MusicPlayer::MusicPlayer(AudioSystem& system) : system_(&system) { system.Attach(this); }

MusicPlayer::~MusicPlayer() {
    if (!system_) return;
    if (state_ != State::Stopped) system_->backend().StopMusic();
    system_->Detach(this);
}

void MusicPlayer::Play(std::shared_ptr<AudioClip> clip, float fadeIn, float fadeOut, bool loop) {
    next_ = std::move(clip);
    nextFadeIn_ = std::max(0.0f, fadeIn);
    nextLoop_ = loop;
    if (state_ == State::Stopped) {
        Start();
        return;
    }
    if (fadeOut <= 0) {
        system_->backend().StopMusic();
        state_ = State::Stopped;
        Start();
        return;
    }
    // An ongoing fade-out keeps its pace; the new track waits for its end.
    if (state_ != State::FadingOut) {
        state_ = State::FadingOut;
        // The rate is that of a full fall from gain 1, so a fade-out begun midway ends sooner:
        // fadeOut 2 gives -0.5 per second, and a track at gain 0.5 is silent after 1 second.
        fadeRate_ = -1.0 / fadeOut;
    }
}

bool MusicPlayer::Play(std::string_view address, float fadeIn, float fadeOut, bool loop) {
    if (!system_) return false;
    std::shared_ptr<AudioClip> clip = system_->LoadClip(address);
    if (!clip) return false;
    Play(std::move(clip), fadeIn, fadeOut, loop);
    return true;
}

void MusicPlayer::Start() {
    clip_ = std::move(next_);
    next_.reset();
    if (!clip_ || !system_) {
        clip_.reset();
        state_ = State::Stopped;
        return;
    }
    loop_ = nextLoop_;
    gain_ = nextFadeIn_ > 0 ? 0.0f : 1.0f;
    // The first volume already includes the gain, so a track that fades in begins at gain 0
    // instead of sounding at full level until the next Tick.
    if (!system_->backend().PlayMusic(*clip_, system_->FinalVolume(AudioGroup::Music, volume_ * gain_), loop_)) {
        Log::Warning("[Audio] music '{}' did not start", clip_->name());
        clip_.reset();
        state_ = State::Stopped;
        return;
    }
    if (nextFadeIn_ > 0) {
        state_ = State::FadingIn;
        fadeRate_ = 1.0 / nextFadeIn_;
    } else {
        state_ = State::Playing;
    }
}

void MusicPlayer::FadeOut(float seconds) { Play(std::shared_ptr<AudioClip>(), 0, seconds, loop_); }

void MusicPlayer::Stop() {
    next_.reset();
    if (state_ != State::Stopped && system_) system_->backend().StopMusic();
    state_ = State::Stopped;
    clip_.reset();
}

void MusicPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

bool MusicPlayer::isPlaying() const {
    return state_ != State::Stopped && system_ && system_->backend().IsMusicPlaying();
}

// While stopped, a new volume is just stored; the next Start applies it.
void MusicPlayer::ApplyVolume() {
    if (state_ != State::Stopped && system_)
        system_->backend().SetMusicVolume(system_->FinalVolume(AudioGroup::Music, volume_ * gain_));
}

void MusicPlayer::Tick(double dt) {
    if (state_ == State::FadingIn || state_ == State::FadingOut) {
        gain_ = static_cast<float>(std::clamp(gain_ + fadeRate_ * dt, 0.0, 1.0));
        // Snap within a rounding error, so a 1 s fade at 60 fps ends on frame 60.
        if (gain_ > 1 - 1e-5f) gain_ = 1;
        if (gain_ < 1e-5f) gain_ = 0;
        ApplyVolume();
        if (state_ == State::FadingIn && gain_ >= 1) state_ = State::Playing;
        if (state_ == State::FadingOut && gain_ <= 0) {
            system_->backend().StopMusic();
            state_ = State::Stopped;
            clip_.reset();
            // The waiting track starts within this same Tick, with the fade-in and loop values of
            // the latest Play call.
            if (next_) Start();
        }
    }
    if (state_ != State::Stopped && !system_->backend().IsMusicPlaying() && !loop_) {
        state_ = State::Stopped;
        clip_.reset();
    }
}

} // namespace platform::audio
