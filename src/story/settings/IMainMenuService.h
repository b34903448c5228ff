#pragma once
#include "platform/rx/ReactiveProperty.h"

namespace Orchardy::Scripts::Story::Settings {

// The player's sound, music, vibration and notification choices; writing a
// value applies it at once.
class IMainMenuService {
public:
    virtual ~IMainMenuService() = default;
    // 0 to 1.
    virtual rx::ReactiveProperty<float>& soundVolumeRx() = 0;
    // 0 to 1; the music service plays at its own share of it.
    virtual rx::ReactiveProperty<float>& musicVolumeRx() = 0;
    virtual rx::ReactiveProperty<bool>& pushNotificationToggleRx() = 0;
    virtual rx::ReactiveProperty<bool>& vibrationToggleRx() = 0;
};

} // namespace Orchardy::Scripts::Story::Settings
