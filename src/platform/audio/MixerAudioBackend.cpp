/*
 * Plays clips on SDL2_mixer channels and music on one stream, through function pointers bound at
 * run time. The constructor goes through library, audio subsystem and device, recording its
 * progress in flags that tell the destructor what to undo. Voice ids map to channels through
 * `channelVoice_`, which stays empty until the device opens, so voice calls on a closed backend
 * find no channel and do not reach an unbound library. Music calls check `open_` for the same
 * reason.
 */
#include "platform/audio/MixerAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/LateLibrary.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform::audio {
namespace {

// SDL2_mixer, opened when a backend is first made rather than linked: the
// headless game and every program that never plays sound then never map it
// nor its decoders and synthesiser with the libraries they depend on.
#define FW_MIXER_FUNCTIONS(X)                                                                                         \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_QuerySpec)           \
    X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_HaltChannel)         \
    X(Mix_Pause) X(Mix_Resume) X(Mix_Paused) X(Mix_Playing) X(Mix_Volume) X(Mix_PlayMusic) X(Mix_HaltMusic)       \
    X(Mix_VolumeMusic) X(Mix_PlayingMusic)

// One pointer per listed function, typed from SDL_mixer's own declaration. decltype does not
// evaluate its operand, so no link-time reference arises. A function added to the list gets its
// member and its binding together.
struct Mixer {
#define FW_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    FW_MIXER_FUNCTIONS(FW_MIXER_MEMBER)
#undef FW_MIXER_MEMBER
    std::string error;
};

// The library's functions, bound once for the process; nullptr (and why in
// `failure`) when it cannot be opened.
const Mixer* MixerLibrary(std::string* failure) {
    // Function statics are initialised once, so a failed open is not retried in this process.
    static LateLibrary library(FENNWICK_SDL2_MIXER_SONAME);
    static const Mixer mixer = [] {
        Mixer m;
#define FW_MIXER_BIND(name) &&library.Bind(m.name, #name)
        // Expands to `true && library.Bind(m.Mix_Init, "Mix_Init") && ...`, which stops at the
        // first function that fails to bind.
        if (!(true FW_MIXER_FUNCTIONS(FW_MIXER_BIND))) m.error = library.error();
#undef FW_MIXER_BIND
        return m;
    }();
    if (!mixer.error.empty()) {
        if (failure) *failure = mixer.error;
        return nullptr;
    }
    return &mixer;
}

// Only called once a backend has bound the library: a chunk or a stream exists only then.
const Mixer& Mix() { return *MixerLibrary(nullptr); }

// Maps 0..1 to SDL_mixer's 0..128 with rounding: 0.5 gives 64, and 0.999 gives 128 where
// truncation would give 127.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

struct ChunkHandle {
    Mix_Chunk* chunk = nullptr;
    ~ChunkHandle() {
        // Chunks must outlive the device; a clip released after shutdown has
        // already been freed with it.
        if (chunk && Mix().Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix().Mix_FreeChunk(chunk);
    }
};

} // namespace

struct MixerAudioBackend::MusicStream {
    Mix_Music* music = nullptr;
    ~MusicStream() {
        if (music) Mix().Mix_FreeMusic(music);
    }
};

