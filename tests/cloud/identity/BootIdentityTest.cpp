// The boot identity's error paths against a scripted backend: each case sets
// what sign-in and "resolveDevice" answer and steps the frame loop.
#include "cloud/identity/BootIdentity.h"
#include "cloud/identity/IdentityState.h"
#include "core/boot/BootDiagnostics.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/net/IHttpClient.h"
#include "platform/prefs/SqlitePreferences.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "support/LogLines.h"

#include <deque>
#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Identity;
using platform::cloud::CloudAuthException;

namespace {

// The resolved mark is this id, a "|" and the environment name; tests build it by hand to decide
// whether the stored state fits.
constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

class ScriptedBackend final : public platform::cloud::ICloudBackend {
public:
    bool servicesInitialized() const override { return initialized; }
    const std::string& environment() const override { return env; }
    task::Task<void> InitializeAsync(std::string environment) override {
        ++initCalls;
        env = environment;
        initialized = true;
        return task::CompletedTask();
    }
    bool isSignedIn() const override { return signedIn; }
    bool sessionTokenExists() const override { return storedSession; }
    const std::string& profile() const override { return profileName; }
    bool SwitchProfile(const std::string& name) override {
        profileName = name;
        return true;
    }
    task::Task<void> RefreshAccessTokenAsync() override { return task::CompletedTask(); }
    task::Task<void> SignInAnonymouslyAsync() override {
        ++signInCalls;
        // The caller gets a pending task and no state changes. A test ends the wait with
        // CompleteSignIn() and then held.TrySetResult().
        if (holdSignIn) return held.task();
        // Each call uses up one error from the front and succeeds once the queue is empty: with
        // {1, 6} the third sign-in passes.
        if (!signInErrors.empty()) {
            const int code = signInErrors.front();
            signInErrors.pop_front();
            // The error travels inside the task, so it surfaces where the task is awaited and not
            // at the call itself.
            return task::FromException<void>(std::make_exception_ptr(CloudAuthException(code, "refused")));
        }
        CompleteSignIn();
        return task::CompletedTask();
    }
    void CompleteSignIn() {
        signedIn = true;
        storedSession = true;
        player = newPlayer;
        token = "hdr.eyJpYXQiOjE3NjcyMjU2MDB9.sig";
        // Signalled last, so that a subscriber reading the token or player id already sees the new
        // values.
        signedInSubject.OnNext(rx::Unit{});
    }
    const std::string& accessToken() const override { return token; }
    const std::string& playerId() const override { return player; }
    // Player, token and stored session stay as they are; only the signed-in flag drops.
    void SignOut(bool) override {
        signedIn = false;
        ++signOuts;
    }
    void ProcessAuthenticationTokens(const std::string& idToken, const std::string& sessionToken) override {
        // Both tokens are joined into one text, so a single comparison also catches swapped
        // arguments.
        adopted = idToken + "/" + sessionToken;
        signedIn = true;
        player = adoptedPlayer;
    }
    rx::Observable<rx::Unit> signedInRx() const override { return signedInSubject.AsObservable(); }
    task::Task<std::string> CallScriptAsync(std::string name, std::map<std::string, std::string> args) override {
        scriptName = name;
        lastArgs = args;
        ++scriptCalls;
        // The last answer repeats.
        std::string answer = answers.front();
        if (answers.size() > 1) answers.pop_front();
        return task::FromResult(answer);
    }
    task::Task<std::map<std::string, platform::cloud::CloudItem>> LoadItemsAsync(std::vector<std::string>) override {
        // The identity phase has no business with saved items or account deletion, so a call that
        // strays here fails loudly instead of returning made-up data.
        throw std::logic_error("not used");
    }
    task::Task<std::map<std::string, std::string>> SaveItemsAsync(std::vector<platform::cloud::CloudWriteItem>) override {
        throw std::logic_error("not used");
    }
    task::Task<void> DeleteAllItemsAsync() override { throw std::logic_error("not used"); }
    task::Task<void> DeleteAccountAsync() override { throw std::logic_error("not used"); }
    platform::net::IHttpClient& restClient() override { throw std::logic_error("not used"); }
    const std::string& cloudSaveEndpoint() const override { return env; }
    const std::string& projectId() const override { return env; }
    void SetFaults(const platform::cloud::CloudFaults& f) override { faultState = f; }
    const platform::cloud::CloudFaults& faults() const override { return faultState; }

