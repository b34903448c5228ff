/*
 * Drives a LocalAdMediation through consent, initialisation, loading, showing and closing of
 * adverts. Time passes as a test steps the fixture's FrameLoop, 60 frames to the second, so a wait
 * is a frame count set against the latencies in TestSettings. Open subscribes to the mediation's
 * signals and turns them into lines of text, which the tests compare for content and order.
 * Consent, Init and Ready bring the mediation to a known state before a test acts. The last three
 * tests cover how AdsSettings loads and how it guards the attribution key.
 */
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/LocalReachability.h"
#include "platform/rx/CompositeDisposable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace platform::ads;
using platform::device::LocalReachability;
using platform::device::ReachabilityFault;

namespace {

// In frames at 60 a second: consent 30, init 6, load 30, retry 120, show 6, advert 60. The step
// counts in the tests are chosen to fall between sums of these, so a changed latency here can
// break an exact event list.
AdsSettings TestSettings() {
    AdsSettings s;
    s.consentSeconds = 0.5;
    s.initSeconds = 0.1;
    s.loadSeconds = 0.5;
    s.retrySeconds = 2;
    s.showSeconds = 0.1;
    s.advertSeconds = 1;
    s.countryCode = "NL";
    // Show has to be given one of these names with its type; the unit and network come back in the
    // impression event.
    s.placements = {{"EnergyPlacement", AdType::Rewarded, "House", "unit-energy", 0.02},
                    {"chore_completed", AdType::Interstitial, "House", "unit-chore", 0.01}};
    return s;
}

// Members are destroyed in reverse order, so the subscriptions go before the mediation, and the
// mediation before the loop and reachability it was given.
struct AdsFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    LocalReachability reachability;
    std::unique_ptr<LocalAdMediation> ads;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> events;

    AdsFixture() { Open(); }

    // Stands for a new run of the game: a fresh mediation over the same folder, so a consent
    // answer saved by the one before is found again. Recorded events are kept across the call.
    LocalAdMediation& Open(AdsSettings settings = TestSettings()) {
        // Lets go of the old mediation's signals while it still exists; the assignment below
        // destroys it.
        subscriptions.Clear();
        ads = std::make_unique<LocalAdMediation>(loop, std::move(settings), dir / "ads_consent.json", &reachability);
        auto add = [this](rx::Disposable d) { std::move(d).AddTo(subscriptions); };
        auto name = [](AdType t) { return std::string(ToString(t)); };
        // The name helper is local to Open but the handlers run long after it returns, so it is
        // captured by copy.
        add(ads->onLoaded().Subscribe([=, this](const AdType& t) { events.push_back("loaded " + name(t)); }));
        add(ads->onLoadFailed().Subscribe([=, this](const AdFailure& f) { events.push_back("load failed " + name(f.type) + ": " + f.error); }));
        add(ads->onShown().Subscribe([this](const AdEvent& e) { events.push_back("shown " + e.placement); }));
        add(ads->onCompleted().Subscribe([this](const AdEvent& e) { events.push_back("completed " + e.placement); }));
        add(ads->onClosed().Subscribe([this](const AdEvent& e) { events.push_back("closed " + e.placement); }));
        add(ads->onFailedToShow().Subscribe([this](const AdFailure& f) { events.push_back("show failed " + f.placement); }));
        add(ads->onImpression().Subscribe([this](const ImpressionData& d) {
            events.push_back("impression " + d.sourceUnitId + " " + d.network);
        }));
        return *ads;
    }

    // The answers may come after the frames stepped here (a test that asks
    // again before the first dialog closed), so they land in shared state
    // rather than in this call's locals.
    ConsentStatus Consent(int frames = 60) {
        auto status = std::make_shared<ConsentStatus>(ConsentStatus::Unknown);
        ads->ShowConsentIfRequired([status](ConsentStatus s) { *status = s; });
        // The default 60 frames outlast the 30 of the consent form. A test that passes 2 shows
        // that an answer came without waiting for the form.
        loop.Step(frames);
        return *status;
    }

