/*
 * Runs AdMediationService against a scripted SDK and checks the caller's callbacks, the analytics
 * messages sent over a broker and the service's loading state. Make builds the service, which
 * starts the SDK's initialisation; a test then fires the stored SDK callbacks itself and moves
 * time with Wait, so a whole advert plays out without real delays. The last two tests cover
 * AttributionPurchaseTracker, which turns a product and a nested JSON receipt into a line of a
 * report file and must keep faults from its caller.
 */
#include "shop/ads/AdMediationService.h"
#include "shop/ads/AttributionPurchaseTracker.h"
#include "shop/ads/EAdPlacements.h"

#include "analytics/messages/purchase/AdvertisementRequestedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShowFailedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShownAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialShownAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "shop/ShopTestFakes.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics_sdk/FaultSwitch.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/attribution/LocalAttribution.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/store/StoreTypes.h"

#include "support/LogLines.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace adstest {
namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Shop;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::Purchase;
using platform::ads::AdType;
using platform::ads::ConsentStatus;
using Core::ELoadingState;

// The SDK as the test scripts it: it keeps the listeners, holds a ready flag
// per type and emits the advert callbacks when told.
class ScriptedSdk final : public platform::ads::IAdMediation {
public:
    // The callback is stored and not called, so a test decides whether consent or initialisation
    // answers first.
    void ShowConsentIfRequired(std::function<void(ConsentStatus)> onCompleted) override { consent = std::move(onCompleted); }
    ConsentStatus consentStatus() const override { return ConsentStatus::Unknown; }
    // The attempt is counted before the throw, so rejected attempts are included. A new attempt
    // replaces the stored callback, and a throwing one leaves the earlier callback in place.
    void Initialize(const platform::ads::InitOptions& o, std::function<void(const platform::ads::InitResult&)> done) override {
        ++initializations;
        options = o;
        if (throws) throw std::runtime_error("sdk busy");
        initialized = std::move(done);
    }
    bool IsReady(AdType type) const override { return ready[static_cast<int>(type)]; }
    void Load(AdType) override {}
    // Uses up the ready flag and emits nothing by itself. A second show of the same type needs its
    // flag set to true again first.
    bool Show(AdType type, const std::string& placement) override {
        shows.push_back(placement);
        ready[static_cast<int>(type)] = false;
        return true;
    }
    // Events carry the placement of the latest Show, whichever advert the test has in mind. A name
    // that matches none of these emits nothing, so a typing error shows up as a missing event.
    void Emit(const char* what, AdType type = AdType::Rewarded, std::string error = "") {
        const platform::ads::AdEvent e{type, shows.empty() ? "" : shows.back()};
        const std::string name = what;
        if (name == "loaded") loaded_.OnNext(type);
        if (name == "shown") shown_.OnNext(e);
        if (name == "completed") completed_.OnNext(e);
        if (name == "closed") closed_.OnNext(e);
        if (name == "failed") failedToShow_.OnNext({type, e.placement, std::move(error)});
        if (name == "impression") impression_.OnNext({type, e.placement, "HouseNetwork", 0.0125, "unit-7"});
    }

    std::function<void(ConsentStatus)> consent;
    std::function<void(const platform::ads::InitResult&)> initialized;
    platform::ads::InitOptions options;
    bool ready[2] = {true, true};
    bool throws = false;
    int initializations = 0;
    std::vector<std::string> shows;
};

using FakeRemoteConfig = shoptest::RemoteConfigFake;

// Throws before recording, so a failed report leaves events unchanged. Only the parameters of the
// latest event are kept.
class RecordingTelemetry final : public platform::analytics_sdk::ITelemetry {
public:
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view name, std::vector<platform::analytics_sdk::TelemetryParam> params) override {
        if (throws) throw std::runtime_error("telemetry down");
        events.emplace_back(name);
        last = std::move(params);
    }
    platform::analytics_sdk::FaultSwitch& faults() override { return faults_; }
    std::vector<std::string> events;
    std::vector<platform::analytics_sdk::TelemetryParam> last;
    bool throws = false;
    platform::analytics_sdk::FaultSwitch faults_;
};