    // signedIn means a live sign-in in this process, storedSession a session left by an earlier
    // start. Setting only the second makes the phase restore it.
    bool initialized = false, signedIn = false, storedSession = false, holdSignIn = false;
    int initCalls = 0, signInCalls = 0, scriptCalls = 0, signOuts = 0;
    std::deque<int> signInErrors;
    // Must hold at least one entry, since CallScriptAsync reads the front unconditionally. The
    // default confirms the same player that an anonymous sign-in yields, so nothing is swapped.
    std::deque<std::string> answers{R"({"scriptVersion":10,"linked":true,"playerId":"p-new"})"};
    // newPlayer comes from an anonymous sign-in and adoptedPlayer from handed-over tokens, so the
    // final player id tells which way was taken.
    std::string env, profileName = "default", player, token, newPlayer = "p-new", adoptedPlayer = "p-device", adopted;
    std::string scriptName;
    std::map<std::string, std::string> lastArgs;
    task::CompletionSource<void> held;
    rx::Subject<rx::Unit> signedInSubject;
    platform::cloud::CloudFaults faultState;
};

class BootIdentityTest : public ::testing::Test {
protected:
    // The members are built in the order of their declaration, so loop, prefs, rawDevice and
    // backend have to stay above state and identity, which are given them. The lambda reads
    // rawDevice when it is called, so a test can still change the id in its body.
    BootIdentityTest() : state(*prefs, [this] { return rawDevice; }), identity(backend, state, loop, "production") {
        platform::Log::ClearRecent();
    }

    // Runs the phase with a budget counted on the loop's unscaled time.
    EIdentityPhaseResult Run(task::CancellationToken ct = {}, int maxFrames = 4000) {
        const double start = loop.unscaledTime();
        auto remaining = [this, start] { return static_cast<long long>(budgetMs - (loop.unscaledTime() - start) * 1000.0); };
        auto phase = identity.SignInAsync(remaining, ct);
        // 4000 frames of 0.05 s are 200 s, well past the 30 s default budget, so running out of
        // frames means the phase hangs.
        for (int i = 0; i < maxFrames && !phase.IsCompleted(); ++i) loop.Step(1, 0.05);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(phase.IsCompleted());
        return phase.Result();
    }

    platform::FrameLoop loop;
    std::unique_ptr<platform::prefs::SqlitePreferences> prefs = platform::prefs::SqlitePreferences::OpenInMemory();
    std::string rawDevice = kDevice;
    ScriptedBackend backend;
    IdentityState state;
    BootIdentity identity;
    long long budgetMs = 30000;
};

} // namespace

TEST_F(BootIdentityTest, SignedInWithMatchingMarkNeedsNoSignInNorScript) {
    backend.signedIn = backend.storedSession = true;
    backend.player = "p-old";
    // The mark has both the same device and the same environment as the fixture's identity.
    // Together with the live sign-in this leaves nothing to do.
    state.setResolvedFor(std::string(kDevice) + "|production");
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.signInCalls, 0);
    EXPECT_EQ(backend.scriptCalls, 0);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] already signed in: player p-old env production"), 1);
}

TEST_F(BootIdentityTest, StoredSessionWithMatchingMarkIsRestoredWithoutScript) {
    backend.storedSession = true;
    state.setResolvedFor(std::string(kDevice) + "|production");
    std::vector<int> steps;
    identity.onStep = [&](int s) { steps.push_back(s); };
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.signInCalls, 1);
    EXPECT_EQ(backend.scriptCalls, 0);
    // Step 3 belongs to the script call, as the next test shows, and so is missing here.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    // The profile takes the environment's name, so the "default" it started with must be gone.
    EXPECT_EQ(backend.profileName, "production");
    EXPECT_EQ(Orchardy::Scripts::Core::BootDiagnostics::cloudPlayerId(), "p-new");
}

TEST_F(BootIdentityTest, MarkForAnotherEnvironmentBindsWithTheAccessTokenAsLink) {
    backend.storedSession = true;
    // Same device but "dev" instead of "production": the session is still restored, yet the device
    // has to be bound again in this environment.
    state.setResolvedFor(std::string(kDevice) + "|dev");
    std::vector<int> steps;
    identity.onStep = [&](int s) { steps.push_back(s); };
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.scriptName, "resolveDevice");
    // The whole map is compared, so an additional argument fails as well as a wrong one.
    EXPECT_EQ(backend.lastArgs, (std::map<std::string, std::string>{{"deviceId", kDevice}, {"linkToken", backend.token}}))
        << "no idNamespace for this platform's own namespace";
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    // The mark is rewritten for the current environment, so a later start can skip the script.
    EXPECT_EQ(state.resolvedFor(), std::string(kDevice) + "|production");
    EXPECT_EQ(testsupport::LogLinesWith("path RestoreThenBind, ns ssaid1"), 1);
}

