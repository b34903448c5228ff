/*
 * Checks how boot diagnostics gather facts during a run and turn them into a short status line and
 * two longer support texts. The facts sit in static state shared by the tests, so the fixture
 * plugs in its fakes and calls AutoStart before a test, then stops the capture and empties the
 * environment after it. Errors arrive through platform::Log, while versions, ids, reachability and
 * pending names are set directly. Texts are compared whole where the layout matters and searched
 * line by line where an id or secret is disguised.
 */
#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootInitSentinel.h"

#include "core/identity/ICloudSaveState.h"
#include "core/identity/IIdentityState.h"
#include "core/identity/PlayerCode.h"
#include "platform/core/Log.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>

using namespace Orchardy::Scripts::Core;
using platform::device::Reachability;

namespace {

// Tests change the public fields after SetUp has already handed over the object's address, so the
// texts must read the identity when they are built.
class FakeIdentity : public Orchardy::Scripts::Cloud::IIdentityState {
public:
    std::optional<std::string> deviceId() const override { return device; }
    std::string idNamespace() const override { return "linux"; }
    bool hasDeviceOverride() const override { return overridden; }
    bool viewOnly() const override { return false; }
    std::optional<std::string> device;
    bool overridden = false;
};

class FakeCloudSave : public Orchardy::Scripts::Cloud::ICloudSaveState {
public:
    std::string lastOutcome() const override { return outcome; }
    std::string outcome;
};

// Newlines are added around both strings so the first and last lines can match and a partial line
// cannot: "PlayerId: ga-42" is not found inside "CloudPlayerId: ga-42".
bool HasLine(const std::string& text, const std::string& line) {
    return ("\n" + text + "\n").find("\n" + line + "\n") != std::string::npos;
}

class BootDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BootAnalytics::Configure({});
        // The environment holds the addresses of two fixture members, so it must be emptied before
        // the fixture is destroyed.
        BootDiagnostics::SetEnvironment({"1.4.2", "Linux", "Desk 9", "Debian 12", &identity, &cloudSave});
        BootDiagnostics::AutoStart();
    }
    void TearDown() override {
        // Some tests have already called Stop by now, and current() still returns the capture
        // then, so Stop has to accept a second call.
        if (BootDiagnostics::current()) BootDiagnostics::current()->Stop();
        BootAnalytics::Reset();
        // Drops the pointers to identity and cloudSave, which would otherwise dangle in static
        // state once this fixture is gone.
        BootDiagnostics::SetEnvironment({});
    }
    // Copies the text out, so tests using it compare content; the rebuild test calls
    // BuildStatusLine itself because it compares object identity.
    static std::string Status() { return *BootDiagnostics::BuildStatusLine(); }

    FakeIdentity identity;
    FakeCloudSave cloudSave;
};

TEST_F(BootDiagnosticsTest, StatusLineShowsVersionCatalogCodeNetworkErrorAndPending) {
    EXPECT_EQ(Status(), "v1.4.2");
    BootDiagnostics::setCatalogVersion("1.4.2");
    EXPECT_EQ(Status(), "v1.4.2") << "a catalog of the app's own version needs no suffix";
    BootDiagnostics::setCatalogVersion("1.4.1");
    EXPECT_EQ(Status(), "v1.4.2 [c1.4.1]");

    BootDiagnostics::setCloudPlayerId("abc");
    BootDiagnostics::SetReachability(Reachability::NotReachable);
    // Only the text before the line break may reach the status line, which keeps the error to one
    // row.
    platform::Log::Error("Content catalog refused\nsecond line");
    BootDiagnostics::SetPending("RemoteConfigService, PurchaseService");
    const std::string head = fmt::format("v1.4.2 [c1.4.1] ({})", *Identity::PlayerCode::From("abc"));
    // The network state follows the head on the same row, then the error and the pending names
    // take a row each.
    EXPECT_EQ(Status(),
              head + std::string(" net:NotReachable\nContent catalog refused\npending: RemoteConfigService, PurchaseService"));

    // A local network adds no net: part, Clear removes the error row and an empty pending text
    // removes its row. Catalog version and player code stay, so the line shrinks back to the head.
    BootDiagnostics::SetReachability(Reachability::ReachableViaLocalAreaNetwork);
    BootDiagnostics::current()->Clear();
    BootDiagnostics::SetPending("");
    EXPECT_EQ(Status(), head);
}

