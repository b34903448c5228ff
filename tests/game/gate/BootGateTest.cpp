/*
 * Drives a BootGate through launch, identity, cloud download, content, consent and scene load on a
 * hand-moved clock, with fakes in place of the steps, screens and scene loader. A test sets the
 * fakes' answers and the network state, calls Gate() to build and wake the gate, then runs frames
 * that advance clock and loop together. A waiting phase ends when the test changes a fake or the
 * network between frames, or when a budget runs out. Checks read the gate's phase and what the
 * fakes recorded. BootDiagnostics and BootAnalytics are shared static state, so the fixture resets
 * them.
 */
#include "GateFakes.h"

#include "core/boot/BootAnalytics.h"
#include "core/boot/BootDiagnostics.h"
#include "game/gate/BootGate.h"
#include "game/gate/FocusStopwatch.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/LocalReachability.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace gatetest {
namespace {

using Core::BootGate;
using Core::EBootFailureReason;
using Core::EContentOutcome;
using Core::Identity::EIdentityPhaseResult;
using Phase = Core::BootGate::EPhase;
using platform::ads::ConsentStatus;
using platform::device::ReachabilityFault;

// Length of one simulated frame. Time moves in these steps, which is why tests probe a little
// before a limit and then allow a little after it, such as 1900 ms and up to 300 ms more for a
// limit of 2000.
constexpr int kFrameMs = 50;

// Holds the gate and its whole surroundings. Members are destroyed in reverse order, so the gate,
// declared last, goes first, while the loop, clock and fakes it was given still exist.
class BootGateTest : public ::testing::Test {
public:
    // These statics outlive a test. If installStarted stayed true from an earlier one, a gate in
    // its Loading phase would end as NeverStarted after two frames.
    BootGateTest() {
        Core::BootAnalytics::Reset();
        Core::BootDiagnostics::installStarted = false;
        Core::BootDiagnostics::initPassCompleted = false;
        Core::BootDiagnostics::cloudOutcome.clear();
    }
    ~BootGateTest() override { Core::BootAnalytics::Reset(); }

    // Every step answers at once unless a test says otherwise.
    void AllAnswer() {
        // The cloud fake needs no line here because its flag starts out true. Without this call
        // the three optionals are empty and the identity step waits, which the budget tests rely
        // on.
        identity.answer = EIdentityPhaseResult::Passed;
        content.answer = EContentOutcome::Cached;
        consent.answer = ConsentStatus::Granted;
    }

    // Builds and wakes the gate on the first call and returns the same one afterwards. A network
    // fault or an answer meant to hold from launch has to be set before that first call.
    BootGate& Gate() {
        if (!gate) {
            BootGate::SceneObjects scene;
            scene.failureView = &failure;
            scene.loadingWindow = &loading;
            scene.setSupportVisible = [this](bool visible) { supportVisible = visible; };
            scene.setInputEnabled = [this](bool enabled) { inputEnabled = enabled; };
            gate = std::make_unique<BootGate>(BootGate::Platform{loop, clock, reachability, scenes, nullptr},
                                              BootGate::Steps{identity, cloud, content, consent}, std::move(scene));
            gate->Wake();
        }
        return *gate;
    }

    // The clock moves before the loop runs, so the work of a frame already sees the new time.
    // RunFrame takes seconds, hence 50 ms is passed as 0.05.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(std::chrono::milliseconds(kFrameMs));
            loop.RunFrame(kFrameMs / 1000.0);
        }
    }
    // Runs frames for about `ms` of device time.
    void Run(int ms) { Frames((ms + kFrameMs - 1) / kFrameMs); }
    // Runs frames until `done` holds, at most `ms`; false when it never did.
    bool RunUntil(const std::function<bool()>& done, int ms) {
        // Tests the condition before each frame, so one that already holds costs no time, and once
        // more after the last frame. With 300 ms that makes six frames and up to seven checks.
        for (int t = 0; t < ms; t += kFrameMs) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void TapRetry() {
        // Calling an empty std::function would throw, so this check comes first. A failed ASSERT
        // leaves only this helper and not the test that called it.
        ASSERT_TRUE(failure.last.onRetry);
        failure.last.onRetry();
    }

    platform::ManualClock clock;
    platform::FrameLoop loop{&clock};
    platform::device::LocalReachability reachability;
    FakeIdentity identity{loop};
    FakeCloud cloud{loop};
    FakeContent content{loop};
    FakeConsent consent{loop};
    FakeFailureScreen failure;
    FakeLoadingScreen loading;
    FakeSceneLoader scenes;
    // Empty means the gate has not called the setter yet. An empty optional equals neither true
    // nor false, so comparing with false also proves that the gate switched the button off
    // explicitly.
    std::optional<bool> supportVisible;
    std::optional<bool> inputEnabled;
    std::unique_ptr<BootGate> gate;
};