// Writes the analytics messages as short strings into one list, so a test can compare kind,
// content and order together. Durations are cut to whole seconds: 2.1 becomes 2.
class AdMediationServiceTest : public ::testing::Test {
protected:
    AdMediationServiceTest() {
        platform::Log::ClearRecent();
        broker.Receive<AdvertisementRequestedAnalyticMessage>()
            .Subscribe([this](const auto& m) { events.push_back("requested " + m.placement() + Stage(m.stage())); })
            .AddTo(subscriptions);
        broker.Receive<AdvertisementShownAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                events.push_back("shown " + m.placement() + " " + std::to_string(static_cast<int>(m.duration())) + Stage(m.stage()));
            })
            .AddTo(subscriptions);
        broker.Receive<AdvertisementShowFailedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                events.push_back("failed " + m.placement() + " " + m.type() + " " + std::to_string(static_cast<int>(m.duration())));
            })
            .AddTo(subscriptions);
        broker.Receive<InterstitialShownAnalyticMessage>()
            .Subscribe([this](const auto& m) { events.push_back("interstitial " + m.trigger()); })
            .AddTo(subscriptions);
    }

    // Index 0 stands for an advert without stages and adds nothing; {2, 50} gives " stage 2/50".
    static std::string Stage(AdPlacementStage s) {
        return s.index == 0 ? "" : " stage " + std::to_string(s.index) + "/" + std::to_string(s.percent);
    }

    // Takes the sdk, remote and telemetry members as they are at the call, so a test that wants a
    // fresh SDK must replace sdk first. The loop, clock and broker are passed as plain pointers
    // and are declared before service, so they outlive it.
    AdMediationService& Make() {
        AdMediationService::Dependencies d;
        d.sdk = sdk;
        d.remoteConfig = remote;
        d.telemetry = telemetry;
        d.attributionKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
        d.deviceClock = &clock;
        d.loop = &loop;
        d.broker = &broker;
        service = std::make_unique<AdMediationService>(std::move(d));
        return *service;
    }

    // Answers the initialisation and leaves consent open, which is enough for the service to load.
    // It depends on Make having already stored the callback.
    AdMediationService& Ready() {
        Make();
        sdk->initialized({"", "DE"});
        return *service;
    }

    bool Show(const std::string& placement, AdPlacementStage stage = {}) {
        return service->TryShowRewardAd(placement, stage, [this, placement] { calls.push_back("succeed " + placement); },
                                        [this, placement] { calls.push_back("closed " + placement); });
    }

    // Moves the clock first and then runs the frames, so work in the loop sees the later time from
    // its first frame. At 60 frames a second, Wait(0.5) advances 500 ms and runs 30 steps; adding
    // 0.5 rounds the count to the nearest whole.
    void Wait(double seconds) {
        clock.Advance(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
        loop.Step(static_cast<int>(seconds * 60 + 0.5));
    }

    platform::FrameLoop loop;
    platform::ManualClock clock{platform::UtcTime(std::chrono::hours(24 * 20000))};
    rx::MessageBroker broker;
    std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<RecordingTelemetry> telemetry = std::make_shared<RecordingTelemetry>();
    std::unique_ptr<AdMediationService> service;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> events;
    std::vector<std::string> calls;
};

TEST_F(AdMediationServiceTest, LoadsOnTheFirstOfConsentAndInitialisation) {
    Make();
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    EXPECT_EQ(sdk->options.mediationExtras.at(AdMediationService::ATTRIBUTION_KEY_EXTRA),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // Consent arriving first is enough to leave Loading, even as an InternetError, but the service
    // is then marked as failed and adverts stay unavailable.
    sdk->consent(ConsentStatus::InternetError);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_TRUE(service->initFailed());
    EXPECT_FALSE(service->IsRewardAdAvailable()) << "no manager before initialisation";

    // The initialisation is still in flight: a plain retry waits for it, one
    // that gives up the stalled attempt builds the SDK again.
    service->RetryLoad(false);
    EXPECT_EQ(sdk->initializations, 1);
    service->RetryLoad(true);
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loading);
    EXPECT_EQ(sdk->initializations, 2);
    sdk->initialized({"", "FR"});
    EXPECT_EQ(service->loadingState().Value(), ELoadingState::Loaded);
    EXPECT_FALSE(service->initFailed());
    EXPECT_TRUE(service->IsRewardAdAvailable());
    service->RetryLoad(true);
    EXPECT_EQ(sdk->initializations, 2) << "loaded without a failure is final";
}