TEST_F(BootIdentityTest, DevicesPlayerIsAdoptedAndTokensStayOutOfTheLog) {
    // "linked" is false but tokens are present: the device already belongs to another player. The
    // phase signs out the one just made and adopts p-device through both tokens.
    backend.answers = {R"({"scriptVersion":10,"linked":false,"playerId":"p-device","idToken":"ID-TOKEN-X","sessionToken":"SESSION-Y"})"};
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.signOuts, 1);
    EXPECT_EQ(backend.adopted, "ID-TOKEN-X/SESSION-Y");
    EXPECT_EQ(backend.playerId(), "p-device");
    EXPECT_EQ(testsupport::LogLinesWith("swapped to the device's player: player p-device"), 1);
    // These texts are searched for in the whole recorded log, whatever part of the phase might
    // write them.
    EXPECT_EQ(testsupport::LogLinesWith("ID-TOKEN-X"), 0);
    EXPECT_EQ(testsupport::LogLinesWith("SESSION-Y"), 0);
    EXPECT_EQ(testsupport::LogLinesWith(kDevice), 0) << "the device id entitles to the player";
}

TEST_F(BootIdentityTest, RejectedSessionTokenResolvesWithAFreshPlayerInTheSameAttempt) {
    backend.storedSession = true;
    // One error only: the sign-in with the stored session is refused with this code, the second
    // finds the queue empty and gets a fresh player, and the script then runs once.
    backend.signInErrors = {10007};
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.signInCalls, 2);
    EXPECT_EQ(backend.scriptCalls, 1);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] cached session rejected, resolving the device instead"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("path TempThenResolve"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("attempt 1 failed"), 0);
}

TEST_F(BootIdentityTest, OtherSignInErrorsAreRetriedAfterBackoff) {
    // Unlike a rejected session, these codes end the attempt. Two failures and one success make
    // three sign-ins, and the pause doubles from 1000 ms to 2000 ms.
    backend.signInErrors = {1, 6};
    const double start = loop.unscaledTime();
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.signInCalls, 3);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] attempt 1 failed, retry in 1000ms: auth 1 refused"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] attempt 2 failed, retry in 2000ms: auth 6 refused"), 1);
    // The pauses add up to 3 s; the check allows one 0.05 s frame less.
    EXPECT_GE(loop.unscaledTime() - start, 2.95) << "waited 1 s, then 2 s";
}

