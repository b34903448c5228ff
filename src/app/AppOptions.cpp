/*
 * Turns the command line into AppOptions, or into an exit code when the app should stop at once.
 * Values are checked while CLI11 parses; those that need a "not given" state are held in locals
 * and copied over after parsing succeeds. Options bound directly to the output may already have
 * changed it when parsing fails, so it should not be used after an exit code.
 */
#include "app/AppOptions.h"

#include "bot/GameClock.h"
#include "platform/core/DataDir.h"

#include <CLI/CLI.hpp>

#include <charconv>

#ifndef FENNWICK_ASSET_DIR
// Used when the build defines no folder; being relative, it depends on the working directory.
#define FENNWICK_ASSET_DIR "assets"
#endif

namespace app {
namespace {

// Upper limit for either side, inclusive.
constexpr int kMaxSide = 16384;

bool ParseSide(std::string_view text, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "960px" fails, as do an empty side, a number too large
    // for int and anything outside 1 to kMaxSide.
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSide) return false;
    out = value;
    return true;
}

} // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x of either case: "540x960" gives "540" and "960", while "540x960x2"
    // leaves "960x2", which ParseSide rejects.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(std::string_view(text).substr(0, x), w) || !ParseSide(std::string_view(text).substr(x + 1), h))
        return false;
    // Written only once both sides are valid, so a failed call leaves the caller's values as they
    // were.
    width = w;
    height = h;
    return true;
}

// An empty result means carry on; a number is the exit code for the process, including 0 after
// --help.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Fennwick, a merge puzzle game", "fennwick"};
    std::string dataDir;
    // The check on the option refuses negative input, so -1 can only mean that it was not given,
    // and --frames 0 stays distinct from no limit.
    long long frames = -1;
    cli.add_flag("--headless", out.headless, "Run without a window or an audio device; frames step at a fixed 1/60 s as fast as possible");
    cli.add_flag("--demo", out.demo, "Show the engine demo scene instead of booting the game");
    cli.add_option("--frames", frames, "Run N frames, then quit cleanly")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saves and logs (default $XDG_DATA_HOME/fennwick, else ~/.local/share/fennwick)");
    int addCoins = -1;
    cli.add_option("--add-coins", addCoins, "Debug: once gameplay has begun, add N coins to the wallet")
        ->check(CLI::NonNegativeNumber);
    std::string dumpLoadedRecords;
    cli.add_option("--dump-loaded-records", dumpLoadedRecords,
                   "Diagnostic: write the records the save service finds at its start to this JSON file");
    cli.add_option("--heartbeat", out.heartbeat, "Diagnostic (headless): log \"[App] frame N\" every N frames")
        ->check(CLI::NonNegativeNumber);
    std::string screenshot;
    std::string size;
    cli.add_option("--screenshot", screenshot, "After the last frame, write it to this PNG file (with --headless it is drawn off-screen)");
    cli.add_option("--size", size, "Output size in pixels, WxH (default 540x960)")
        ->check([](const std::string& text) {
            // Throwaway targets: the check only judges the text, and CLI11 takes an empty string
            // as valid and any other as the error message.
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? std::string() : std::string("expected WxH, e.g. 540x960");
        });
    long long botSeed = -1;
    int botLevel = -1;
    // The returned option is kept so that the bot settings below can require it; giving one of
    // them without --bot is a parse error.
    auto* bot = cli.add_option("--bot", botSeed, "With --headless: a bot plays the game with this seed on a game clock stepped with the frames")
                    ->check(CLI::NonNegativeNumber);
    cli.add_option("--minutes", out.botMinutes, "With --bot: stop once the game clock reaches N minutes (default 30)")
        ->check(CLI::PositiveNumber)
        ->needs(bot);
    cli.add_option("--bot-level", botLevel, "With --bot: stop on reaching player level L")->check(CLI::PositiveNumber)->needs(bot);
    std::string botStart;
    cli.add_option("--bot-start", botStart, "With --bot on a fresh data folder: the game clock starts on this day (YYYY-MM-DD) at 09:00 UTC")
        ->check([](const std::string& text) {
            std::string why;
            // The same function that later converts the date also validates it, so its own reason
            // becomes the error shown.
            return bot::GameClock::StartOn(text, &why) ? std::string() : why;
        })
        ->needs(bot);
    cli.add_flag("--bot-buys", out.botBuys, "With --bot: the bot also buys offers priced in real money from the local store")->needs(bot);
    int deliverNotification = 0;
    cli.add_option("--deliver-notification", deliverNotification,
                   "Show the scheduled notification with this id from the data folder on the desktop, then quit")
        ->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
        // Thrown inside the try because ValidationError is a ParseError, so this rule ends with
        // the same message and exit code handling as the others.
        if (botSeed >= 0 && !out.headless) throw CLI::ValidationError("--bot", "needs --headless");
    } catch (const CLI::ParseError& e) {
        // Prints the help text or the error and returns the matching exit code.
        return cli.exit(e);
    }
    out.arguments.assign(argv, argv + argc);
    if (frames >= 0) out.frames = frames;
    if (addCoins >= 0) out.addCoins = addCoins;
    // Seed 0 is valid, hence the comparison with the -1 marker rather than with 0.
    if (botSeed >= 0) out.botSeed = static_cast<uint64_t>(botSeed);
    if (botLevel > 0) out.botLevel = botLevel;
    if (!botStart.empty()) out.botStart = bot::GameClock::StartOn(botStart);
    if (deliverNotification > 0) out.deliverNotification = deliverNotification;
    // The result can be ignored since the check already accepted this text; without --size the
    // default width and height stay.
    if (!size.empty()) ParseSize(size, out.width, out.height);
    out.screenshot = screenshot;
    out.dumpLoadedRecords = dumpLoadedRecords;
    out.assetsDir = FENNWICK_ASSET_DIR;
    // An empty --data-dir counts as not given and falls back to the default folder.
    out.dataDir = dataDir.empty() ? platform::DefaultDataDir() : std::filesystem::path(dataDir);
    return std::nullopt;
}

} // namespace app