    InitResult Init() {
        // The placeholder text stays in the result if the callback has not run within the frames
        // stepped here.
        auto result = std::make_shared<InitResult>(InitResult{"not called", ""});
        ads->Initialize({}, [result](const InitResult& r) { *result = r; });
        // Ten frames cover the 6 of initialisation but not the 30 of a load, so no advert is ready
        // yet when this returns.
        loop.Step(10);
        return *result;
    }

    // Initialised with both adverts loaded, events forgotten.
    void Ready() {
        // A failed ASSERT returns from the function it stands in, which is why this helper is
        // void; the calling test carries on after it.
        ASSERT_EQ(Init().error, "");
        loop.Step(40);
        ASSERT_TRUE(ads->IsReady(AdType::Rewarded));
        ASSERT_TRUE(ads->IsReady(AdType::Interstitial));
        events.clear();
    }
};

} // namespace

TEST_F(AdsFixture, ConsentIsAskedOnceAndTheAnswerKeptBetweenRuns) {
    int calls = 0;
    ads->ShowConsentIfRequired([&](ConsentStatus) { ++calls; });
    // A second request while the form is open. After 10 of its 30 frames neither request has an
    // answer; the 30 frames below take it past the end, and the first callback has then run
    // exactly once.
    EXPECT_EQ(Consent(10), ConsentStatus::Unknown);  // the form is still up
    EXPECT_TRUE(ads->consentFormOpen());
    loop.Step(30);
    EXPECT_EQ(ads->consentStatus(), ConsentStatus::Granted);
    EXPECT_EQ(calls, 1);
    Open();
    // Two frames are too few for a form, so the answer was read from the file.
    EXPECT_EQ(Consent(2), ConsentStatus::Granted);
}

TEST_F(AdsFixture, ConsentStatusByFaultAndSetting) {
    struct Case {
        bool required;
        AdsFault fault;
        ConsentStatus expected;
    };
    const Case cases[] = {
        {false, AdsFault::None, ConsentStatus::NotRequired},
        {true, AdsFault::ConsentDenied, ConsentStatus::Denied},
        {false, AdsFault::ConsentRequired, ConsentStatus::Granted},
        {true, AdsFault::Offline, ConsentStatus::InternetError},
    };
    for (const auto& c : cases) {
        // A new folder for each case, or the answer saved by one case would decide the next.
        testsupport::TempDir fresh;
        AdsSettings s = TestSettings();
        s.consentRequired = c.required;
        // Built directly rather than through Open, as the cases look at the returned status and
        // not at events.
        ads = std::make_unique<LocalAdMediation>(loop, s, fresh / "consent.json", &reachability);
        ads->SetFault(c.fault);
        EXPECT_EQ(Consent(), c.expected) << ToString(c.fault);
    }
}

TEST_F(AdsFixture, ConsentRequiredFaultAsksAgainDespiteAnEarlierAnswer) {
    ASSERT_EQ(Consent(), ConsentStatus::Granted);
    Open();
    // With Granted on file, this fault still brings a new answer, and Denied replaces the saved
    // one. The third mediation has no fault set and reads Denied back within 2 frames.
    ads->SetFault(AdsFault::ConsentDenied);
    EXPECT_EQ(Consent(), ConsentStatus::Denied);
    Open();
    EXPECT_EQ(Consent(2), ConsentStatus::Denied);  // the new answer is the kept one
}

TEST_F(AdsFixture, AskPlayerModeWaitsForTheAnswer) {
    AdsSettings s = TestSettings();
    s.consentMode = ConsentMode::AskPlayer;
    Open(s);
    ConsentStatus status = ConsentStatus::Unknown;
    ads->ShowConsentIfRequired([&](ConsentStatus st) { status = st; });
    // Ten seconds, twenty times the consent latency: in this mode time alone does not close the
    // form.
    loop.Step(600);
    ASSERT_TRUE(ads->consentFormOpen());
    EXPECT_EQ(status, ConsentStatus::Unknown);
    ads->AnswerConsent(false);
    // No frame is stepped in between, so AnswerConsent runs the callback before it returns.
    EXPECT_EQ(status, ConsentStatus::Denied);
    EXPECT_FALSE(ads->consentFormOpen());
}

