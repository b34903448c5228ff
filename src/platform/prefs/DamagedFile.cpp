#include "platform/prefs/DamagedFile.h"

#include "platform/core/Clock.h"

#include <fmt/format.h>

#include <ctime>
#include <string_view>
#include <system_error>

namespace platform::prefs {
namespace {

std::string FormatStamp(platform::UtcTime time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Picks a name no earlier move used, so two recoveries within one second
// never overwrite the first file kept for inspection.
std::filesystem::path FreeAsideName(const std::filesystem::path& file, const platform::IUtcClock& clock) {
    std::filesystem::path base = WithSuffix(file, ".corrupt-" + FormatStamp(clock.UtcNow()));
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n) {
        candidate = WithSuffix(base, "-" + std::to_string(n));
    }
    return candidate;
}

} // namespace

// The log and journal belong to the database they sit beside: they travel
// with it, or SQLite would replay them into the fresh store.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file, const IUtcClock& clock,
                                                          std::string* error) {
    std::filesystem::path aside = FreeAsideName(file, clock);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        if (error) *error = fmt::format("cannot move the unreadable store {} aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    for (std::string_view sidecar : {"-wal", "-journal"}) {
        std::filesystem::path from = WithSuffix(file, sidecar);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(aside, sidecar), ec);
        if (ec) {
            if (error) *error = fmt::format("cannot move {} aside: {}", from.string(), ec.message());
            return std::nullopt;
        }
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

} // namespace platform::prefs
