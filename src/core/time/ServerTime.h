#pragma once
#include "core/time/DateTime.h"

namespace Orchardy::Scripts::Core {

// The game's clock. For now it only normalises date-times read back from save
// records; the server-anchored reading of the current time joins it later.
class ServerTime {
public:
    // The zero date stays the zero date. A UTC value is returned unchanged; a
    // local or unspecified value is taken as device-local time and converted.
    static DateTime ToUtc(DateTime saved);
};

} // namespace Orchardy::Scripts::Core