TEST_F(AdsFixture, InitialisesAndLoadsBothAdvertsAfterLatency) {
    EXPECT_FALSE(ads->IsReady(AdType::Rewarded));
    InitResult r = Init();
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.countryCode, "NL");
    EXPECT_FALSE(ads->IsReady(AdType::Rewarded));
    loop.Step(30);
    EXPECT_TRUE(ads->IsReady(AdType::Rewarded));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Rewarded", "loaded Interstitial"}));
}

TEST_F(AdsFixture, RewardedAdvertRunsToItsEndThenPaysAndCloses) {
    Ready();
    ASSERT_TRUE(ads->Show(AdType::Rewarded, "EnergyPlacement"));
    EXPECT_FALSE(ads->IsReady(AdType::Rewarded));
    EXPECT_FALSE(ads->Show(AdType::Rewarded, "EnergyPlacement"));
    // The advert appears after 6 frames and ends 60 later, at frame 66. The checks fall at frame
    // 10, at 60 while it still runs, and at 75 once it has paid and closed; the next load then
    // takes 30 more.
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"shown EnergyPlacement", "impression unit-energy House"}));
    loop.Step(50);
    EXPECT_EQ(events.size(), 2u);
    loop.Step(15);
    EXPECT_EQ(events, (std::vector<std::string>{"shown EnergyPlacement", "impression unit-energy House", "completed EnergyPlacement",
                                                "closed EnergyPlacement"}));
    loop.Step(40);
    EXPECT_EQ(events.back(), "loaded Rewarded");
}

