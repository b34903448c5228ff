/*
 * Checks the rules that guard remote content: when a silent download counts as stalled, whether a
 * catalogue's name fits the app version, and which environment folders a release build may fetch
 * from. The two text policies work on strings alone, answering with a bool and putting their
 * explanation in an optional. The last test applies them to the real assets in the source tree, so
 * content that the app would refuse fails here first.
 */
#include "data/download/CatalogNamePolicy.h"
#include "data/download/DownloadStallClock.h"
#include "data/download/RemotePathPolicy.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace Orchardy::Scripts::Core;

TEST(DownloadStallClock, CountsFromTheFirstObservationAndEachChange) {
    DownloadStallClock clock(1000);
    EXPECT_FALSE(clock.isStalled()) << "nothing observed yet";
    // Counting starts at the first observation: at 5000 the whole 1000 ms are left, whatever time
    // passed before.
    clock.Observe(5000, 0);
    EXPECT_EQ(clock.remainingIdleMs(), 1000);
    // The byte count is unchanged and 999 ms have gone by, one short of the limit.
    clock.Observe(5999, 0);
    EXPECT_FALSE(clock.isStalled());
    // This makes 6000, exactly 1000 ms after the start: reaching the limit already counts as a
    // stall.
    clock.Observe(5500 + 500, 0);
    EXPECT_TRUE(clock.isStalled());
    // A changed byte count ends the stall and restarts the count from 6100.
    clock.Observe(6100, 1);
    EXPECT_FALSE(clock.isStalled());
    EXPECT_EQ(clock.remainingIdleMs(), 1000);
}

TEST(CatalogNamePolicy, VersionFromHashUrl) {
    // The version is what stands between catalog_ and .hash, dots included.
    EXPECT_EQ(CatalogNamePolicy::VersionFromHashUrl("https://cdn.example/live/catalog_1.4.2.hash"), "1.4.2");
    EXPECT_FALSE(CatalogNamePolicy::VersionFromHashUrl(""));
    EXPECT_FALSE(CatalogNamePolicy::VersionFromHashUrl("https://cdn.example/live/catalog_1.4.2.json"));
    // Here catalog_1 is a folder; the version is taken from the file name alone.
    EXPECT_FALSE(CatalogNamePolicy::VersionFromHashUrl("https://cdn.example/catalog_1/x.hash"));
}

TEST(CatalogNamePolicy, IsMismatchCases) {
    // The hash address names version 0.1.0, so this one text serves both the agreeing row and the
    // row that asks for 0.2.0.
    const std::string matching = R"({"locations": [{"key": "RemoteCatalogHash", "id": "https://c/live/catalog_0.1.0.hash"}]})";
    struct Case {
        std::string settings, version;
        bool mismatch;
        std::string reasonStart;
    };
    for (const Case& c : std::vector<Case>{
             {"", "0.1.0", true, "content settings file is missing"},
             {matching, "", true, "app version setting is empty"},
             {R"({"locations": []})", "0.1.0", true, "content settings have no remote catalogue"},
             {matching, "0.2.0", true, "remote catalog name does not match the app version 0.2.0: https://c/live/"},
             {matching, "0.1.0", false, ""},
         }) {
        std::optional<std::string> reason;
        EXPECT_EQ(CatalogNamePolicy::IsMismatch(c.settings, c.version, reason), c.mismatch) << c.version;
        // rfind from position 0 finding a match at 0 means "starts with". The matching row's
        // expected start is empty and fits any reason, so only the bool is really checked there.
        EXPECT_EQ(reason.value_or("").rfind(c.reasonStart, 0), 0u) << reason.value_or("<none>");
    }
}

