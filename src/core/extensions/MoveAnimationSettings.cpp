/*
 * Reads the shared animation members first, then direction, with problems from both gathered on
 * one reader.
 */
#include "core/extensions/MoveAnimationSettings.h"

#include "core/extensions/VectorMember.h"

namespace Orchardy::Scripts::Core {

void MoveAnimationSettings::Read(platform::json::Reader& reader) {
    AnimationSettings::Read(reader);
    ReadVectorMember(reader, "direction", direction);
}

} // namespace Orchardy::Scripts::Core