TEST_F(BootGateTest, OnlineAtLaunchPassesAllStepsInOrderAndLoadsTheBaseScene) {
    AllAnswer();
    Gate();
    // Ten frames are enough because the step fakes return without yielding once their answers are
    // set.
    Frames(10);

    EXPECT_EQ(Gate().phase(), Phase::Loading);
    EXPECT_EQ(scenes.loads, std::vector<std::string>{"BaseScene single"});
    EXPECT_EQ(identity.calls, 1);
    EXPECT_EQ(cloud.calls, 1);
    EXPECT_EQ(content.calls, 1);
    EXPECT_EQ(content.label, "preload");
    EXPECT_EQ(consent.calls, 1);
    EXPECT_EQ(failure.setups, 0);
    EXPECT_EQ(inputEnabled, false) << "input goes off while the base scene loads";
    EXPECT_GE(Gate().launchWaitMs(), 0);
}

// How each phase ends a pass. Steps that never answer are ended by the
// gate's budgets (identity 30 s, cloud 10 s, consent 60 s) or the content
// step's stall clock; the cloud download and the consent never stop a pass.
struct PhaseCase {
    const char* name;
    // Runs after AllAnswer and before the gate is built, so it only has to change the one answer
    // its case is about.
    std::function<void(BootGateTest&)> arrange;
    // The phase during which the network goes away, if any.
    std::optional<Phase> offlineDuring;
    Phase expectedPhase;
    // Empty when no popup may appear; the run must then end with zero setups.
    std::optional<EBootFailureReason> expectedReason;
    bool loadsBaseScene;
};

// Adds the parameter to the plain fixture. The arrange functions take the base class, since this
// type is declared only after PhaseCase.
class BootGatePhaseTest : public BootGateTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(BootGatePhaseTest, EndsThePassAsExpected) {
    const PhaseCase& c = GetParam();
    AllAnswer();
    c.arrange(*this);
    Gate();
    bool wentOffline = false;
    // Long enough for every budget; a pass that got through stops the run
    // before the gate starts waiting for a loading loop.
    for (int t = 0; t < 130000 && Gate().phase() != Phase::Loading; t += kFrameMs) {
        // The network is cut once, between frames, when the gate is first seen in the wanted
        // phase. A phase must last to the end of a frame to be noticed, so the offline cases also
        // withhold that step's answer.
        if (c.offlineDuring && !wentOffline && Gate().phase() == *c.offlineDuring) {
            reachability.SetFault(ReachabilityFault::Offline);
            wentOffline = true;
        }
        Frames(1);
    }
    // Catches a run that went past the phase between two looks and so never lost its network.
    if (c.offlineDuring) {
        ASSERT_TRUE(wentOffline) << "the pass never reached the phase";
    }

