#pragma once
#include <cstdint>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    // Shows the engine's demo scene instead of booting the game.
    bool demo = false;
    // Frames to run before a clean quit; empty means run until the player quits.
    std::optional<long long> frames;
    std::filesystem::path dataDir;
    // Where to write a PNG of the last frame drawn; empty writes none.
    std::filesystem::path screenshot;
    // Output size in pixels: the window's, or the off-screen surface's.
    int width = 540;
    int height = 960;
    // Debug: coins added to the wallet once gameplay has begun.
    std::optional<int> addCoins;
    // Diagnostic: the file the records found in the store at the save
    // service's start are written to (docs/save-format.md); empty: none.
    std::filesystem::path dumpLoadedRecords;
    // Diagnostic (headless): a log line "[App] frame N" every that many
    // frames, so a test can tell how far a run got; 0: none.
    long long heartbeat = 0;
    // Content folder (art, fonts, templates).
    std::filesystem::path assetsDir;
    // Headless only: the bot plays with this seed (every random source of the
    // game follows it) on a game clock stepped with the frames.
    std::optional<uint64_t> botSeed;
    // The bot's run ends once the game clock (kept across restarts) reaches this many minutes.
    int botMinutes = 30;
    // The bot's run also ends on reaching this player level.
    std::optional<int> botLevel;
    // The bot's game clock starts on this day (--bot-start), unless the data
    // folder keeps a clock of its own; none: bot::GameClock's default start.
    std::optional<std::chrono::seconds> botStart;
    // The bot also buys with real money from the local store (--bot-buys).
    bool botBuys = false;
    // Shows this scheduled notification of the data folder on the desktop and
    // ends: what a timer handed to the service manager runs after the game quit.
    std::optional<int> deliverNotification;
    // The command line as started (argv[0] first), so a relaunch repeats it.
    std::vector<std::string> arguments;
};

// "540x960" -> width and height; false for anything else (sizes 1..16384).
bool ParseSize(const std::string& text, int& width, int& height);

// Parses the command line. Returns the exit code to leave with when parsing
// ends the run (--help, a bad flag), or nothing to go on.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

} // namespace app
