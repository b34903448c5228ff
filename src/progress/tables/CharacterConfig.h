#pragma once
#include <string>

namespace Orchardy::Scripts::Progress {

// One person of the game. The avatar references are content addresses of the
// order, messenger and tower avatar templates; the sprites are sprite addresses.
struct CharacterConfig {
    std::string id;
    std::string localizationNameKey;
    std::string avatarAnimatorReference;
    std::string avatarAnimatorReferenceMessenger;
    std::string towerAvatarAnimatorReference;
    std::string namePanelSprite;
    std::string choreAvatarSprite;
    bool isRegularClient = false;
};

} // namespace Orchardy::Scripts::Progress
