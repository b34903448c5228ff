/*
 * Copies save records between the preferences store and a map or JSON text, with the registry
 * deciding which keys count as the save. Exports read the store through the key list; the readable
 * export also runs each record's own reader and swaps or drops what fails. Imports clear old keys,
 * settle the list of extra keys and then write the entries. That list lives in the store itself
 * and links one import to the next, which uses it to remove keys that no class would clear.
 * ImportMap runs no reader over its entries, while ImportJson does so before its first write.
 */
#include "core/save/SavePort.h"

#include "core/save/PersistentRegistry.h"
#include "core/save/RescueCopy.h"
#include "platform/core/Log.h"
#include "platform/json/JsonText.h"
#include "platform/prefs/IPreferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace Orchardy::Scripts::Core {

namespace {

// Null and an empty set differ: null selects the whole registry, an empty set selects nothing. An
// unknown name costs only itself; the other names are still selected.
std::vector<const PersistentType*> Select(const PersistentRegistry& registry, const SavePort::TypeSet* types) {
    if (!types) return registry.Types();
    std::vector<const PersistentType*> selected;
    for (const auto& name : *types) {
        if (const PersistentType* type = registry.FindByName(name)) selected.push_back(type);
        else platform::Log::Warning("[SavePort] '{}' is not a registered persistent class, skipped", name);
    }
    return selected;
}

// A decimal integer with optional surrounding blanks and sign.
std::optional<int> ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit an int: " +7 " gives 7, while "12a" (parsing
    // stops at the 'a'), "99999999999" (out of range) and a blank text give nothing.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

void DeleteKeys(platform::prefs::IPreferences& store, const std::vector<std::string>& keys) {
    for (const auto& key : keys) store.DeleteKey(key);
}

// Matched as prefixes, so "cloud_" also covers _IMPORT_EXTRA_KEY and an imported copy cannot
// overwrite the list of extras.
constexpr std::string_view kDevicePrefixes[] = {"identity_", "cloud_", "boot_", SavePort::_CORRUPT_PREFIX};
// "store_next_transaction": the local store's transaction numbers, which belong to this device's store.
constexpr std::string_view kDeviceKeys[] = {"save", "save_prev1", "save_corrupt", "hard_reset_pending", "store_next_transaction"};

std::vector<std::string> ImportedExtras(const platform::prefs::IPreferences& store) {
    std::vector<std::string> keys;
    const auto json = platform::json::ParseJson(store.GetString(SavePort::_IMPORT_EXTRA_KEY, "[]"));
    // A list that cannot be parsed counts as empty, so the next ReplaceExtras deletes nothing on
    // its account.
    if (!json || !json->is_array()) return keys;
    for (const auto& key : *json)
        if (key.is_string()) keys.push_back(key.get<std::string>());
    return keys;
}

// Keys of an imported copy that no class of the registry knows.
template <class Map>
std::vector<std::string> ExtrasOf(const Map& map, const PersistentRegistry& registry, const SavePort::TypeSet* types) {
    const std::vector<std::string> known = SavePort::AllKeys(registry, types);
    std::vector<std::string> extras;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string& key = it->first;
        // A device key must not enter the list: a later ReplaceExtras would delete it from the
        // store as a leftover of this import.
        if (key == SavePort::_VERSION_KEY || SavePort::IsDeviceKey(key)) continue;
        if (std::find(known.begin(), known.end(), key) == known.end()) extras.push_back(key);
    }
    return extras;
}

// Deletes the extras an earlier import brought that `kept` no longer holds,
// and remembers `kept` as the ones this import brought.
void ReplaceExtras(platform::prefs::IPreferences& store, const std::vector<std::string>& kept) {
    // The old list is read here before it is overwritten below. With an old list of [a, b] and
    // `kept` of [b, c], the key a is deleted and [b, c] is remembered. An empty `kept` removes the
    // list's own key as well.
    for (const auto& key : ImportedExtras(store))
        if (std::find(kept.begin(), kept.end(), key) == kept.end()) store.DeleteKey(key);
    if (kept.empty()) store.DeleteKey(SavePort::_IMPORT_EXTRA_KEY);
    else store.SetString(SavePort::_IMPORT_EXTRA_KEY, nlohmann::json(kept).dump());
}

// Returns false so that a caller can log, fill `error` and leave in one statement. The text is
// logged before it is moved away; `error` may be null.
bool Reject(std::string* error, std::string text) {
    platform::Log::Error("[SavePort] import rejected: {}", text);
    if (error) *error = std::move(text);
    return false;
}

} // namespace