TEST_F(BootIdentityTest, UnusableAnswersFailTheAttemptAndAreRetried) {
    // The first answer is linked but names no player, the second is not linked and brings no
    // tokens to adopt, and the third is complete. Each unusable one costs an attempt, hence three
    // script calls.
    backend.answers = {R"({"scriptVersion":10,"linked":true})", R"({"scriptVersion":10,"linked":false,"playerId":"p-x"})",
                       R"({"scriptVersion":10,"linked":true,"playerId":"p-new"})"};
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_EQ(backend.scriptCalls, 3);
    EXPECT_EQ(testsupport::LogLinesWith("resolveDevice answer unusable: linked=True tokens=False script v10"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("resolveDevice answer unusable: linked=False tokens=False script v10"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("bound: player p-new"), 1);
}

TEST_F(BootIdentityTest, PendingSignInRunsOutOfBudgetAndIsJoinedNotRepeated) {
    backend.holdSignIn = true;
    // Short enough to run out while the sign-in is still held; the phase must then report Failed
    // rather than wait on.
    budgetMs = 8000;
    EXPECT_EQ(Run(), EIdentityPhaseResult::Failed);
    EXPECT_EQ(backend.signInCalls, 1);
    EXPECT_GE(testsupport::LogLinesWith("sign in: exceeded the budget"), 1);
    EXPECT_EQ(testsupport::LogLinesWith("[BootIdentity] gave up after"), 1);

    // The boot gate's next pass joins the same sign-in, which answers late.
    const double start = loop.unscaledTime();
    // The second pass gets a full budget of its own, counted from here and not from the first
    // pass.
    auto remaining = [&] { return static_cast<long long>(30000 - (loop.unscaledTime() - start) * 1000.0); };
    auto phase = identity.SignInAsync(remaining, {});
    // One second of frames lets the new pass reach the pending sign-in before the answer arrives.
    loop.Step(20, 0.05);
    // State first, then the task: whoever is woken by TrySetResult must already find the backend
    // signed in.
    backend.CompleteSignIn();
    backend.held.TrySetResult();
    loop.Step(5, 0.05);
    ASSERT_TRUE(phase.IsCompleted());
    EXPECT_EQ(phase.Result(), EIdentityPhaseResult::Passed);
    // A repeated sign-in would be handed the same held task and pass too, so only this counter
    // shows that the pass joined the first one.
    EXPECT_EQ(backend.signInCalls, 1);
    EXPECT_EQ(backend.initCalls, 1);
}

TEST_F(BootIdentityTest, ASlowSignInIsTimedOnTheBudgetsClockNotInFrames) {
    // The boot gate's stopwatch, which real time moves; a headless run makes
    // frames far faster than that, and none of them may count.
    backend.holdSignIn = true;
    int64_t stopwatchMs = 0;
    // The lambda reads stopwatchMs by reference, so budget time moves only when the test assigns
    // to it.
    auto phase = identity.SignInAsync([&] { return static_cast<long long>(30000 - stopwatchMs); }, {});
    loop.Step(100000, 1.0 / 60);
    ASSERT_FALSE(phase.IsCompleted()) << "1667 s of frames, no budget time";
    EXPECT_EQ(testsupport::LogLinesWith("exceeded the budget"), 0);
    backend.CompleteSignIn();
    backend.held.TrySetResult();
    loop.Step(2, 1.0 / 60);
    ASSERT_TRUE(phase.IsCompleted());
    EXPECT_EQ(phase.Result(), EIdentityPhaseResult::Passed);

    // The pause after a failed attempt counts on the same clock.
    BootIdentity again(backend, state, loop, "dev");
    // Without this the backend would still count as signed in and the queued error might never be
    // asked for. Dropping the hold as well lets that error answer at once.
    backend.signedIn = false;
    backend.holdSignIn = false;
    backend.signInErrors = {1};
    stopwatchMs = 0;
    auto retried = again.SignInAsync([&] { return static_cast<long long>(30000 - stopwatchMs); }, {});
    // About 16.7 s of frames, many times the pause, while the stopwatch stands at 0.
    loop.Step(1000, 1.0 / 60);
    EXPECT_FALSE(retried.IsCompleted()) << "the 1000 ms pause has not passed on the stopwatch";
    // Exactly the pause length is enough; the two frames that follow cover both the wake-up and
    // the second attempt.
    stopwatchMs = 1000;
    loop.Step(2, 1.0 / 60);
    ASSERT_TRUE(retried.IsCompleted());
    EXPECT_EQ(retried.Result(), EIdentityPhaseResult::Passed);
}

TEST_F(BootIdentityTest, NoDeviceIdFailsEveryAttemptUntilTheBudgetEnds) {
    // A blank id counts as none.
    rawDevice = " ";
    budgetMs = 5000;
    EXPECT_EQ(Run(), EIdentityPhaseResult::Failed);
    // The id is checked before the services are started, so the backend is not touched at all.
    EXPECT_EQ(backend.initCalls, 0);
    // The first pause is 1000 ms, which leaves room for at least a second attempt within the 5000
    // ms.
    EXPECT_GE(testsupport::LogLinesWith("[BootIdentity] no device id on this platform"), 2);
}

TEST_F(BootIdentityTest, CancellationEndsThePhaseWithoutAnError) {
    backend.holdSignIn = true;
    task::CancellationTokenSource source;
    const double start = loop.unscaledTime();
    auto remaining = [&] { return static_cast<long long>(30000 - (loop.unscaledTime() - start) * 1000.0); };
    auto phase = identity.SignInAsync(remaining, source.Token());
    // Ten frames bring the phase to its wait on the held sign-in, so the cancellation hits it in
    // the middle of an attempt.
    loop.Step(10, 0.05);
    source.Cancel();
    loop.Step(2, 0.05);
    ASSERT_TRUE(phase.IsCompleted());
    // Cancelled is kept apart from Failed, and the broken-off attempt is not logged as a failure.
    EXPECT_EQ(phase.Result(), EIdentityPhaseResult::Cancelled);
    EXPECT_EQ(testsupport::LogLinesWith("attempt 1 failed"), 0);
}

TEST_F(BootIdentityTest, EverySignInAnchorsTheGameClock) {
    // The clock is static and shared by the tests of this process, so an anchor set by an earlier
    // sign-in would make the check below meaningless.
    Orchardy::Scripts::Core::ServerTime::ResetForTests();
    EXPECT_EQ(Run(), EIdentityPhaseResult::Passed);
    EXPECT_TRUE(Orchardy::Scripts::Core::ServerTime::isAnchored());
}

TEST(BootIdentityDescribe, NamesAuthCodesAndErrorClasses) {
    EXPECT_EQ(BootIdentity::Describe(std::make_exception_ptr(CloudAuthException(10002, "expired"))), "auth 10002 expired");
    // Other exceptions are named by their class without the "std::" in front, followed by the
    // message.
    EXPECT_EQ(BootIdentity::Describe(std::make_exception_ptr(std::runtime_error("boom"))), "runtime_error boom");
}
