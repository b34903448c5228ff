#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::prefs {
class IPreferences;
}

namespace Orchardy::Scripts::Core {

class PersistentRegistry;
class RescueCopy;

// Moves the whole local save in and out of the preferences store as one map
// from key to stored JSON text. The keys come from the persistent classes of
// a registry, not from the save service, so this works before any service
// exists. `types` names the classes to cover; null means every class of the
// registry. "SaveVersion" travels separately (storedFormat / format).
class SavePort {
public:
    using SaveMap = std::map<std::string, std::string>;
    using TypeSet = std::vector<std::string>;

    // The record texts a copy for elsewhere already found readable, by key.
    // A reader's verdict depends on the text alone, so a copy made again and
    // again (the cloud's after every grant) reads only the records whose
    // text changed since. A key keeps the last text found readable; texts
    // found unreadable are not kept, so each export reports them again.
    class ReadableTexts {
    public:
        bool Holds(const std::string& key, std::string_view text) const {
            const auto it = texts_.find(key);
            return it != texts_.end() && it->second == text;
        }
        void Keep(const std::string& key, std::string_view text) { texts_[key].assign(text); }

    private:
        std::map<std::string, std::string, std::less<>> texts_;
    };

    static constexpr std::string_view _VERSION_KEY = "SaveVersion";
    // The save service keeps a record it could not read under this prefix and
    // the record's key, for support; it is this device's, never the save's.
    static constexpr std::string_view _CORRUPT_PREFIX = "corrupt_";
    // The keys no class knows that the last import stored; a device key.
    static constexpr std::string_view _IMPORT_EXTRA_KEY = "cloud_import_extra";

    SavePort() = delete;

    // The save keys, class by class in registry order: each marked field of an
    // auto-persistent class, or the record of a manual one. Never "SaveVersion".
    static std::vector<std::string> AllKeys(const PersistentRegistry& registry, const TypeSet* types = nullptr);
    // The stored "SaveVersion", 0 when absent.
    static int storedFormat(const platform::prefs::IPreferences& store);
    // Every save key the store holds, with its text as stored.
    static SaveMap ExportMap(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                             const TypeSet* types = nullptr);
    // ExportMap plus "SaveVersion" as decimal text, as one indented JSON object of strings.
    static std::string ExportJson(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                                  const TypeSet* types = nullptr);
    // Keys that belong to this device, not to the game's progress: its
    // identity ("identity_..."), its cloud-sync state ("cloud_...", the kept
    // envelopes "save", "save_prev1", "save_corrupt", "hard_reset_pending"),
    // its boot counters ("boot_...") and the damaged records it kept aside
    // ("corrupt_..."). A copy of the save from elsewhere
    // must never write them: it would move this device onto another player
    // or another cloud revision. No save key has this form.
    static bool IsDeviceKey(std::string_view key);
    static bool HasAnySave(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                           const TypeSet* types = nullptr);
    // Reads every record of `map` that a class of the registry knows, with that
    // class's own reader, before anything is imported: false, with the key and
    // the reader's complaint in `error`, when one cannot be read. A copy is
    // imported whole or not at all.
    static bool CheckMap(const SaveMap& map, const PersistentRegistry& registry, std::string* error = nullptr);
    // Whether the reader of `key` reads `text`; true for a key no class knows.
    static bool CheckRecord(const std::string& key, std::string_view text, const PersistentRegistry& registry,
                            std::string* error = nullptr);
    // ExportMap as a copy for elsewhere (the cloud) takes it: a record its
    // reader cannot read is replaced by the text `rescue` holds for its key
    // when that one reads, and left out otherwise, each with a warning.
    // Damaged text sent on would make the whole copy unreadable for every
    // device that fetches it.
    // `known`, when given, answers for the texts it holds and keeps the ones
    // read here; it must only ever be used with one registry.
    static SaveMap ExportReadableMap(const platform::prefs::IPreferences& store, const PersistentRegistry& registry,
                                     const RescueCopy* rescue, ReadableTexts* known = nullptr);
    // Replaces the save by `map`: every save key is deleted, every entry but
    // "SaveVersion" and this device's own keys (IsDeviceKey) is stored (known
    // key or not), then "SaveVersion" = format. Each refused key is logged.
    // Keys no class knows are listed under "cloud_import_extra", and the ones
    // an earlier import brought that this map no longer holds are deleted.
    // Nothing is committed; the caller decides when.
    static void ImportMap(platform::prefs::IPreferences& store, const SaveMap& map, int format,
                          const PersistentRegistry& registry, const TypeSet* types = nullptr);
    // Writes an ExportJson text back (after deleting every save key when
    // `wipeFirst`) and commits. The whole text is checked first: a text that
    // is not an object of strings, or a "SaveVersion" that is not a decimal
    // integer, is rejected with `error` set and the store left untouched.
    static bool ImportJson(platform::prefs::IPreferences& store, std::string_view json, bool wipeFirst,
                           const PersistentRegistry& registry, const TypeSet* types = nullptr,
                           std::string* error = nullptr);
};

} // namespace Orchardy::Scripts::Core