std::vector<std::string> SavePort::AllKeys(const PersistentRegistry& registry, const TypeSet* types) {
    std::vector<std::string> keys;
    for (const PersistentType* type : Select(registry, types))
        for (auto& key : type->Keys()) keys.push_back(std::move(key));
    return keys;
}

int SavePort::storedFormat(const platform::prefs::IPreferences& store) {
    return static_cast<int>(store.GetInt(_VERSION_KEY, 0));
}

SavePort::SaveMap SavePort::ExportMap(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                                      const TypeSet* types) {
    SaveMap map;
    // A key stored as a number is left out here as if it were absent, while HasAnySave counts it,
    // since it asks only whether the key exists.
    for (const auto& key : AllKeys(registry, types))
        if (store.TypeOf(key) == platform::prefs::ValueType::String) map[key] = store.GetString(key);
    return map;
}

std::string SavePort::ExportJson(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                                 const TypeSet* types) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, text] : ExportMap(store, registry, types)) out[key] = text;
    // Written as text, not as a number, because ImportJson refuses any value that is not a string.
    out[std::string(_VERSION_KEY)] = std::to_string(storedFormat(store));
    return platform::json::DumpJson(out, 2);
}

bool SavePort::HasAnySave(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                          const TypeSet* types) {
    for (const auto& key : AllKeys(registry, types))
        if (store.HasKey(key)) return true;
    return false;
}

bool SavePort::IsDeviceKey(std::string_view key) {
    for (std::string_view prefix : kDevicePrefixes)
        if (key.starts_with(prefix)) return true;
    for (std::string_view exact : kDeviceKeys)
        if (key == exact) return true;
    return false;
}

bool SavePort::CheckMap(const SaveMap& map, const PersistentRegistry& registry, std::string* error) {
    // Walks the registry rather than the map, so an entry no class knows is passed over without
    // complaint. The first unreadable record ends the walk and is the one reported.
    for (const PersistentType* type : registry.Types()) {
        const auto check = [&](const std::string& key, const auto& reader) {
            const auto found = map.find(key);
            // A record missing from the map, or one without a reader, counts as readable.
            if (found == map.end() || !reader) return true;
            std::string complaint;
            if (reader(found->second, complaint)) return true;
            if (error) *error = key + ": " + complaint;
            return false;
        };
        if (type->contract() == EPersistenceContract::Manual) {
            if (!check(type->name(), type->record().check)) return false;
            continue;
        }
        for (const PersistentField& field : type->fields())
            if (!check(type->FieldKey(field), field.check)) return false;
    }
    return true;
}

bool SavePort::CheckRecord(const std::string& key, std::string_view text, const PersistentRegistry& registry,
                           std::string* error) {
    // The class name is the part before the slash: "Wallet/coins" looks up "Wallet". Without a
    // slash the position is npos and the whole key is the name, as for the record of a manual
    // class.
    const auto slash = key.find('/');
    const PersistentType* type = registry.FindByName(std::string_view(key).substr(0, slash));
    if (!type) return true;
    std::string complaint;
    bool readable = true;
    if (slash == std::string::npos) {
        if (type->contract() == EPersistenceContract::Manual && type->record().check)
            readable = type->record().check(text, complaint);
    } else {
        // A key whose class is known but whose field is not matches nothing here and stays
        // readable.
        for (const PersistentField& field : type->fields())
            if (type->FieldKey(field) == key && field.check) readable = field.check(text, complaint);
    }
    if (!readable && error) *error = key + ": " + complaint;
    return readable;
}

