/*
 * Creates and deletes a test's temporary folder, and locates the repository root.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fennwick-test-XXXXXX").string();
    // mkdtemp replaces the X's inside the string, so path_ is set only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Taking an error_code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path SourceDir() {
    if (const char* dir = std::getenv("FENNWICK_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
}

} // namespace testsupport