TEST(RemotePathPolicy, ReleaseBuildsOnlyFetchFromLive) {
    struct Case {
        std::string catalog;
        bool development;
        bool blocked;
        std::string reason;
    };
    // One non-live address among live ones is enough to block. A folder such as mydev is not taken
    // for dev and is refused as unrecognisable, while local/dev passes because it is not a remote
    // address. Development builds let through what release builds refuse.
    for (const Case& c : std::vector<Case>{
             {R"({"url": "https://cdn/dev/bundle"})", false, true, "remote content path is not live: dev/"},
             {R"({"a": "https://cdn/live/a", "b": "https://cdn/staging/b"})", false, true,
              "remote content path is not live: staging/"},
             {R"({"a": "https://cdn/live/a", "b": "https://cdn/live/b"})", false, false, ""},
             {R"({"a": "https://cdn/mydev/a"})", false, true,
              "remote content present but its environment folder is not recognisable"},
             {R"({"a": "local/dev/a"})", false, false, ""},
             {R"({"url": "https://cdn/dev/bundle"})", true, false, ""},
             {"", true, false, ""},
         }) {
        std::optional<std::string> reason;
        EXPECT_EQ(RemotePathPolicy::IsBlocked(c.catalog, c.development, reason), c.blocked) << c.catalog;
        // An unset reason and an empty one count as equal here, so the rows that pass do not
        // settle which of the two is returned.
        EXPECT_EQ(reason.value_or(""), c.reason) << c.catalog;
    }
    std::optional<std::string> reason;
    // An empty catalogue passes in development, as the last row shows, but blocks a release build.
    // Only the presence of a reason is checked, not its wording.
    EXPECT_TRUE(RemotePathPolicy::IsBlocked("", false, reason));
    EXPECT_TRUE(reason);
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string, so callers have to check for that before
// parsing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

using namespace Orchardy::Scripts::Core;

// The content this build ships, checked as a release pipeline would before
// handing it out: every catalogue in assets/content is the one of this app
// version (a stale or renamed one fails here, not in the status line), its
// own version agrees, and a release build would not refuse it.
TEST(ShippedContent, TheCatalogueIsNamedAfterTheAppVersionAndShipsForRelease) {
    // Reads the source tree itself, not a temporary folder, so the result depends on the assets
    // checked in.
    const std::filesystem::path assets = testsupport::SourceDir() / "assets";
    const auto shipped = nlohmann::json::parse(ReadText(assets / "platform" / "content.json"));
    const std::filesystem::path folder = assets / shipped.value("folder", "");
    int catalogues = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The extension is what follows the last dot, so catalog_0.1.0.hash counts as .hash
        // despite the dots in its version.
        if (!name.starts_with("catalog_") || entry.path().extension() != ".hash") continue;
        ++catalogues;
        SCOPED_TRACE(name);
        // The settings the content build writes: where the app finds its catalogue's hash.
        const nlohmann::json settings = {
            {"locations", {{{"key", CatalogNamePolicy::REMOTE_HASH_KEY}, {"id", shipped.value("folder", "") + "/" + name}}}}};
        std::optional<std::string> reason;
        EXPECT_FALSE(CatalogNamePolicy::IsMismatch(settings.dump(), FENNWICK_VERSION, reason)) << reason.value_or("");

        std::filesystem::path catalogue = entry.path();
        // Swaps only the last extension: catalog_0.1.0.hash becomes catalog_0.1.0.json.
        catalogue.replace_extension(".json");
        const std::string text = ReadText(catalogue);
        // This stops the test before the parse below, which would throw on empty text.
        ASSERT_FALSE(text.empty()) << "the hash file has its catalogue beside it";
        EXPECT_EQ(nlohmann::json::parse(text).value("appVersion", ""), FENNWICK_VERSION);
        // Passing false applies the release rules, the stricter of the two.
        EXPECT_FALSE(RemotePathPolicy::IsBlocked(text, false, reason)) << reason.value_or("");
    }
    // Without this count a folder with no catalogue would pass, as none of the checks in the loop
    // would have run.
    EXPECT_EQ(catalogues, 1) << "one catalogue, this version's";
    EXPECT_FALSE(shipped.contains("appVersion")) << "the version is the app's, set in the build only";
}

} // namespace
