/*
 * The verdict on a boot: still running, completed or failed.
 */
#pragma once

namespace Orchardy::Scripts::Core {

enum class EBootVerdict { InProgress = 0, Completed = 1, Failed = 2 };

} // namespace Orchardy::Scripts::Core