TEST_F(AdsFixture, ClosedEarlyPaysNothing) {
    Ready();
    ads->Show(AdType::Rewarded, "EnergyPlacement");
    loop.Step(10);
    ASSERT_TRUE(ads->CloseAdvert());
    // Steps well past frame 66, where the advert would have ended by itself, to show that the
    // early close cancelled both the reward and a second close event.
    loop.Step(120);
    EXPECT_EQ(std::count(events.begin(), events.end(), "completed EnergyPlacement"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed EnergyPlacement"), 1);
    EXPECT_FALSE(ads->CloseAdvert());
}

TEST_F(AdsFixture, InterstitialClosesWithoutReward) {
    Ready();
    ASSERT_TRUE(ads->Show(AdType::Interstitial, "chore_completed"));
    // Frame 80 lies between the close at 66 and the reload at about 96, so no loaded event is in
    // the list yet.
    loop.Step(80);
    EXPECT_EQ(events, (std::vector<std::string>{"shown chore_completed", "impression unit-chore House", "closed chore_completed"}));
}

TEST_F(AdsFixture, FailToShowFaultAndUnknownPlacementFailAndReload) {
    Ready();
    ads->SetFault(AdsFault::FailToShow);
    // Show returns true because an advert was loaded; the failure arrives later as an event. The
    // unknown placement below takes the same path.
    ASSERT_TRUE(ads->Show(AdType::Rewarded, "EnergyPlacement"));
    loop.Step(10);
    EXPECT_EQ(events, std::vector<std::string>{"show failed EnergyPlacement"});
    ads->SetFault(AdsFault::None);
    loop.Step(40);
    ASSERT_TRUE(ads->Show(AdType::Rewarded, "Typo"));
    loop.Step(10);
    EXPECT_EQ(events, (std::vector<std::string>{"show failed EnergyPlacement", "loaded Rewarded", "show failed Typo"}));
}

TEST_F(AdsFixture, NoFillKeepsRetryingUntilAnAdvertComes) {
    ads->SetFault(AdsFault::NoFill);
    Init();
    loop.Step(40);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed Rewarded: no fill", "load failed Interstitial: no fill"}));
    EXPECT_FALSE(ads->Show(AdType::Rewarded, "EnergyPlacement"));
    ads->SetFault(AdsFault::None);
    // The loads failed at about frame 36 and are retried 120 frames later, and a load takes 30, so
    // adverts arrive near frame 186. This step ends at 210.
    loop.Step(160);
    EXPECT_TRUE(ads->IsReady(AdType::Rewarded));
}

TEST_F(AdsFixture, OfflineStartReportsAnErrorAndRecoversWithTheNetwork) {
    reachability.SetFault(ReachabilityFault::Offline);
    EXPECT_NE(Init().error, "");
    loop.Step(40);
    EXPECT_FALSE(ads->IsReady(AdType::Interstitial));
    EXPECT_EQ(events.at(0), "load failed Rewarded: no network");
    reachability.SetFault(ReachabilityFault::None);
    // Initialize is not called again: the retry alone brings the advert once the network is back.
    loop.Step(160);
    EXPECT_TRUE(ads->IsReady(AdType::Interstitial));
}

TEST_F(AdsFixture, NewShowReplacesAnAdvertThatNeverEnded) {
    Ready();
    ads->Show(AdType::Interstitial, "chore_completed");
    loop.Step(10);
    ads->Show(AdType::Rewarded, "EnergyPlacement");
    // Checked without stepping a frame, so the old advert is closed inside the call to Show.
    EXPECT_EQ(events.back(), "closed chore_completed");
}

TEST(AdsSettings, ShippedFileReadsAndTheAttributionKeyNeverReachesTheLog) {
    testsupport::TempDir data;
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    std::ofstream(data / "ads_attribution.json") << R"({"attributionKey": ")" << key << R"("})";
    std::vector<std::string> problems;
    const AdsSettings s = AdsSettings::Load(testsupport::SourceDir() / "assets/platform/ads.json", data.path(), &problems);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_NE(s.FindPlacement(AdType::Rewarded, "EnergyPlacement"), nullptr);
    EXPECT_EQ(s.attributionKey, key);
    // Logs the key outright; the line must still be kept, but without the key in it.
    platform::Log::Info("key is {}", s.attributionKey);
    const auto lines = platform::Log::RecentLines(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find(key), std::string::npos);
}

TEST(AdsSettings, MalformedOrMissingKeyTurnsAttributionOffWithoutPrintingIt) {
    testsupport::TempDir data;
    EXPECT_EQ(AdsSettings::Load(data / "none.json", data.path()).attributionKey, "");
    // The right length of 32 but in lower case, so it is the letters that make it malformed.
    const std::string bad = "abcdefghijklmnopqrstuvwxyz012345";
    std::ofstream(data / "ads_attribution.json") << R"({"attributionKey": ")" << bad << R"("})";
    platform::Log::ClearRecent();
    EXPECT_EQ(AdsSettings::Load(data / "none.json", data.path()).attributionKey, "");
    for (const auto& line : platform::Log::RecentLines()) EXPECT_EQ(line.find(bad), std::string::npos) << line;
    // Too short, one character too long at 33, and 32 characters ending in a dash.
    for (const char* key : {"ABC", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-"})
        EXPECT_FALSE(AdsSettings::IsWellFormedKey(key)) << key;
}

TEST(AdsSettings, KeyFileSettingCannotLeaveTheDataFolder) {
    testsupport::TempDir root;
    std::filesystem::create_directories(root / "data");
    // The key outside the data folder is well formed and the path leads to a real file, so an
    // empty result can come only from refusing the path.
    std::ofstream(root / "secret.json") << R"({"attributionKey": "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"})";
    std::ofstream(root / "ads.json") << R"({"attributionKeyFile": "../secret.json", "placements": []})";
    EXPECT_EQ(AdsSettings::Load(root / "ads.json", root / "data").attributionKey, "");
}