TEST_F(BootDiagnosticsTest, StatusLineIsRebuiltOnlyWhenAShownValueChanges) {
    const auto first = BootDiagnostics::BuildStatusLine();
    EXPECT_EQ(BootDiagnostics::BuildStatusLine(), first);
    // Both setters write the value already held after AutoStart, which must not invalidate the
    // cached line.
    BootDiagnostics::setCatalogVersion("");
    BootDiagnostics::SetPending("");
    BootDiagnostics::contentBytes = 5; // not shown in the line
    EXPECT_EQ(BootDiagnostics::BuildStatusLine(), first) << "unchanged values keep the same line object";

    BootDiagnostics::SetReachability(Reachability::ReachableViaCarrierDataNetwork);
    const auto second = BootDiagnostics::BuildStatusLine();
    EXPECT_NE(second, first) << "the first reading counts as a change";
    BootDiagnostics::SetReachability(Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(BootDiagnostics::BuildStatusLine(), second);
    // A logged error also has to invalidate the cache, although no setter of the diagnostics was
    // called.
    platform::Log::Error("boom");
    EXPECT_NE(BootDiagnostics::BuildStatusLine(), second);
}

TEST_F(BootDiagnosticsTest, OnlyTheFirstErrorIsKeptAndWarningsNeverCount) {
    platform::Log::Warning("just a warning");
    platform::Log::Info("fine");
    EXPECT_FALSE(BootDiagnostics::current()->hasError());

    // The stored error is the first line with spaces and the carriage return trimmed, so "  first
    // failure  \r\nstack" becomes "first failure".
    platform::Log::Error("  first failure  \r\nstack");
    platform::Log::Error("second failure");
    EXPECT_EQ(BootDiagnostics::current()->firstError(), "first failure");

    // Stop comes first so that the later error finds no listener. Clear is needed as well, because
    // the first failure would otherwise still be held and hasError would stay true.
    BootDiagnostics::current()->Stop();
    BootDiagnostics::current()->Clear();
    platform::Log::Error("after stop");
    EXPECT_FALSE(BootDiagnostics::current()->hasError());
}

TEST_F(BootDiagnosticsTest, LongFirstErrorIsCutTo139CharactersAndAnEllipsis) {
    // 140 characters is the longest text left whole. One more gives 139 characters plus the
    // ellipsis, which is again 140 characters on screen, though the ellipsis takes three bytes in
    // UTF-8.
    const std::string exact(140, 'e');
    EXPECT_EQ(BootDiagnostics::Shorten(exact), exact);
    const std::string tooLong(141, 'e');
    std::string cut(139, 'e');
    cut.append("…");
    EXPECT_EQ(BootDiagnostics::Shorten(tooLong), cut);
    // A blank first line yields an empty result; the search does not move on to "rest".
    EXPECT_EQ(BootDiagnostics::Shorten("   \nrest"), "");
}

TEST_F(BootDiagnosticsTest, AutoStartResetsTheRunAndReplacesTheCapture) {
    BootDiagnostics::setPlayerId("p1");
    BootDiagnostics::cloudOutcome = "restored";
    BootDiagnostics::initPassCompleted = true;
    platform::Log::Error("old run");
    // Kept for an address comparison and not dereferenced after AutoStart, since the capture it
    // points to may be gone by then.
    BootDiagnostics* before = BootDiagnostics::current();

    BootDiagnostics::AutoStart();
    EXPECT_NE(BootDiagnostics::current(), before);
    EXPECT_EQ(BootDiagnostics::playerId(), "");
    EXPECT_EQ(BootDiagnostics::cloudOutcome, "");
    EXPECT_FALSE(BootDiagnostics::initPassCompleted);
    EXPECT_FALSE(BootDiagnostics::current()->hasError());
    // The version still shows, so AutoStart clears the facts of the run but leaves the environment
    // in place.
    EXPECT_EQ(Status(), "v1.4.2");
}

TEST_F(BootDiagnosticsTest, SentinelMarksTheInitPassComplete) {
    BootInitSentinel sentinel;
    // SetUp's AutoStart left the flag false, so a true value here comes from Initialize.
    sentinel.Initialize();
    EXPECT_TRUE(BootDiagnostics::initPassCompleted);
}

TEST_F(BootDiagnosticsTest, SupportTextsBeforeAnythingIsKnownUseTheirFallbacks) {
    // Null identity and cloud save pointers are allowed and lead to the "unavailable" and "none"
    // fallbacks.
    BootDiagnostics::SetEnvironment({"1.4.2", "Linux", "Desk 9", "Debian 12", nullptr, nullptr});
    // No boot stage is passed, which gives "Boot: unknown". There is no Identity line either; it
    // appears when a device override is set.
    EXPECT_EQ(BootDiagnostics::BuildSupportIdBlock(std::nullopt),
              "Version: 1.4.2\nPlayerId: not read yet\nCloudPlayerId: not signed in\nPlayerCode: not signed in\n"
              "DeviceId: unavailable\nExternalId: unavailable\nCloudSave: rev=0 none\nDevice: Desk 9 / Debian 12\n"
              "Boot: unknown\nNet: not read");
    // The context differs from the id block in layout: it opens with a heading, explains the
    // missing player id, and puts the system next to the platform instead of the device.
    EXPECT_EQ(BootDiagnostics::BuildSupportContext("Bootstrap"),
              "---- Loading screen ----\nVersion: 1.4.2\nPlayerId: not read yet (save not loaded)\n"
              "CloudPlayerId: not signed in\nPlayerCode: not signed in\nDeviceId: unavailable\n"
              "ExternalId: unavailable\nCloudSave: rev=0 none\nContent: none\nPlatform: Linux / Debian 12\n"
              "Device: Desk 9\nBoot: Bootstrap\nNet: not read\nFirstError: none\nPending: none");
}

TEST_F(BootDiagnosticsTest, SupportTextsCarryTheRunsFactsButNeverTheDeviceIdOrSecrets) {
    identity.device = "dev-7f3a9c22-secret-device";
    identity.overridden = true;
    cloudSave.outcome = "kept";
    BootDiagnostics::setPlayerId("ga-42");
    BootDiagnostics::setCloudPlayerId("abc");
    BootDiagnostics::contentOutcome = "downloaded";
    BootDiagnostics::contentBytes = 2048;
    BootDiagnostics::contentMs = 310;
    BootDiagnostics::SetReachability(Reachability::NotReachable);
    BootDiagnostics::SetPending("PurchaseService");
    // The secret is registered before the error that contains it, so it is known whether masking
    // happens on logging or on building the text.
    platform::Log::AddSecret("tok-abcdef123456");
    platform::Log::Error("sign-in refused for tok-abcdef123456");

    const std::string idBlock = BootDiagnostics::BuildSupportIdBlock("Bootstrap");
    const std::string context = BootDiagnostics::BuildSupportContext("Bootstrap");
    // Secrets are registered globally and would carry over into later tests. They are cleared only
    // after both texts exist, so masking stays in force while they are built.
    platform::Log::ClearSecrets();

    for (const std::string& text : {idBlock, context}) {
        EXPECT_TRUE(HasLine(text, "PlayerId: ga-42")) << text;
        EXPECT_TRUE(HasLine(text, "CloudPlayerId: abc"));
        EXPECT_TRUE(HasLine(text, "PlayerCode: " + *Identity::PlayerCode::From("abc")));
        EXPECT_TRUE(HasLine(text, "Identity: device-override"));
        EXPECT_TRUE(HasLine(text, "CloudSave: rev=0 kept")) << "the stored outcome stands in for this run's";
        EXPECT_TRUE(HasLine(text, "Net: NotReachable"));
        EXPECT_EQ(text.find("secret-device"), std::string::npos) << "device id must not leave in the clear";
        EXPECT_EQ(text.find("tok-abcdef123456"), std::string::npos);
        EXPECT_EQ(text.back() == '\n', false);
    }
    // The device id appears as a "#" form, and the external id puts the namespace from the fake,
    // "linux", in front of it.
    EXPECT_NE(idBlock.find("\nDeviceId: #"), std::string::npos);
    EXPECT_NE(idBlock.find("\nExternalId: linux:#"), std::string::npos);
    EXPECT_TRUE(HasLine(context, "Content: downloaded 2048 bytes 310 ms"));
    EXPECT_TRUE(HasLine(context, "Pending: PurchaseService"));
    EXPECT_NE(context.find("\nFirstError: sign-in refused for "), std::string::npos);

    // Once this run has its own outcome it replaces the stored "kept", and the revision is shown
    // with it.
    BootDiagnostics::cloudRev = 12;
    BootDiagnostics::cloudOutcome = "restored";
    EXPECT_TRUE(HasLine(BootDiagnostics::BuildSupportIdBlock("Bootstrap"), "CloudSave: rev=12 restored"));
}

} // namespace
