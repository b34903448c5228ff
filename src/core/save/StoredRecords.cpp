/*
 * Turns the preferences store into one JSON text and writes that text to a file.
 * WriteStoredRecords builds the whole text first and hands it to AtomicFile, whose result and
 * error it passes on.
 */
#include "core/save/StoredRecords.h"

#include "core/save/SavePort.h"
#include "platform/core/Log.h"
#include "platform/json/AtomicFile.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/IPreferences.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::Core {

std::string StoredRecordsJson(const platform::prefs::IPreferences& store) {
    // ordered_json keeps insertion order, so the records come out in the order Keys() gives them.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& key : store.Keys()) {
        if (SavePort::IsDeviceKey(key)) continue;
        const auto kind = store.TypeOf(key);
        // A key for which the store reports no kind is left out, as the switch below needs a
        // value.
        if (!kind) continue;
        switch (*kind) {
        case platform::prefs::ValueType::String: out[key] = platform::Log::Redact(store.GetString(key)); break;
        case platform::prefs::ValueType::Int: out[key] = store.GetInt(key); break;
        case platform::prefs::ValueType::Float: out[key] = store.GetFloat(key); break;
        }
    }
    return platform::json::DumpJson(out, 1);
}

bool WriteStoredRecords(const std::filesystem::path& file, const platform::prefs::IPreferences& store, std::string* error) {
    return platform::json::AtomicFile::Write(file, StoredRecordsJson(store), error);
}

} // namespace Orchardy::Scripts::Core
