#pragma once

namespace Orchardy::Scripts::Core::Identity {

// How the boot gate's identity phase ended.
enum class EIdentityPhaseResult { Passed = 0, Failed = 1, Cancelled = 2 };

} // namespace Orchardy::Scripts::Core::Identity
