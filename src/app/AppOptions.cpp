#include "app/AppOptions.h"

#include "platform/core/DataDir.h"

#include <CLI/CLI.hpp>

namespace app {

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Fennwick, a merge puzzle game", "fennwick"};
    std::string dataDir;
    long long frames = -1;
    cli.add_flag("--headless", out.headless, "Run without a window or an audio device; frames step at a fixed 1/60 s as fast as possible");
    cli.add_option("--frames", frames, "Run N frames, then quit cleanly")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saves and logs (default $XDG_DATA_HOME/fennwick, else ~/.local/share/fennwick)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (frames >= 0) out.frames = frames;
    out.dataDir = dataDir.empty() ? platform::DefaultDataDir() : std::filesystem::path(dataDir);
    return std::nullopt;
}

} // namespace app
