#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::prefs {

// The kind a value was stored as. A read only answers for its own kind:
// GetInt on a key that holds a string returns the caller's default, so a
// record written under one kind is never silently reinterpreted as another.
enum class ValueType { String = 1, Int = 2, Float = 3 };

// The key-value store that holds every save record.
//
// Writes are visible to every reader in the process at once; they reach the
// disk only when Commit succeeds, and a commit is all-or-nothing. Whatever
// was written since the last successful commit is lost if the process dies
// (or the store is destroyed) before the next one. Main thread only.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const = 0;
    virtual double GetFloat(std::string_view key, double defaultValue = 0.0) const = 0;

    // A Set replaces the key's value and kind, whatever kind it held before.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int64_t value) = 0;
    virtual void SetFloat(std::string_view key, double value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // The kind stored under `key`, none when the key is absent.
    virtual std::optional<ValueType> TypeOf(std::string_view key) const = 0;
    // Every key currently held (committed or not), in byte order.
    virtual std::vector<std::string> Keys() const = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every change since the last successful commit durable in one
    // step. Returns false (and keeps the changes pending, so a later commit
    // retries them) when the disk refuses; the failure is logged.
    virtual bool Commit() = 0;
};

} // namespace platform::prefs
