#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform::cloud {

// The server's token signing key: 32 random bytes made at first start and
// kept in the server's data folder with owner-only permissions. It is never
// built in, so every install signs with its own.
class SigningKey {
public:
    static constexpr size_t kSize = 32;

    // The stored key, or a new one written to `path`; none (with the reason)
    // when the file cannot be made, is readable by others or has the wrong size.
    // `damaged`, when given, is set in the last case.
    static std::optional<std::string> LoadOrCreate(const std::filesystem::path& path, std::string* error,
                                                   bool* damaged = nullptr);
};

} // namespace platform::cloud
