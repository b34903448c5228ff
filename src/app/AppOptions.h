#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    // Frames to run before a clean quit; empty means run until the player quits.
    std::optional<long long> frames;
    std::filesystem::path dataDir;
};

// Parses the command line. Returns the exit code to leave with when parsing
// ends the run (--help, a bad flag), or nothing to go on.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

} // namespace app
