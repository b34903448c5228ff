#pragma once
#include <filesystem>

namespace platform {

// The per-user folder for saves, logs and local service state:
// $XDG_DATA_HOME/fennwick, else ~/.local/share/fennwick, else ./fennwick-data.
std::filesystem::path DefaultDataDir();

} // namespace platform
