#pragma once
#include <memory>
#include <string_view>

namespace platform::audio {

class AudioClip;
class AudioSystem;

// The one music stream, with fades stepped on the frame loop (unscaled time,
// so a paused game still fades). A fade scales the player's own volume, so a
// volume change during a fade keeps the fade's shape. The device has a single
// music stream, so changing tracks fades the old one out before the new one
// fades in rather than overlapping them. Use one player per audio system.
class MusicPlayer {
public:
    enum class State { Stopped, FadingIn, Playing, FadingOut };

    explicit MusicPlayer(AudioSystem& system);
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Starts `clip`, rising from silence over `fadeIn` seconds. Music already
    // playing first fades out over `fadeOut` (0 cuts it). A null clip only
    // fades out what plays.
    void Play(std::shared_ptr<AudioClip> clip, float fadeIn = 0, float fadeOut = 0, bool loop = true);
    // Loads the clip through the audio system first; false when it does not load.
    bool Play(std::string_view address, float fadeIn = 0, float fadeOut = 0, bool loop = true);
    // Falls to silence over `seconds`, then stops; 0 stops at once.
    void FadeOut(float seconds);
    void Stop();

    float volume() const { return volume_; }
    void setVolume(float volume);
    State state() const { return state_; }
    // Between Play and the end of the fade-out or the end of a non-looping track.
    bool isPlaying() const;
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // The fade's current factor on the volume, 0..1.
    float fadeGain() const { return gain_; }

private:
    friend class AudioSystem;
    void Tick(double dt);
    void Start();
    void ApplyVolume();

    AudioSystem* system_;
    float volume_ = 1;
    State state_ = State::Stopped;
    std::shared_ptr<AudioClip> clip_;
    bool loop_ = true;
    float gain_ = 0;
    // Fade progress in gain per second; the sign says which way.
    double fadeRate_ = 0;
    // The track waiting for the current one to fade out.
    std::shared_ptr<AudioClip> next_;
    float nextFadeIn_ = 0;
    bool nextLoop_ = true;
};

} // namespace platform::audio
