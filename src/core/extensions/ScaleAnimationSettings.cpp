/*
 * Reads the shared animation members, then addScale, through the same reader and its problem list.
 */
#include "core/extensions/ScaleAnimationSettings.h"

#include "core/extensions/VectorMember.h"

namespace Orchardy::Scripts::Core {

void ScaleAnimationSettings::Read(platform::json::Reader& reader) {
    AnimationSettings::Read(reader);
    ReadVectorMember(reader, "addScale", addScale);
}

} // namespace Orchardy::Scripts::Core