    // After a cut the pass falls back to Launch, and as the network stays away the offline popup
    // follows in the time left. A case withholds at most one step, so the longest wait is
    // consent's 60 s, well within the 130 s run.
    EXPECT_EQ(Gate().phase(), c.expectedPhase);
    if (c.expectedReason) {
        EXPECT_TRUE(Gate().isFailureShown());
        EXPECT_EQ(failure.last.reason, *c.expectedReason);
        EXPECT_TRUE(failure.last.canRetry);
        EXPECT_EQ(inputEnabled, true) << "the popup needs input";
    } else {
        EXPECT_EQ(failure.setups, 0);
    }
    EXPECT_EQ(scenes.loads.size(), c.loadsBaseScene ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, BootGatePhaseTest,
    ::testing::Values(
        PhaseCase{"IdentityFails", [](BootGateTest& t) { t.identity.answer = EIdentityPhaseResult::Failed; },
                  std::nullopt, Phase::IdentityFailed, EBootFailureReason::Identity, false},
        PhaseCase{"IdentityTimesOut", [](BootGateTest& t) { t.identity.answer.reset(); }, std::nullopt,
                  Phase::IdentityFailed, EBootFailureReason::Identity, false},
        PhaseCase{"CloudTimesOutAndThePassGoesOn", [](BootGateTest& t) { t.cloud.answers = false; }, std::nullopt,
                  Phase::Loading, std::nullopt, true},
        PhaseCase{"ContentFails", [](BootGateTest& t) { t.content.answer = EContentOutcome::Failed; }, std::nullopt,
                  Phase::ContentFailed, EBootFailureReason::Content, false},
        PhaseCase{"ContentStalls", [](BootGateTest& t) { t.content.answer.reset(); }, std::nullopt,
                  Phase::ContentFailed, EBootFailureReason::Content, false},
        PhaseCase{"ContentCancelledShowsNothing",
                  [](BootGateTest& t) { t.content.answer = EContentOutcome::Cancelled; }, std::nullopt,
                  Phase::Content, std::nullopt, false},
        PhaseCase{"ConsentTimesOutAndThePassGoesOn", [](BootGateTest& t) { t.consent.answer.reset(); }, std::nullopt,
                  Phase::Loading, std::nullopt, true},
        PhaseCase{"ConsentErrorDoesNotStopThePass",
                  [](BootGateTest& t) { t.consent.answer = ConsentStatus::InternetError; }, std::nullopt,
                  Phase::Loading, std::nullopt, true},
        PhaseCase{"OfflineDuringIdentity", [](BootGateTest& t) { t.identity.answer.reset(); }, Phase::Identity,
                  Phase::Launch, EBootFailureReason::Offline, false},
        PhaseCase{"OfflineDuringCloud", [](BootGateTest& t) { t.cloud.answers = false; }, Phase::Download,
                  Phase::Launch, EBootFailureReason::Offline, false},
        PhaseCase{"OfflineDuringContent", [](BootGateTest& t) { t.content.answer.reset(); }, Phase::Content,
                  Phase::Launch, EBootFailureReason::Offline, false},
        PhaseCase{"OfflineDuringConsent", [](BootGateTest& t) { t.consent.answer.reset(); }, Phase::Consent,
                  Phase::Launch, EBootFailureReason::Offline, false}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

// A quit during a phase ends the pass there, as a dropped connection does:
// the step's token is cancelled, nothing is presented, and the frames the
// quit still runs start no next phase and no new pass.
struct QuitCase {
    const char* name;
    Phase during;
    std::function<void(BootGateTest&)> hold;
    // Content calls expected by the end of the run: 0 for a quit in the identity or download
    // phase, which come before content, and 1 for a quit in content or consent.
    int contentCalls;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name; without
// it, messages would show the raw bytes of the struct.
void PrintTo(const QuitCase& c, std::ostream* out) { *out << c.name; }

class BootGateQuitTest : public BootGateTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(BootGateQuitTest, EndsThePassWithoutAFailureOrANextStep) {
    const QuitCase& c = GetParam();
    AllAnswer();
    c.hold(*this);
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == c.during; }, 1000));

    loop.RequestQuit();
    ASSERT_EQ(identity.tokens.size(), 1u);
    // The token handed to identity is checked in all four cases, also where sign-in had already
    // returned, so the cancellation has to reach the whole pass and not only the step in progress.
    EXPECT_TRUE(identity.tokens[0].IsCancellationRequested()) << "the pass's token";
    // The longest budget is consent's 60 s, so after 70 s a held step has had time to run out. If
    // the gate still acted on results, identity would then show a failure, and the download or
    // consent would lead on to the next phase or the scene load.
    Run(70000); // past every budget
    EXPECT_EQ(failure.setups, 0) << "a quit is no failure";
    EXPECT_TRUE(scenes.loads.empty());
    EXPECT_EQ(identity.calls, 1) << "no new pass";
    EXPECT_EQ(content.calls, c.contentCalls) << "no next phase";
}

INSTANTIATE_TEST_SUITE_P(
    Quits, BootGateQuitTest,
    ::testing::Values(QuitCase{"Identity", Phase::Identity, [](BootGateTest& t) { t.identity.answer.reset(); }, 0},
                      QuitCase{"Download", Phase::Download, [](BootGateTest& t) { t.cloud.answers = false; }, 0},
                      QuitCase{"Content", Phase::Content, [](BootGateTest& t) { t.content.answer.reset(); }, 1},
                      QuitCase{"Consent", Phase::Consent, [](BootGateTest& t) { t.consent.answer.reset(); }, 1}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

TEST_F(BootGateTest, IdentityBudgetIsThirtySecondsOfFocusedTime) {
    // No answer is set, so sign-in polls its remaining time until the gate's budget is gone and
    // then returns Failed.
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Identity; }, 1000));
    // The budget runs from entry into the phase, so the time already spent at launch has to be
    // taken off.
    const int64_t start = Gate().elapsedMs();

