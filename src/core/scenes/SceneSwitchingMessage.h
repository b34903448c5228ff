#pragma once
#include "core/scenes/SceneName.h"

#include <string>

namespace Orchardy::Scripts::Core::Scenes {

// What every scene-change message carries. Never published itself: the
// broker delivers by exact type, so receivers ask for a derived message.
class SceneSwitchingMessage {
public:
    SceneName sceneName() const { return sceneName_; }

protected:
    explicit SceneSwitchingMessage(SceneName sceneName) : sceneName_(sceneName) {}

    // "<typeName> { sceneName = <name> }", with `extra` (", a = b") before the brace.
    std::string Describe(std::string_view typeName, std::string_view extra = {}) const;

private:
    SceneName sceneName_;
};

} // namespace Orchardy::Scripts::Core::Scenes
