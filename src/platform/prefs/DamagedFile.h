#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class IUtcClock;
}

namespace platform::prefs {

// Moves a file that cannot be read any more out of the way, keeping it for
// inspection as "<file>.corrupt-<yyyyMMdd-HHmmss>" (UTC, from `clock`; a
// numbered name when that is taken), with SQLite's "-wal" and "-journal"
// beside it, so a fresh file can start in its place. The new name, or null
// with `error` set when the move failed.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file, const IUtcClock& clock,
                                                          std::string* error);

} // namespace platform::prefs