    Run(29000);
    EXPECT_EQ(Gate().phase(), Phase::Identity);
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::IdentityFailed; }, 2000));
    // The remaining time is looked at once a frame, so the end can miss 30000 ms by a little; the
    // tolerance is two frames, 100 ms.
    EXPECT_NEAR(static_cast<double>(Gate().elapsedMs() - start), 30000.0, 2.0 * kFrameMs);
}

// With focus the phase gets 20 s before the pause and 9 s after it, so it still holds at 29 s and
// ends within the next 2 s, although 89 s have gone by on the clock.
TEST_F(BootGateTest, TimeWithoutFocusCountsTowardNoBudget) {
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Identity; }, 1000));
    Run(20000);
    const int64_t before = Gate().elapsedMs();

    loop.SetFocus(false);
    Run(60000);
    EXPECT_EQ(Gate().phase(), Phase::Identity) << "an unfocused minute must not spend the identity budget";
    // Frames moves the clock before the loop can notice the lost focus, so one 50 ms frame may
    // still be counted.
    EXPECT_LE(Gate().elapsedMs() - before, kFrameMs) << "the stopwatch stops on the first frame without focus";

    loop.SetFocus(true);
    Run(9000);
    EXPECT_EQ(Gate().phase(), Phase::Identity);
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::IdentityFailed; }, 2000));
}

TEST(FocusStopwatchTest, CountsOnlyWhileRunning) {
    platform::ManualClock clock;
    Core::FocusStopwatch watch(clock);
    // Neither these 5 s before the first start nor the 10 s between stop and start count, which
    // leaves 1500 + 250 = 1750.
    clock.Advance(std::chrono::seconds(5));
    EXPECT_EQ(watch.elapsedMs(), 0);

    watch.Start();
    clock.Advance(std::chrono::milliseconds(1500));
    watch.Stop();
    clock.Advance(std::chrono::seconds(10));
    watch.Start();
    watch.Start();  // a second start must not move the origin
    clock.Advance(std::chrono::milliseconds(250));

    EXPECT_EQ(watch.elapsedMs(), 1750);
}

TEST_F(BootGateTest, OfflineAtLaunchShowsTheNoConnectionPopupAfterTheGraceAndLongerAfterRetry) {
    // Set ahead of Gate() so that the gate wakes without a network.
    reachability.SetFault(ReachabilityFault::Offline);
    Gate();
    Run(1900);
    EXPECT_EQ(failure.setups, 0) << "still inside the 2000 ms grace";
    ASSERT_TRUE(RunUntil([&] { return failure.setups == 1; }, 300));
    EXPECT_EQ(failure.last.reason, EBootFailureReason::Offline);
    EXPECT_EQ(Gate().phase(), Phase::Launch);
    EXPECT_EQ(identity.calls, 0) << "no step runs without a network";

    // Presented on every later frame, the same failure only re-enables retry.
    Run(1000);
    EXPECT_EQ(failure.setups, 1);
    EXPECT_FALSE(failure.busyCalls.empty());
    EXPECT_FALSE(failure.busyCalls.back());

    TapRetry();
    // The tap lets the same Offline failure be set up a second time and starts a new wait: nothing
    // at 4800 ms, the popup within the next 400.
    Run(4800);
    EXPECT_EQ(failure.setups, 1) << "after a retry the grace is 5000 ms";
    ASSERT_TRUE(RunUntil([&] { return failure.setups == 2; }, 400));
    EXPECT_EQ(Gate().watchdog().offlineGraceMs(), 5000);
}

TEST_F(BootGateTest, ReconnectAtLaunchStartsThePassAndDismissesThePopup) {
    AllAnswer();
    reachability.SetFault(ReachabilityFault::Offline);
    Gate();
    // Waits for the popup first, because a reconnect within the grace would leave nothing to
    // dismiss.
    ASSERT_TRUE(RunUntil([&] { return failure.setups == 1; }, 3000));

    reachability.SetFault(ReachabilityFault::None);
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    EXPECT_EQ(failure.dismissals, 1);
    EXPECT_FALSE(failure.visible);
    EXPECT_EQ(scenes.loads.size(), 1u);
}

