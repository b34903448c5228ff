#pragma once
#include <string>

namespace Orchardy::Scripts::Core::Audio {

class AudioPlayer;

class IAudioPlayerFactory {
public:
    virtual ~IAudioPlayerFactory() = default;
    // A new player named `nameBase` + " " + its number among all players made.
    virtual AudioPlayer* Create(const std::string& nameBase) = 0;
};

} // namespace Orchardy::Scripts::Core::Audio
