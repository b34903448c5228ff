#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}

namespace Orchardy::Scripts::Cloud {

// Whether a decoded cloud copy can replace a device's save. A copy without a
// record every played game holds (or without any record) lost part of the
// game on its way, as surely as one whose record does not read; importing it
// would reset what it lacks.
struct CopyDamage {
    // The game's wallet and progress, in every save from its first commit on.
    static std::vector<std::string> GameRecords() { return {"CurrencyService", "PlayerProgressService"}; }

    // Why the copy is damaged ("no records", "no record CurrencyService",
    // "unreadable record MergeFieldState: ..."); none when it is whole.
    static std::optional<std::string> Find(const std::map<std::string, std::string>& keys,
                                           const Core::PersistentRegistry& registry,
                                           const std::vector<std::string>& required);
};

} // namespace Orchardy::Scripts::Cloud
