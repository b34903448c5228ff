#pragma once
#include "platform/math/Vector.h"

#include <string_view>

namespace platform::json {
class Reader;
}

namespace Orchardy::Scripts::Core {

// Reads an optional [x, y] or [x, y, z] member, the way view templates write
// vectors. Missing keeps `out`; anything else broken is a problem and keeps it too.
void ReadVectorMember(platform::json::Reader& reader, std::string_view key, platform::Vector3& out);

} // namespace Orchardy::Scripts::Core
