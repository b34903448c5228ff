/*
 * Builds the text form that derived scene messages share, from their type name, scene name and
 * extra fields.
 */
#include "core/scenes/SceneSwitchingMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

std::string SceneSwitchingMessage::Describe(std::string_view typeName, std::string_view extra) const {
    std::string text(typeName);
    text += " { sceneName = ";
    text += SceneNames::ToName(sceneName_);
    text += extra;
    text += " }";
    return text;
}

} // namespace Orchardy::Scripts::Core::Scenes