TEST_F(BootGateTest, DroppedConnectionCancelsTheStepAndTheNextPassStartsAgainFromIdentity) {
    identity.answer.reset();
    content.answer = EContentOutcome::Cached;
    consent.answer = ConsentStatus::NotRequired;
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Identity; }, 1000));

    reachability.SetFault(ReachabilityFault::Offline);
    // Gives the waiting sign-in time to see its cancelled token and return before an answer is set
    // below. The fake looks at its answer first, so without these frames the old call could still
    // return Passed.
    Run(500);
    EXPECT_EQ(Gate().phase(), Phase::Launch);
    ASSERT_EQ(identity.tokens.size(), 1u);
    EXPECT_TRUE(identity.tokens[0].IsCancellationRequested());

    identity.answer = EIdentityPhaseResult::Passed;
    reachability.SetFault(ReachabilityFault::None);
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 2000));
    EXPECT_EQ(identity.calls, 2);
    // The second pass has a token of its own; with the cancelled one, sign-in would end as soon as
    // it had to wait.
    EXPECT_FALSE(identity.tokens[1].IsCancellationRequested());
    EXPECT_EQ(scenes.loads.size(), 1u);
}

TEST_F(BootGateTest, RetryAfterAFailedPhaseRunsTheWholePassAgain) {
    AllAnswer();
    content.answer = EContentOutcome::Failed;
    // The gate gets this text through firstFailure(), and it ends up behind the outcome's name in
    // contentOutcome.
    content.failure = "http 503";
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::ContentFailed; }, 1000));
    EXPECT_EQ(Core::BootDiagnostics::contentOutcome, "Failed: http 503");

    // Downloaded rather than Cached, because the reset of the bar checked below belongs to a fresh
    // download; with cached content only the status text changes.
    content.answer = EContentOutcome::Downloaded;
    TapRetry();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    EXPECT_EQ(identity.calls, 2) << "a retry starts over at identity";
    EXPECT_EQ(content.calls, 2);
    EXPECT_EQ(failure.dismissals, 1) << "the content popup goes once content succeeds";
    ASSERT_FALSE(loading.fills.empty());
    EXPECT_EQ(loading.fills.back(), (std::pair<float, std::string>{0.0f, "Loading…"}))
        << "a fresh download gives the bar back to the loading loop from zero";
}

TEST_F(BootGateTest, CachedContentOnlyChangesTheStatusText) {
    AllAnswer();
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    ASSERT_FALSE(loading.statuses.empty());
    EXPECT_EQ(loading.statuses.back(), "Loading…");
    // Fills from the content step's own progress are allowed. What must be absent is the reset to
    // zero, which would carry this text.
    for (const auto& fill : loading.fills) EXPECT_NE(fill.second, "Loading…");
}

TEST_F(BootGateTest, SupportButtonAppearsTwelveSecondsAfterTheFirstFailureAndStaysThroughRetries) {
    AllAnswer();
    identity.answer = EIdentityPhaseResult::Failed;
    Gate();
    // No frame has run yet, so the gate hides the button while it is being built or woken.
    EXPECT_EQ(supportVisible, false);
    ASSERT_TRUE(RunUntil([&] { return failure.setups == 1; }, 1000));

    // The limit is 12000 ms after the failure: hidden at 11800, shown by 12100.
    Run(11800);
    EXPECT_EQ(supportVisible, false);
    Run(300);
    EXPECT_EQ(supportVisible, true);

    TapRetry();  // fails again at once: the first failure time is kept
    // Counted from the second failure, the delay would still have about 11.5 s to run here.
    Run(500);
    EXPECT_EQ(Gate().phase(), Phase::IdentityFailed);
    EXPECT_EQ(Gate().presentations(), 2);
    EXPECT_EQ(supportVisible, true);

    identity.answer = EIdentityPhaseResult::Passed;
    TapRetry();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    EXPECT_EQ(supportVisible, false) << "the button goes when the gate passes";
}

TEST_F(BootGateTest, SupportDelayCountsOnlyFocusedTime) {
    identity.answer = EIdentityPhaseResult::Failed;
    Gate();
    ASSERT_TRUE(RunUntil([&] { return failure.setups == 1; }, 1000));
    Run(6000);
    // The 6 s before and 6.2 s after make 12.2 s with focus, past the 12 s delay. If the 30 s in
    // between counted, the button would already show at the check below.
    loop.SetFocus(false);
    Run(30000);
    EXPECT_EQ(supportVisible, false);
    loop.SetFocus(true);
    Run(6200);
    EXPECT_EQ(supportVisible, true);
}

