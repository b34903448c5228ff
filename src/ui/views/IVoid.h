#pragma once

namespace Orchardy::Scripts::Core {

// The model of views that need none.
struct IVoid {};

} // namespace Orchardy::Scripts::Core
