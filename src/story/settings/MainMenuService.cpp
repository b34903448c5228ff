/*
 * Keeps the player's settings in step between reactive properties, the held save record and the
 * audio and haptic services. Initialize first copies the record into the properties, applies it
 * and starts the main theme; after that the flow turns round, and a property change updates the
 * record and the matching service. The record therefore has to be loaded before Initialize runs,
 * as a later load does not reach the properties.
 */
#include "story/settings/MainMenuService.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/IHapticService.h"
#include "core/audio/IMusicService.h"
#include "core/audio/ISoundService.h"
#include "core/save/PersistentRegistry.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Story::Settings {

namespace {

// A hand-edited or damaged record must not switch the sound off for good,
// nor blow it past full volume.
float Volume(const nlohmann::json& json, const char* key, float fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number()) return fallback;
    // A stored 2.5 becomes 1 and -0.3 becomes 0, while text such as "0.5" is not a number and has
    // already taken the fallback.
    return std::clamp(it->get<float>(), 0.0f, 1.0f);
}

bool Flag(const nlohmann::json& json, const char* key, bool fallback) {
    const auto it = json.find(key);
    // Only a real JSON boolean counts: a stored 1 or "true" gives the fallback.
    return it != json.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

} // namespace

void to_json(nlohmann::json& json, const MainMenuSaveData& save) {
    json = nlohmann::json{{"isPushNotificationOn", save.isPushNotificationOn},
                          {"isVibrationOn", save.isVibrationOn},
                          {"soundVolume", save.soundVolume},
                          {"musicVolume", save.musicVolume}};
}

void from_json(const nlohmann::json& json, MainMenuSaveData& save) {
    // Fallbacks come from a fresh record, so the struct's initializers stay the one place where
    // defaults are set.
    const MainMenuSaveData defaults;
    save.isPushNotificationOn = Flag(json, "isPushNotificationOn", defaults.isPushNotificationOn);
    save.isVibrationOn = Flag(json, "isVibrationOn", defaults.isVibrationOn);
    save.soundVolume = Volume(json, "soundVolume", defaults.soundVolume);
    save.musicVolume = Volume(json, "musicVolume", defaults.musicVolume);
}

MainMenuService::MainMenuService(std::shared_ptr<Core::Audio::IMusicService> musicService,
                                 std::shared_ptr<Core::Audio::ISoundService> soundService,
                                 std::shared_ptr<Core::Audio::IHapticService> hapticService)
    : _musicService(std::move(musicService)), _soundService(std::move(soundService)),
      _hapticService(std::move(hapticService)) {}

// The subscriptions capture `this`, so they are ended before the members they write to are
// destroyed.
MainMenuService::~MainMenuService() { _collector.Dispose(); }

void MainMenuService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<MainMenuService>("MainMenuService");
}

void MainMenuService::Initialize() {
    // The properties must take the saved values before the subscriptions below exist. With a saved
    // sound volume of 0.3 and the property still at its initial 1, the first callback would write
    // 1 into the record and lose the player's choice.
    _soundVolumeRx.SetValue(_mainMenuSaveData.soundVolume);
    _musicVolumeRx.SetValue(_mainMenuSaveData.musicVolume);
    _pushNotificationToggleRx.SetValue(_mainMenuSaveData.isPushNotificationOn);
    _vibrationToggleRx.SetValue(_mainMenuSaveData.isVibrationOn);

    // Applied ahead of Play, so the theme does not start before its stored volume has been set.
    SetMusicVolume(_mainMenuSaveData.musicVolume);
    SetSoundVolume(_mainMenuSaveData.soundVolume);
    SetHaptics(_mainMenuSaveData.isVibrationOn);
    if (_musicService) _musicService->Play(Core::Audio::AudioPaths::MusicGroup::MainThemeClip);
    else platform::Log::Warning("[MainMenuService] no music service; the main theme stays silent");

    // Each subscription also runs at once with the current value.
    _soundVolumeRx.AsObservable()
        .Subscribe([this](const float& volume) {
            _mainMenuSaveData.soundVolume = volume;
            SetSoundVolume(volume);
        })
        .AddTo(_collector);
    _musicVolumeRx.AsObservable()
        .Subscribe([this](const float& volume) {
            _mainMenuSaveData.musicVolume = volume;
            SetMusicVolume(volume);
        })
        .AddTo(_collector);
    // This choice is only recorded; unlike the others it calls no service here.
    _pushNotificationToggleRx.AsObservable()
        .Subscribe([this](const bool& on) { _mainMenuSaveData.isPushNotificationOn = on; })
        .AddTo(_collector);
    _vibrationToggleRx.AsObservable()
        .Subscribe([this](const bool& on) {
            _mainMenuSaveData.isVibrationOn = on;
            SetHaptics(on);
        })
        .AddTo(_collector);
}

void MainMenuService::SetSoundVolume(float volume) {
    if (_soundService) _soundService->SetVolume(volume);
}

void MainMenuService::SetMusicVolume(float volume) {
    if (_musicService) _musicService->SetVolume(volume);
}

void MainMenuService::SetHaptics(bool on) {
    if (_hapticService) _hapticService->HapticsEnabled(on);
}

} // namespace Orchardy::Scripts::Story::Settings
