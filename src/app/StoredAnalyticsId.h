#pragma once
#include <optional>
#include <string>

namespace platform::prefs {
class IPreferences;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace app {

// The id the analytics service goes on with, read from its record in the
// store the way the save service would hand it over, without loading the
// save. None while there is no record or it holds no id: the service then
// makes a new one, which no cloud copy can carry yet.
std::optional<std::string> StoredAnalyticsId(const platform::prefs::IPreferences& store,
                                             const Orchardy::Scripts::Core::PersistentRegistry& registry);

} // namespace app