SavePort::SaveMap SavePort::ExportReadableMap(const platform::prefs::IPreferences& store,
                                              const PersistentRegistry& registry, const RescueCopy* rescue,
                                              ReadableTexts* known) {
    SaveMap map = ExportMap(store, registry);
    // No increment in the loop head: erasing an entry already yields the next iterator, so each
    // branch moves on by itself.
    for (auto it = map.begin(); it != map.end();) {
        // The same text under the same key was read before, so its reader is not run again; a
        // changed text falls through to the check.
        if (known && known->Holds(it->first, it->second)) {
            ++it;
            continue;
        }
        std::string error;
        if (CheckRecord(it->first, it->second, registry, &error)) {
            if (known) known->Keep(it->first, it->second);
            ++it;
            continue;
        }
        if (auto kept = rescue ? rescue->ReadableText(it->first, registry) : std::nullopt) {
            platform::Log::Warning("[SavePort] '{}' cannot be read ({}); the copy carries its text from {}", it->first,
                                   error, rescue->origin());
            // Only the copy receives the rescued text; the store still holds the damaged one.
            // `known` is not told either, so the next export finds the damage and warns again.
            it->second = std::move(*kept);
            ++it;
            continue;
        }
        platform::Log::Warning("[SavePort] '{}' cannot be read ({}); the copy leaves it out", it->first, error);
        it = map.erase(it);
    }
    return map;
}

void SavePort::ImportMap(platform::prefs::IPreferences& store, const SaveMap& map, int format,
                         const PersistentRegistry& registry, const TypeSet* types) {
    // Deleting first makes a record that the map lacks disappear instead of surviving from the old
    // save.
    DeleteKeys(store, AllKeys(registry, types));
    // Must run before the entries are written. A key the last import listed as an extra may belong
    // to a class by now; it is then no longer in the new extras and gets deleted here, and the
    // loop below writes it back from the map. The other way round, the fresh record would be lost.
    ReplaceExtras(store, ExtrasOf(map, registry, types));
    for (const auto& [key, text] : map) {
        // `format` alone decides the stored version, so an entry of that name in the map is
        // ignored.
        if (key == _VERSION_KEY) continue;
        if (IsDeviceKey(key)) {
            platform::Log::Warning("[SavePort] import refused '{}': a key of this device, not of the save", key);
            continue;
        }
        store.SetString(key, text);
    }
    store.SetInt(_VERSION_KEY, format);
}

bool SavePort::ImportJson(platform::prefs::IPreferences& store, std::string_view json, bool wipeFirst,
                          const PersistentRegistry& registry, const TypeSet* types, std::string* error) {
    std::string parseError;
    auto parsed = platform::json::ParseOrderedJson(json, &parseError);
    if (!parsed) return Reject(error, parseError);
    if (!parsed->is_object()) return Reject(error, std::string("expected an object, got ") + parsed->type_name());
    // Checked as a whole before anything is written, so a bad text never
    // leaves a half-imported save behind for the next commit.
    std::optional<int> format;
    // `format` stays empty when the text carries no version; nothing is then written for it and
    // the stored number remains.
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        if (!it->is_string()) return Reject(error, it.key() + ": expected string, got " + it->type_name());
        if (it.key() != _VERSION_KEY) continue;
        format = ParseDecimal(it->get_ref<const std::string&>());
        if (!format) return Reject(error, it.key() + ": '" + it->get<std::string>() + "' is not a decimal integer");
    }
    SaveMap records;
    for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (it.key() != _VERSION_KEY) records[it.key()] = it->get<std::string>();
    std::string unreadable;
    // Covers the whole registry even when `types` names fewer classes, so an unreadable record of
    // an unlisted class also rejects the text.
    if (!CheckMap(records, registry, &unreadable)) return Reject(error, "unreadable record " + unreadable);
    std::vector<std::string> extras = ExtrasOf(records, registry, types);
    if (wipeFirst) {
        DeleteKeys(store, AllKeys(registry, types));
        ReplaceExtras(store, extras);
    } else {
        // Without a wipe the earlier extras stay in the store, so they must stay listed too, or no
        // later import would remove them. An old [a] and a new [b] give [b, a], and ReplaceExtras
        // deletes nothing.
        for (const auto& key : ImportedExtras(store))
            if (std::find(extras.begin(), extras.end(), key) == extras.end()) extras.push_back(key);
        ReplaceExtras(store, extras);
    }
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        // Dereferencing is sound here: the first loop either filled `format` for this key or
        // rejected the text.
        if (it.key() == _VERSION_KEY) store.SetInt(_VERSION_KEY, *format);
        else if (IsDeviceKey(it.key()))
            platform::Log::Warning("[SavePort] import refused '{}': a key of this device, not of the save", it.key());
        else store.SetString(it.key(), it->get_ref<const std::string&>());
    }
    store.Commit();
    return true;
}

} // namespace Orchardy::Scripts::Core
