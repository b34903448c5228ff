/*
 * Drives a cloud save mirror and the global analytics reporter over one shared message broker, and
 * checks which events come out at the first analytics backend. The fixture brings the analytics
 * service up, seeds a single coin record and builds the mirror over fake saves and a fake cloud.
 * The test then takes the mirror through a boot and a refused pause upload, stepping the frame
 * loop so that uploads and events can travel before it reads them back.
 */
#include "analytics/fixture/AnalyticsHarness.h"

#include "analytics/reporters/GlobalAnalyticReporter.h"
#include "analytics/reporters/INotificationLaunchState.h"
#include "cloud/save/CloudSaveMirror.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/SaveBlob.h"
#include "FakeCloudBackend.h"
#include "core/save/IAutoPersistent.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Cloud;
using Orchardy::Scripts::Analytics::GlobalAnalyticReporter;
using Orchardy::Scripts::Core::ESaveLoadReason;
using platform::analytics_sdk::Param;

namespace {

class Coins : public Orchardy::Scripts::Core::IAutoPersistent {
public:
    void OnLoaded(int) override {}
    int _coins = 0;
};

class NoPush final : public Orchardy::Scripts::Analytics::ILocalPushNotificationService,
                     public Orchardy::Scripts::Analytics::IRemotePushNotificationService {
public:
    bool IsAppOpenedFromNotification() const override { return false; }
};

// The mirror publishes on a broker the analytics reporter listens to, and the
// reporter's events reach the backends' sink: one record type on both sides.
struct CloudSaveAnalytics : ::testing::Test {
    CloudSaveAnalytics() {
        // The service has to exist before its pointer is copied into the dependencies below, where
        // it fills both the analytics and the loading role.
        h.service = std::make_shared<Orchardy::Scripts::Analytics::AnalyticService>(h.Deps());
        GlobalAnalyticReporter::Dependencies d;
        d.analytics = h.service;
        d.analyticsLoading = h.service;
        d.localPush = push;
        d.remotePush = push;
        d.loop = &h.loop;
        d.broker = &broker;
        reporter = std::make_unique<GlobalAnalyticReporter>(d);
        reporter->LoadDefaults();
        h.service->LoadDefaults();
        h.service->Initialize();
        h.app->Answer(true);
        h.remote->SetLoaded();
        // This body runs after the members are built, so the mirror already refers to the store
        // and registry while they are being filled. It is initialised later, by the test.
        store->SetString("Coins/_coins", "10");
        store->Commit();
        registry.Auto<Coins>("Coins").Field("_coins", &Coins::_coins);
    }
    ~CloudSaveAnalytics() override { mirror.Dispose(); }

    // The event's own keys as the first backend received them.
    std::vector<Param> Sent(const std::string& event) {
        h.loop.Step(3, 0.1);
        const auto records = h.EventsNamed("game_analytics", event);
        if (records.size() != 1) {
            // ASSERT macros need a void function, so the failure is recorded by hand. The empty
            // list then fails the caller's comparison as well.
            ADD_FAILURE() << event << " sent " << records.size() << " times";
            return {};
        }
        std::vector<Param> own;
        // Other keys on the record are dropped, which lets the test compare whole vectors. The
        // order in which the keys were sent still counts.
        for (const Param& p : records[0].params)
            if (p.key == "outcome" || p.key == "other_player" || p.key == "reason") own.push_back(p);
        return own;
    }

    analyticstest::AnalyticsHarness h;
    rx::MessageBroker broker;
    std::shared_ptr<NoPush> push = std::make_shared<NoPush>();
    std::unique_ptr<GlobalAnalyticReporter> reporter;
    Orchardy::Scripts::Core::PersistentRegistry registry;
    std::unique_ptr<platform::prefs::SqlitePreferences> store = platform::prefs::SqlitePreferences::OpenInMemory();
    CloudSaveState state{*store};
    cloudsavetest::FakeSaveService saves;
    cloudsavetest::FakeCloudBackend backend{h.loop};
    // Declared last because it takes references to the members above: they are constructed before
    // it and destroyed after it.
    CloudSaveMirror mirror{saves, state, backend, *store, registry,
                           CloudSaveMirror::Settings{"1.0", {}, nullptr, {}, &h.loop, &broker, {}}};
};

TEST_F(CloudSaveAnalytics, TheMirrorsBootOutcomeAndItsRefusedUploadReachTheSinkAsTheirEvents) {
    // Set before Initialize, which reports it. The "other-player" part comes out as other_player =
    // true, and "applied" after the semicolon as the outcome.
    state.bootOutcome = "other-player:p0;applied";
    state.cloudSeenThisSession = true;
    state.StoreFetched("L1", 1, "applied");
    // Another device of the player wrote rev 2 first: the pause upload is refused.
    const SaveBlob::KeyMap theirs{{"Coins/_coins", "99"}};
    backend.PutCloudText("save", SaveBlob::Build(&theirs, 2, 1, "1.0", backend.player, "aid", 1'700'000'000), "L-other");
    backend.http.Respond(cloudsavetest::kBatchUrl, platform::net::FakeHttpClient::Answer(409, R"({"code":5})"));
    mirror.Initialize();
    EXPECT_EQ(Sent("cloud_save_boot"),
              (std::vector<Param>{{"outcome", std::string("applied")}, {"other_player", true}}));

    store->SetString("Coins/_coins", "11");
    saves.SaveAll(ESaveLoadReason::AppPause);
    h.loop.Step(30, 0.1);
    ASSERT_TRUE(state.conflictThisSession);
    EXPECT_EQ(Sent("cloud_save_upload_rejected"),
              (std::vector<Param>{{"outcome", std::string("conflict")}, {"reason", std::string("AppPause")}}));
}

} // namespace
