/*
 * Names the answers an alert state can give; None means nothing to show.
 */
#pragma once

namespace Orchardy::Scripts::Core::Alert {

enum class EAlertStateType { None = 0, New = 1, Update = 2, Finish = 3, Warning = 4 };

} // namespace Orchardy::Scripts::Core::Alert
