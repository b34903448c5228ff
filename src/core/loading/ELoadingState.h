#pragma once

namespace Orchardy::Scripts::Core {

// Where a service is on its way to being usable. There is no failure value:
// a service whose start failed stays Loading (or None), or reports Loaded so
// as not to hold the boot and accepts a retry later.
enum class ELoadingState { None = 0, Loading = 1, Loaded = 2 };

} // namespace Orchardy::Scripts::Core
