/*
 * Gives the unload message its text through the shared Describe.
 */
#include "core/scenes/SceneUnloadMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

std::string SceneUnloadMessage::ToString() const { return Describe("SceneUnloadMessage"); }

} // namespace Orchardy::Scripts::Core::Scenes