TEST_F(BootGateTest, NoLoopWithinFifteenSecondsOfTheSceneLoadIsNeverStarted) {
    AllAnswer();
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    // The scene fake completes its load at once, but no one calls AttachLoop, and that is what the
    // gate waits for. Loading holds at 14.8 s and has to end within the next 400 ms.
    Run(14800);
    EXPECT_EQ(Gate().phase(), Phase::Loading);
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::NeverStarted; }, 400));
    EXPECT_EQ(failure.last.reason, EBootFailureReason::Stalled);
    // Unlike a failed phase or a lost network, this failure offers no retry.
    EXPECT_FALSE(failure.last.canRetry);
}

TEST_F(BootGateTest, ContainerThatNeverFinishesStartingIsNeverStartedOnTheSecondFrame) {
    AllAnswer();
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    // An install has begun while initPassCompleted is still false from the fixture. One frame in
    // that state is tolerated; the second ends the start, long before the 15 s wait is over.
    Core::BootDiagnostics::installStarted = true;
    Frames(1);
    EXPECT_EQ(Gate().phase(), Phase::Loading);
    Frames(1);
    EXPECT_EQ(Gate().phase(), Phase::NeverStarted);
}

// A container whose build throws (a service the game needs has no binding)
// fails the start on the next frame, and the log says what was missing.
TEST_F(BootGateTest, ContainerBuildThatThrowsFailsTheStartNamingWhatItSaid) {
    // Stores error lines as owned copies, since the view passed to Write need not outlive the
    // call.
    struct Lines : platform::ILogSink {
        std::vector<std::string> errors;
        void Write(platform::LogLevel level, std::string_view line) override {
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
        }
    };
    auto lines = std::make_shared<Lines>();
    platform::Log::AddSink(lines);
    AllAnswer();
    scenes.buildFailure = "[DI] no binding for 'Orchardy::Scripts::Core::ITimeService'";
    Gate();
    // Well inside the fifteen seconds a load that never attaches is given.
    const bool failed = RunUntil([&] { return Gate().phase() == Phase::NeverStarted; }, 1000);
    // Has to come before the ASSERT, which returns from the test on failure and would leave the
    // sink registered for later tests.
    platform::Log::RemoveSink(lines);
    ASSERT_TRUE(failed);
    // The fake records a load before it throws, so this shows that one load was tried and not
    // repeated.
    EXPECT_EQ(scenes.loads, std::vector<std::string>{"BaseScene single"});
    EXPECT_EQ(failure.last.reason, EBootFailureReason::Stalled);
    EXPECT_FALSE(failure.last.canRetry);
    ASSERT_FALSE(lines->errors.empty());
    EXPECT_NE(lines->errors.back().find("boot never started: the container build threw: [DI] no binding for "
                                        "'Orchardy::Scripts::Core::ITimeService'"),
              std::string::npos)
        << lines->errors.back();
}

TEST_F(BootGateTest, AttachedLoopGetsTheReconnectSeenDuringTheSceneLoadAndTheRetryTaps) {
    AllAnswer();
    Gate();
    ASSERT_TRUE(RunUntil([&] { return Gate().phase() == Phase::Loading; }, 1000));
    // The network goes and returns within Loading, when there is no loop to tell yet, so the gate
    // has to remember the reconnect until AttachLoop. Both runs together take 1 s, far below the
    // 15 s limit.
    reachability.SetFault(ReachabilityFault::Offline);
    Run(500);
    reachability.SetFault(ReachabilityFault::None);
    Run(500);

    int restored = 0;
    std::optional<EBootFailureReason> retried;
    Gate().AttachLoop([&] { ++restored; }, [&](EBootFailureReason reason) { retried = reason; });
    EXPECT_EQ(restored, 1) << "the edge seen while loading is replayed on attach";
    EXPECT_EQ(Gate().phase(), Phase::Attached);

    Gate().Present(Core::BootStatus(Core::EBootVerdict::Failed, true, 0, EBootFailureReason::Stalled));
    // With a loop attached, the tap reaches the handler given to AttachLoop, along with the reason
    // of the failure on show.
    TapRetry();
    EXPECT_EQ(retried, EBootFailureReason::Stalled);

    Gate().DetachLoop();
    // Focus is not lost in this test, so it is the detach that stops the stopwatch.
    const int64_t stopped = Gate().elapsedMs();
    Run(1000);
    EXPECT_EQ(Gate().phase(), Phase::Detached);
    EXPECT_EQ(Gate().elapsedMs(), stopped) << "the stopwatch stops for good";
}

} // namespace
} // namespace gatetest
