/*
 * Declares the saved settings record and the service that offers the same settings as live
 * properties. The save hooks read and replace the record alone, while outside code reads and
 * writes the properties. Initialize is the bridge: it copies the record into the properties and
 * subscribes to them, so that later changes flow back into the record that GetSave returns.
 */
#pragma once
#include "story/settings/IMainMenuService.h"

#include "core/save/IManualPersistent.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Core::Audio {
class IHapticService;
class IMusicService;
class ISoundService;
} // namespace Orchardy::Scripts::Core::Audio

namespace Orchardy::Scripts::Story::Settings {

// These initial values serve twice: as the state LoadDefaults restores and as the fallback for
// each entry that from_json cannot use. Volumes run from 0 to 1.
struct MainMenuSaveData {
    bool isPushNotificationOn = true;
    bool isVibrationOn = true;
    float soundVolume = 1;
    float musicVolume = 1;
};

void to_json(nlohmann::json& json, const MainMenuSaveData& save);
void from_json(const nlohmann::json& json, MainMenuSaveData& save);

// Holds the settings, applies them to the audio and haptics and starts the
// main theme. Each change is written into the held record, which the save
// service stores with its next save.
class MainMenuService final : public IMainMenuService,
                              public Core::ManualPersistent<MainMenuSaveData>,
                              public di::IInitializable {
public:
    // Any collaborator may be missing (a build without sound): its part is then off.
    MainMenuService(std::shared_ptr<Core::Audio::IMusicService> musicService,
                    std::shared_ptr<Core::Audio::ISoundService> soundService,
                    std::shared_ptr<Core::Audio::IHapticService> hapticService);
    ~MainMenuService() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // Call it once, after the save or the defaults are loaded; a second call would add a second
    // set of subscriptions.
    void Initialize() override;

    // The returned references point into this object, so whoever keeps one must not outlive the
    // service.
    rx::ReactiveProperty<float>& soundVolumeRx() override { return _soundVolumeRx; }
    rx::ReactiveProperty<float>& musicVolumeRx() override { return _musicVolumeRx; }
    rx::ReactiveProperty<bool>& pushNotificationToggleRx() override { return _pushNotificationToggleRx; }
    rx::ReactiveProperty<bool>& vibrationToggleRx() override { return _vibrationToggleRx; }

    // Never empty: before any load it holds the default record.
    std::optional<MainMenuSaveData> GetSave() override { return _mainMenuSaveData; }
    // The number passed along is ignored, so each record is taken as it is. The properties do not
    // change here.
    void LoadSave(const MainMenuSaveData& save, int) override { _mainMenuSaveData = save; }
    void LoadDefaults() override { _mainMenuSaveData = {}; }

private:
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetHaptics(bool on);

    // Until Initialize runs these hold plain defaults, and a value written to them earlier is
    // overwritten by the record.
    rx::ReactiveProperty<float> _soundVolumeRx{1};
    rx::ReactiveProperty<float> _musicVolumeRx{1};
    rx::ReactiveProperty<bool> _pushNotificationToggleRx{true};
    rx::ReactiveProperty<bool> _vibrationToggleRx{true};
    rx::CompositeDisposable _collector;
    MainMenuSaveData _mainMenuSaveData;
    std::shared_ptr<Core::Audio::IMusicService> _musicService;
    std::shared_ptr<Core::Audio::ISoundService> _soundService;
    std::shared_ptr<Core::Audio::IHapticService> _hapticService;
};

} // namespace Orchardy::Scripts::Story::Settings
