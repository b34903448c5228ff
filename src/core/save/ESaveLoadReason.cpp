/*
 * Gives each listed save/load reason its enumerator's name as text, in views of string literals
 * that stay valid for the whole run.
 */
#include "core/save/ESaveLoadReason.h"

namespace Orchardy::Scripts::Core {

std::string_view ToString(ESaveLoadReason reason) {
    switch (reason) {
    case ESaveLoadReason::None: return "None";
    case ESaveLoadReason::ResolverRegister: return "ResolverRegister";
    case ESaveLoadReason::AppResume: return "AppResume";
    case ESaveLoadReason::AppPause: return "AppPause";
    case ESaveLoadReason::AppQuit: return "AppQuit";
    case ESaveLoadReason::ResolverUnregister: return "ResolverUnregister";
    case ESaveLoadReason::GrantReward: return "GrantReward";
    case ESaveLoadReason::Cheat: return "Cheat";
    case ESaveLoadReason::HardReset: return "HardReset";
    case ESaveLoadReason::Purchase: return "Purchase";
    }
    // Reached by a value no case matches; leaving out a default label lets compilers warn about an
    // unhandled enumerator.
    return "Unknown";
}

} // namespace Orchardy::Scripts::Core
