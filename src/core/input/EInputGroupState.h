/*
 * Switch state of an input group; a zero-initialised value means Enabled.
 */
#pragma once

namespace Orchardy::Scripts::Core::Input {

enum class EInputGroupState { Enabled = 0, Disabled = 1 };

} // namespace Orchardy::Scripts::Core::Input
