#include "platform/cloud_backend/SigningKey.h"

#include "platform/cloud_backend/SecretFile.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/core/Log.h"

namespace platform::cloud {

std::optional<std::string> SigningKey::LoadOrCreate(const std::filesystem::path& path, std::string* error, bool* damaged) {
    if (damaged) *damaged = false;
    std::string readError;
    if (auto stored = SecretFile::Read(path, &readError)) {
        if (stored->size() != kSize) {
            if (error) *error = path.string() + " does not hold a " + std::to_string(kSize) + "-byte key";
            if (damaged) *damaged = true;
            return std::nullopt;
        }
        Log::AddSecret(*stored);
        return stored;
    }
    if (!readError.empty()) {
        if (error) *error = readError;
        return std::nullopt;
    }
    std::string key = SecureRandom::Bytes(kSize);
    Log::AddSecret(key);
    if (!SecretFile::Write(path, key, error)) return std::nullopt;
    Log::Info("[Cloud] made a new signing key in {}", path.string());
    return key;
}

} // namespace platform::cloud
