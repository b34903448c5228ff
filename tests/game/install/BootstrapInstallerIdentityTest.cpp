/*
 * Starts the whole game over an identity, a cloud state and an analytics object made beforehand,
 * and checks that the services work with them. The parameterised fixture covers an owner device
 * and a view-only one: its constructor fills the installer, then StartUntilLoaded binds, starts
 * and steps the loop until loading ends. Results are read from the analytics card and from the
 * requests the fake backend recorded. The last test starts without an identity and counts the log
 * line this causes.
 */
#include "GameStart.h"

#include "core/identity/IIdentityState.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/FakeCloudBackend.h"
#include "core/save/ISaveService.h"
#include "data/remote_config/TelemetryBootstrapService.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/net/HttpRequest.h"
#include "support/LogLines.h"

#include <algorithm>

namespace {

using namespace Orchardy::Scripts::Core;
namespace Cloud = Orchardy::Scripts::Cloud;
using installtest::GameStart;

// Answers with constants except for viewOnly, so the two parameter runs differ in that flag alone.
class FixedIdentity final : public Cloud::IIdentityState {
public:
    explicit FixedIdentity(bool viewOnly) : _viewOnly(viewOnly) {}
    std::optional<std::string> deviceId() const override { return "0123456789abcdef0123456789abcdef"; }
    std::string idNamespace() const override { return "ssaid1"; }
    bool hasDeviceOverride() const override { return false; }
    bool viewOnly() const override { return _viewOnly; }

private:
    bool _viewOnly;
};

// Records the initialised flag and the user card for the test to read back; the tracking calls are
// ignored.
class CardAnalytics final : public platform::analytics_sdk::IGameAnalytics {
public:
    // The assignment yields true, so one expression both records the call and reports success.
    bool Initialize(const platform::analytics_sdk::GameAnalyticsConfig&) override { return initialized = true; }
    bool isInitialized() const override { return initialized; }
    void TrackCustomEvent(std::string_view, platform::analytics_sdk::Params) override {}
    void LevelUp(int) override {}
    // A repeated key overwrites the earlier value. Indexing the map takes a std::string, hence the
    // conversion from the view.
    void SetUserCardProperty(std::string_view key, std::string_view value) override { card[std::string(key)] = value; }
    const std::map<std::string, std::string, std::less<>>& userCard() const override { return card; }
    void StartPurchaseAutoTracking() override {}
    void TrackPurchase(const platform::analytics_sdk::PurchaseInfo&) override {}
    platform::analytics_sdk::FaultSwitch& faults() override { return faultSwitch; }

    bool initialized = false;
    std::map<std::string, std::string, std::less<>> card;
    platform::analytics_sdk::FaultSwitch faultSwitch;
};

// The game over the boot's identity and cloud state, as the app hands them
// over once the gate's pass has run; parameter: the device is view-only.
struct IdentityStart : GameStart, testing::WithParamInterface<bool> {
    // The loop is a member of the base fixture, so it already exists when this initialiser uses
    // it.
    std::shared_ptr<cloudsavetest::FakeCloudBackend> backend = std::make_shared<cloudsavetest::FakeCloudBackend>(loop);
    std::shared_ptr<CardAnalytics> analytics = std::make_shared<CardAnalytics>();
    std::shared_ptr<FixedIdentity> identity = std::make_shared<FixedIdentity>(GetParam());

    IdentityStart() {
        installer.platform.cloudBackend = backend;
        installer.platform.gameAnalytics = analytics;
        // The preferences are dereferenced here, so the base fixture, which is constructed first,
        // must have set them.
        installer.cloudSaveState = std::make_shared<Cloud::CloudSaveState>(*installer.platform.preferences);
        // The boot's download saw the cloud, so this session may upload.
        installer.cloudSaveState->cloudSeenThisSession = true;
        installer.cloudSaveState->serverSaidNoKey = true;
        installer.identityState = identity;
        // Gameplay replaces the base scene; as in the app, the switch outlives it.
        installer._globalEventSystemInstance = scenes.persistentScene().CreateNode("Events")->AddComponent<GlobalEventSystem>();
        BootDiagnostics::setCloudPlayerId("cloud-player-7");
    }
    // The id is static state and would otherwise reach tests that run later in the same process.
    ~IdentityStart() override { BootDiagnostics::setCloudPlayerId(""); }

    // Writes the mirror sent to the cloud's save endpoint.
    long Uploads() const {
        const auto& sent = backend->http.requests();
        // Counts the recorded requests that are not a GET, so a GET followed by one write gives 1.
        return std::count_if(sent.begin(), sent.end(), [](const platform::net::HttpRequest& request) {
            return request.method != platform::net::HttpMethod::Get;
        });
    }

    void StartUntilLoaded() {
        InitialiseContent();
        installer.InstallBindings(container);
        container.Start(loop);
        container.Resolve<TelemetryBootstrapService>()->Init("player-1", [](bool) {});
        for (int frame = 0; frame < 1200 && !AllLoaded(); ++frame) loop.Step(1, 1.0f / 60);
        // The loop above allows 1200 steps of 1/60 s, twenty simulated seconds. A failed ASSERT
        // returns from this helper only, so the caller has to look at HasFatalFailure before going
        // on.
        ASSERT_TRUE(AllLoaded());
    }
};

TEST_P(IdentityStart, TheMirrorAndAnalyticsReadTheBootsIdentity) {
    const bool viewOnly = GetParam();
    StartUntilLoaded();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(container.Resolve<Cloud::IIdentityState>(), identity) << "the boot's object, not a copy";

    ASSERT_TRUE(analytics->initialized);
    EXPECT_EQ(analytics->card.contains("cloud_player_id"), !viewOnly) << "a view-only device does not name its cloud player";

    ASSERT_NE(container.TryResolve<Cloud::CloudSaveMirror>(), nullptr);
    // Drops the requests made during start-up, so the count below covers this one save. The ten
    // steps that follow it give the upload time to go out.
    backend->http.ClearRequests();
    container.Resolve<ISaveService>()->SaveAll(ESaveLoadReason::AppPause);
    loop.Step(10, 1.0f / 60);
    EXPECT_EQ(Uploads(), viewOnly ? 0 : 1) << "a view-only device never uploads its save";
}

// Bool yields false and then true, which the lambda turns into the run names Owner and ViewOnly.
INSTANTIATE_TEST_SUITE_P(ViewOnly, IdentityStart, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("ViewOnly") : std::string("Owner");
});

TEST_F(GameStart, WithoutTheBootsIdentityNothingIsBoundAndItIsSaidOnce) {
    InitialiseContent();
    // The log may already hold this line from an earlier start, so the test compares against the
    // count taken before the install.
    const int before = testsupport::LogLinesWith("no identity state from the boot");
    installer.InstallBindings(container);
    container.Start(loop);
    EXPECT_EQ(testsupport::LogLinesWith("no identity state from the boot"), before + 1);
    EXPECT_EQ(container.TryResolve<Cloud::IIdentityState>(), nullptr);
}

} // namespace
