/*
 * Builds the message's text by handing its type name to Describe.
 */
#include "core/scenes/SceneInitializedMessage.h"

namespace Orchardy::Scripts::Core::Scenes {

std::string SceneInitializedMessage::ToString() const { return Describe("SceneInitializedMessage"); }

} // namespace Orchardy::Scripts::Core::Scenes