TEST_F(AdMediationServiceTest, InitialisationErrorAndThrowingRetry) {
    Make();
    sdk->initialized({"no fill config", ""});
    EXPECT_TRUE(service->initFailed());
    EXPECT_EQ(testsupport::LogLinesWith("SDK initialisation failed; the SDK keeps retrying in the background: no fill config"), 1);
    sdk->throws = true;
    service->RetryLoad(false);
    EXPECT_EQ(testsupport::LogLinesWith("Retry rejected by the SDK: sdk busy"), 1);
    sdk->throws = false;
    // Make, the rejected retry and this one make three attempts. Had the exception left the
    // attempt marked as running, this call would have waited, as the plain retry does in the test
    // above.
    service->RetryLoad(false);
    EXPECT_EQ(sdk->initializations, 3) << "the throwing attempt freed the guard";
}

TEST_F(AdMediationServiceTest, WatchedRewardedAdvertPaysInEitherCallbackOrder) {
    for (bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed, then completed" : "completed, then closed");
        events.clear();
        calls.clear();
        sdk = std::make_shared<ScriptedSdk>();
        Ready();
        ASSERT_TRUE(Show("EnergyPlacement"));
        sdk->Emit("shown");
        Wait(2.0);
        sdk->Emit(closeFirst ? "closed" : "completed");
        sdk->Emit(closeFirst ? "completed" : "closed");
        // The closed callback comes with the close event itself, while the reward waits for a loop
        // step, so the caller sees the same order in both passes.
        EXPECT_EQ(calls, std::vector<std::string>{"closed EnergyPlacement"});
        loop.Step(1);
        EXPECT_EQ(calls, (std::vector<std::string>{"closed EnergyPlacement", "succeed EnergyPlacement"}));
        EXPECT_EQ(events, (std::vector<std::string>{"requested EnergyPlacement", "shown EnergyPlacement 2"}));
        Wait(2.0);
        EXPECT_EQ(events.size(), 2u) << "no failure after a watched advert";
    }
}

TEST_F(AdMediationServiceTest, ClosedEarlyIsAUserActionOnceNoCompletionFollows) {
    Ready();
    ASSERT_TRUE(Show("CauldronSkipTimePlacement", {2, 50}));
    sdk->Emit("shown");
    Wait(1.0);
    sdk->Emit("closed");
    EXPECT_EQ(calls, std::vector<std::string>{"closed CauldronSkipTimePlacement"});
    // Closing without a completion is not judged at once. At 0.5 s after the close nothing is
    // reported; at 1.1 s the failure is. Its duration runs from the request to the report, 1.0 +
    // 0.5 + 0.6 = 2.1 s, cut to 2.
    Wait(0.5);
    EXPECT_EQ(events.size(), 1u) << "a completion may still come";
    Wait(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"requested CauldronSkipTimePlacement stage 2/50",
                                                "failed CauldronSkipTimePlacement UserAction 2"}));
    // The advert is already settled as a failure, so a completion now must not pay.
    sdk->Emit("completed");
    loop.Step(2);
    EXPECT_EQ(calls.size(), 1u) << "too late: no reward";
}

