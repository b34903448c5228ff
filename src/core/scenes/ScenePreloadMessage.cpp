/*
 * Builds the message's text, adding the additive flag after what the message types share.
 */
#include "core/scenes/ScenePreloadMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

std::string ScenePreloadMessage::ToString() const {
    return Describe("ScenePreloadMessage", isAdditive_ ? ", isAdditive = True" : ", isAdditive = False");
}

} // namespace Orchardy::Scripts::Core::Scenes
