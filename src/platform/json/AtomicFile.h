#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// Whole-file reads and writes for saves and settings. A write goes to a
// temporary file beside the target, is flushed to disk and then renamed over
// the target, so a crash or power loss leaves either the old or the new
// content, never a torn file.
class AtomicFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view content, std::string* error = nullptr);
    // For a file the game makes again when it is missing (a cache checked on
    // read): as Write, never torn, but the rename is not synced to the folder,
    // so a power loss may bring back the old file or none.
    static bool WriteReplaceable(const std::filesystem::path& path, std::string_view content,
                                 std::string* error = nullptr);
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace platform::json