TEST_F(AdMediationServiceTest, ShowRefusals) {
    Ready();
    remote->switches["rewarded_ad_enabled"] = false;
    EXPECT_FALSE(service->IsRewardAdAvailable());
    // A refused show returns false and still calls closed, so a caller waiting on the callback is
    // released.
    EXPECT_FALSE(Show("EnergyPlacement"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed EnergyPlacement"});
    EXPECT_TRUE(events.empty()) << "switched off: no analytics";

    remote->switches["rewarded_ad_enabled"] = true;
    sdk->ready[0] = false;
    calls.clear();
    // An advert that is not ready differs from a switched-off one: the service reports NotLoaded
    // with duration 0, and the SDK is not asked to show anything.
    EXPECT_FALSE(Show("RefreshFlashSalesPlacement"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed RefreshFlashSalesPlacement"});
    EXPECT_EQ(events, std::vector<std::string>{"failed RefreshFlashSalesPlacement NotLoaded 0"});
    EXPECT_TRUE(sdk->shows.empty());
}

TEST_F(AdMediationServiceTest, NewShowEndsAnAdvertThatNeverReportedItsEnd) {
    Ready();
    ASSERT_TRUE(Show("DailySupplyBoxPlacement1"));
    // The scripted Show used up the flag, so the test sets it again. The first advert has still
    // reported no end; the second show must run its closed callback, or the first caller would
    // wait forever.
    sdk->ready[0] = true;
    ASSERT_TRUE(Show("DailySupplyBoxPlacement2"));
    EXPECT_EQ(calls, std::vector<std::string>{"closed DailySupplyBoxPlacement1"});
    sdk->Emit("failed", AdType::Rewarded, "renderer lost");
    EXPECT_EQ(calls, (std::vector<std::string>{"closed DailySupplyBoxPlacement1", "closed DailySupplyBoxPlacement2"}));
    EXPECT_EQ(events.back(), "failed DailySupplyBoxPlacement2 ShowFailed 0");
    EXPECT_EQ(testsupport::LogLinesWith("Rewarded failed to show: renderer lost"), 1);
}

TEST_F(AdMediationServiceTest, LastShownTimeMovesOnShowsAndClosesOnly) {
    Ready();
    EXPECT_TRUE(service->lastAdShownTime().IsZero());
    ASSERT_TRUE(Show("EnergyPlacement"));
    sdk->Emit("failed", AdType::Rewarded, "x");
    EXPECT_TRUE(service->lastAdShownTime().IsZero());
    sdk->ready[0] = true;
    ASSERT_TRUE(Show("EnergyPlacement"));
    sdk->Emit("shown");
    EXPECT_FALSE(service->lastAdShownTime().IsZero());
    const auto shownAt = service->lastAdShownTime();
    EXPECT_LE(Core::ServerTime::UtcNow().ticks - shownAt.ticks, Core::DateTime::kTicksPerSecond);
}

TEST_F(AdMediationServiceTest, InterstitialReportsRequestShowAndTriggerWithoutStage) {
    Ready();
    ASSERT_TRUE(service->IsInterstitialAvailable());
    ASSERT_TRUE(service->TryShowInterstitial("chore_completed", [this] { calls.push_back("closed"); }));
    // The wait comes before the shown event and the close follows that event at once, yet the
    // message says 1: the duration counts from the request.
    Wait(1.0);
    sdk->Emit("shown", AdType::Interstitial);
    sdk->Emit("closed", AdType::Interstitial);
    EXPECT_EQ(events, (std::vector<std::string>{"requested chore_completed", "shown chore_completed 1",
                                                "interstitial chore_completed"}));
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    // The first show used up the ready flag, so this one is refused; the closed callback runs all
    // the same.
    EXPECT_FALSE(service->TryShowInterstitial("order_claimed", [this] { calls.push_back("refused"); }));
    EXPECT_EQ(calls.back(), "refused");
}

TEST_F(AdMediationServiceTest, ImpressionReachesTheTelemetryOncePerAdvert) {
    Ready();
    ASSERT_TRUE(Show("FlashSalesItemPlacement"));
    sdk->Emit("impression");
    sdk->Emit("impression");
    ASSERT_EQ(telemetry->events, std::vector<std::string>{"ad_impression"});
    ASSERT_EQ(telemetry->last.size(), 4u);
    // std::get throws on another alternative, so these lines check the type of each parameter as
    // well as its value and position. The values are the ones Emit puts into the event, with the
    // placement from the latest Show.
    EXPECT_EQ(std::get<std::string>(telemetry->last[0].value), "HouseNetwork");
    EXPECT_DOUBLE_EQ(std::get<double>(telemetry->last[1].value), 0.0125);
    EXPECT_EQ(std::get<std::string>(telemetry->last[2].value), "FlashSalesItemPlacement");
    EXPECT_EQ(std::get<std::string>(telemetry->last[3].value), "unit-7");

    // The exception thrown by the telemetry has to stop inside the service; it would otherwise
    // travel back through the SDK's event into the caller of Emit.
    telemetry->throws = true;
    sdk->ready[0] = true;
    ASSERT_TRUE(Show("EnergyPlacement"));
    sdk->Emit("impression");
    EXPECT_EQ(testsupport::LogLinesWith("ad impression report to the telemetry backend failed: telemetry down"), 1);
}

TEST_F(AdMediationServiceTest, PlacementNamesAreTheEnumerationsNames) {
    EXPECT_EQ(ToString(EAdPlacements::CauldronSkipTimePlacement), "CauldronSkipTimePlacement");
    EXPECT_EQ(ToString(EAdPlacements::EnergyPlacement), "EnergyPlacement");
    EXPECT_EQ(static_cast<int>(EAdPlacements::FlashSalesItemPlacement), 4);
}

// ---- attribution ----

platform::store::Product Pack() {
    platform::store::Product p;
    p.definition.id = "fennwick.gems.pouch";
    p.metadata.localizedPrice = 1.99;
    p.metadata.isoCurrencyCode = "USD";
    return p;
}

// Builds JSON nested in strings: Payload is itself dumped JSON text, and its json field is again
// text. A reader has to parse twice to reach json and signature, and json is reported as it
// stands.
std::string Receipt(const std::string& store) {
    const nlohmann::json payload{{"json", "{\"orderId\":\"GPA.1\"}"}, {"signature", "c2ln"}};
    return nlohmann::json{{"Store", store}, {"TransactionID", "GPA.1"}, {"Payload", payload.dump()}}.dump();
}

// A file that does not exist yet reads as no lines, which suits the checks that nothing was
// written; a malformed line makes parse throw and fails the test.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AttributionPurchaseTrackerTest, OnlyGooglePlayPurchasesAreReportedAndTheKeyIsNeverWritten) {
    platform::Log::ClearRecent();
    testsupport::TempDir dir;
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    auto sdk = std::make_shared<platform::attribution::LocalAttribution>(dir / "attribution_reports.jsonl");
    AttributionPurchaseTracker tracker(sdk, key);
    const auto pack = Pack();

    // Three calls that must write nothing: another store, no product and no receipt.
    tracker.Track(&pack, Receipt("FennwickLocalStore"), "LS.000001");
    tracker.Track(nullptr, Receipt("GooglePlay"), "x");
    tracker.Track(&pack, "", "x");
    EXPECT_TRUE(Lines(sdk->reportsFile()).empty());

    tracker.Track(&pack, Receipt("GooglePlay"), "GPA.1");
    const auto lines = Lines(sdk->reportsFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["productId"], "fennwick.gems.pouch");
    EXPECT_EQ(lines[0]["currency"], "USD");
    EXPECT_EQ(lines[0]["quantity"], 1);
    EXPECT_DOUBLE_EQ(lines[0]["unitPrice"].get<double>(), 1.99);
    EXPECT_EQ(lines[0]["transactionId"], "");
    EXPECT_EQ(lines[0]["receiptData"], "{\"orderId\":\"GPA.1\"}");
    EXPECT_EQ(lines[0]["signature"], "c2ln");
    // Searches the raw text and not the parsed fields, so the key would be found under whatever
    // name it was written.
    std::ifstream raw(sdk->reportsFile());
    const std::string text((std::istreambuf_iterator<char>(raw)), {});
    EXPECT_EQ(text.find(key), std::string::npos);
}

TEST(AttributionPurchaseTrackerTest, FaultsAndBadReceiptsAreLoggedNeverThrown) {
    platform::Log::ClearRecent();
    testsupport::TempDir dir;
    auto sdk = std::make_shared<platform::attribution::LocalAttribution>(dir / "attribution_reports.jsonl");
    const auto pack = Pack();
    // Building a tracker with a bad key does not throw; the fault appears in Track, is logged and
    // goes no further.
    AttributionPurchaseTracker badKey(sdk, "short");
    EXPECT_NO_THROW(badKey.Track(&pack, Receipt("GooglePlay"), "t"));
    AttributionPurchaseTracker tracker(sdk, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_NO_THROW(tracker.Track(&pack, "not json", "t"));
    sdk->SetFault(platform::attribution::AttributionFault::Throw);
    EXPECT_NO_THROW(tracker.Track(&pack, Receipt("GooglePlay"), "t"));
    // One line each from the short key, the text that is not JSON and the throwing SDK.
    EXPECT_EQ(testsupport::LogLinesWith("Purchase tracking failed: "), 3);
    sdk->SetFault(platform::attribution::AttributionFault::Offline);
    tracker.Track(&pack, Receipt("GooglePlay"), "t");
    EXPECT_TRUE(Lines(sdk->reportsFile()).empty());
}

} // namespace
} // namespace adstest
