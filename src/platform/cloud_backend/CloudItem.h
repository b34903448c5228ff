#pragma once
#include <optional>
#include <string>

namespace platform::cloud {

// One key of a player's cloud save as read: the value as JSON text and the
// write lock the server holds for it.
struct CloudItem {
    std::string key;
    std::string valueJson;
    std::string writeLock;

    // The value when it is a JSON string; none for any other JSON value.
    std::optional<std::string> StringValue() const;
};

// One key to write. Without a write lock the write is unconditional; with
// one it only happens when the server still holds that lock for the key.
struct CloudWriteItem {
    std::string key;
    std::string valueJson;
    std::optional<std::string> writeLock;

    // A string value, written as a JSON string.
    static CloudWriteItem Text(std::string key, std::string_view text, std::optional<std::string> writeLock = std::nullopt);
};

} // namespace platform::cloud
