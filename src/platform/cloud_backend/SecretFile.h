#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cloud {

// Files that hold secrets (the signing key, stored session tokens): created
// with owner-only permissions (0600) from the first byte, replaced
// atomically, and refused on reading when others may read them.
class SecretFile {
public:
    static bool Write(const std::filesystem::path& path, std::string_view content, std::string* error);
    // None when missing (error empty) or unusable (error says why).
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error);
};

} // namespace platform::cloud
