#pragma once
#include <filesystem>
#include <string>

namespace platform::prefs {
class IPreferences;
}

namespace Orchardy::Scripts::Core {

// The records a run found in the preferences store, for a maintainer (or a
// test) to hold against what an earlier run committed: one JSON object of
// every key but this device's own (SavePort::IsDeviceKey: identity, cloud
// sync state, boot counters), in byte order, each value in its stored kind
// (text as a JSON string, whole and decimal numbers as JSON numbers). Texts
// pass through the log's redaction, so a registered secret never lands in
// the file.
std::string StoredRecordsJson(const platform::prefs::IPreferences& store);

// Writes StoredRecordsJson to `file` whole (a crash leaves no torn file).
bool WriteStoredRecords(const std::filesystem::path& file, const platform::prefs::IPreferences& store,
                        std::string* error = nullptr);

} // namespace Orchardy::Scripts::Core
