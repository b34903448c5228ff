/*
 * Hands out the token signing key from a file, making that file on first use. The path is
 * inspected first and then read, and only a read that finds nothing and reports no error leads to
 * a new key. A file that is present but unfit is reported, not replaced.
 */
#include "platform/cloud_backend/SigningKey.h"

#include "platform/cloud_backend/SecretFile.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/core/Log.h"

#include <sys/stat.h>

#include <cstdio>

namespace platform::cloud {

std::optional<std::string> SigningKey::LoadOrCreate(const std::filesystem::path& path, std::string* error, bool* damaged) {
    if (damaged) *damaged = false;
    // A key others may read, or no file at all in its place, cannot sign
    // this player's sessions; a new key is made once the old one is aside.
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as not plain whatever its target.
    // Mode 0640 leaves 0040 under the mask and is refused; 0600 leaves 0 and passes.
    if (::lstat(path.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        if (error)
            *error = S_ISREG(info.st_mode) ? path.string() + " may be read by others (mode " + mode + ")"
                                           : path.string() + " is not a plain file";
        if (damaged) *damaged = true;
        return std::nullopt;
    }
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
    // Unlike a wrong mode or size, a read error leaves `damaged` false.
    if (!readError.empty()) {
        if (error) *error = readError;
        return std::nullopt;
    }
    std::string key = SecureRandom::Bytes(kSize);
    Log::AddSecret(key);
    // A key that could not be stored is not returned, as the next start would sign with another.
    if (!SecretFile::Write(path, key, error)) return std::nullopt;
    Log::Info("[Cloud] made a new signing key in {}", path.string());
    return key;
}

} // namespace platform::cloud