MixerAudioBackend::MixerAudioBackend(int channels, int frequency) {
    std::string failure;
    if (!MixerLibrary(&failure)) {
        Log::Warning("[Audio] no mixer: {}", failure);
        return;
    }
    loaded_ = true;
    // Audio may already be running for other code; `initialisedAudio_` makes the destructor quit
    // it only if it was started here.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("[Audio] no audio device: {}", SDL_GetError());
            return;
        }
        initialisedAudio_ = true;
    }
    Mix().Mix_Init(MIX_INIT_OGG);
    if (Mix().Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("[Audio] cannot open the mixer: {}", Mix_GetError());
        return;
    }
    open_ = true;
    // Sized by the count the mixer reports, which can differ from the request. The index is the
    // channel number, and 0 marks a channel without a voice.
    channelVoice_.assign(static_cast<size_t>(Mix().Mix_AllocateChannels(channels)), 0);
    Log::Info("[Audio] mixer open on '{}' with {} channels", SDL_GetCurrentAudioDriver(), channelVoice_.size());
}

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // Playback stops and the music is freed while the device is still open; the library and
        // SDL audio shut down after it closes.
        Mix().Mix_HaltChannel(-1);
        StopMusic();
        music_.reset();
        Mix().Mix_CloseAudio();
    }
    if (loaded_) Mix().Mix_Quit();
    if (initialisedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<void> MixerAudioBackend::Load(const std::filesystem::path& path) {
    // A non-null but empty handle lets clips load without a device, since null would count as a
    // failed load; Play returns 0 for it.
    if (!open_) return std::make_shared<ChunkHandle>();
    auto handle = std::make_shared<ChunkHandle>();
    handle->chunk = Mix().Mix_LoadWAV(path.string().c_str());
    if (!handle->chunk) {
        Log::Warning("[Audio] cannot decode '{}': {}", path.string(), Mix_GetError());
        return nullptr;
    }
    return handle;
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Channels without a voice hold 0, so a search for voice 0 could match one of them.
    if (voice == 0) return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    const auto* handle = static_cast<const ChunkHandle*>(clip.backendData());
    if (!open_ || !handle || !handle->chunk) return 0;
    // Channel -1 takes the first free one. The last argument counts extra loops: 0 plays once, -1
    // without end.
    const int channel = Mix().Mix_PlayChannel(-1, handle->chunk, loop ? -1 : 0);
    if (channel < 0) {
        Log::Debug("[Audio] no free channel for '{}'", clip.name());
        return 0;
    }
    Mix().Mix_Volume(channel, MixVolume(volume));
    const VoiceId id = nextVoice_++;
    // Overwrites the id of a clip that ended on this channel earlier, which makes that id stale.
    channelVoice_[static_cast<size_t>(channel)] = id;
    return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix().Mix_HaltChannel(channel);
    channelVoice_[static_cast<size_t>(channel)] = 0;
}

void MixerAudioBackend::Pause(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix().Mix_Pause(channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix().Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix().Mix_Volume(channel, MixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A clip that ended by itself keeps its entry until the channel is reused, so the mixer is
    // asked. Mix_Playing also counts paused channels, hence the second test.
    return channel >= 0 && Mix().Mix_Playing(channel) && !Mix().Mix_Paused(channel);
}

bool MixerAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    if (!open_) return false;
    // Stopping first means a failed start leaves silence, not the old track.
    StopMusic();
    auto stream = std::make_unique<MusicStream>();
    stream->music = Mix().Mix_LoadMUS(clip.path().string().c_str());
    if (!stream->music) {
        Log::Warning("[Audio] cannot open music '{}': {}", clip.name(), Mix_GetError());
        return false;
    }
    Mix().Mix_VolumeMusic(MixVolume(volume));
    // Music counts plays, not extra loops: 1 plays once, where a channel takes 0.
    if (Mix().Mix_PlayMusic(stream->music, loop ? -1 : 1) != 0) {
        Log::Warning("[Audio] cannot play music '{}': {}", clip.name(), Mix_GetError());
        return false;
    }
    // Kept because the mixer reads from the stream while playing; on the failures above the local
    // pointer frees it.
    music_ = std::move(stream);
    return true;
}

void MixerAudioBackend::StopMusic() {
    if (!open_) return;
    Mix().Mix_HaltMusic();
    music_.reset();
}

void MixerAudioBackend::SetMusicVolume(float volume) {
    if (open_) Mix().Mix_VolumeMusic(MixVolume(volume));
}

bool MixerAudioBackend::IsMusicPlaying() const { return open_ && music_ && Mix().Mix_PlayingMusic(); }

} // namespace platform::audio
