#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system temp folder, removed with its contents when
// the object goes out of scope. Tests never share one.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The repository root, for tests that read shipped files (assets, data tables).
std::filesystem::path SourceDir();

} // namespace testsupport
