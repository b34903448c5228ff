/*
 * Signs the backend in by running one attempt after another until one passes, the budget is spent
 * or the caller cancels. An attempt starts the services, attaches the clock anchor, restores or
 * creates a session and, unless the stored mark lets it stop earlier, asks the device script which
 * player to use. Backend calls are awaited through RaceAsync, which stops waiting when the budget
 * ends but leaves the work running, so the services start and the sign-in sit in fields where a
 * later attempt can join them. Inside an attempt failures travel as exceptions; the loop in
 * SignInAsync turns them into a retry or a result.
 */
#include "cloud/identity/BootIdentity.h"

#include "cloud/identity/AccessTokenClaims.h"
#include "cloud/identity/IdentityBootPolicy.h"
#include "cloud/identity/IdentityConfig.h"
#include "cloud/identity/IdentityState.h"
#include "cloud/identity/ResolveResult.h"
#include "core/boot/BootDiagnostics.h"
#include "core/boot/BootRace.h"
#include "core/boot/BootTimeoutError.h"
#include "core/boot/ClassName.h"
#include "core/time/ServerTime.h"
#include "platform/cloud_backend/CloudException.h"
#include "platform/cloud_backend/ICloudBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

#include <fmt/format.h>
#include <map>
#include <stdexcept>

namespace Orchardy::Scripts::Core::Identity {

namespace {

using Policy = IdentityBootPolicy;

// A failure of one attempt that the loop retries.
class IdentityAttemptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rethrowing is the only way to see the type held by an exception_ptr. The pointer must not be
// null, as rethrowing a null one is undefined.
bool IsCancellation(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const task::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// Keeps references to the backend, the state and the loop, so all three must outlive this object.
BootIdentity::BootIdentity(platform::cloud::ICloudBackend& cloud, IdentityState& state, platform::FrameLoop& loop,
                           std::string environment)
    : cloud_(cloud), state_(state), loop_(loop), environment_(std::move(environment)) {}

BootIdentity::~BootIdentity() = default;

task::Task<EIdentityPhaseResult> BootIdentity::SignInAsync(Budget remainingMs, task::CancellationToken ct) {
    const std::string environment = environment_;
    int attempts = 0;
    // Done once per pass, before the first attempt reads the device id and namespace, which both
    // depend on the override.
    state_.ClearUnreadableOverride();
    while (true) {
        // Cancellation is tested before the budget, so a cancelled pass with no time left ends as
        // Cancelled, not Failed.
        if (ct.IsCancellationRequested()) co_return EIdentityPhaseResult::Cancelled;
        if (remainingMs() < 1) {
            platform::Log::Error("[BootIdentity] identity budget exhausted");
            co_return EIdentityPhaseResult::Failed;
        }
        // Namespace, id and mark are read afresh for each attempt. A missing id becomes an empty
        // string here, which TryOnceAsync refuses before it uses the mark.
        const std::string ns = state_.idNamespace();
        const std::string deviceId = state_.deviceId().value_or(std::string());
        const std::string mark = Policy::MarkFor(Policy::OverrideValueFor(ns, deviceId), environment);

        // The error is carried out of the handler because C++ forbids co_await inside a catch
        // block, and the back-off below has to be awaited.
        std::exception_ptr failure;
        try {
            co_await TryOnceAsync(ns, deviceId, mark, remainingMs, ct);
            co_return EIdentityPhaseResult::Passed;
        } catch (...) {
            failure = std::current_exception();
        }
        // Comes before the count, so a cancelled attempt is neither logged as a failure nor
        // retried.
        if (IsCancellation(failure)) co_return EIdentityPhaseResult::Cancelled;

        ++attempts;
        // With plenty of budget the waits are 1000, 2000, then 4000 ms. With 600 ms left the wait
        // is 600, which uses up the budget, and the check at the top of the loop then ends the
        // pass. Zero means nothing is left to wait for.
        const long long delay = Policy::NextBackoffMs(attempts, remainingMs());
        if (delay < 1) {
            platform::Log::Error("[BootIdentity] gave up after {} attempts: {}", attempts, Describe(failure));
            co_return EIdentityPhaseResult::Failed;
        }
        platform::Log::Warning("[BootIdentity] attempt {} failed, retry in {}ms: {}", attempts, delay, Describe(failure));
        try {
            co_await BootRace::WaitAsync(delay, remainingMs, ct, &loop_);
        } catch (const task::OperationCanceledException&) {
            co_return EIdentityPhaseResult::Cancelled;
        }
    }
}

// A normal return means Finish has run; failures leave as exceptions. Parameters are taken by
// value because a coroutine keeps its own copies across suspensions, while a reference could
// dangle.
task::Task<void> BootIdentity::TryOnceAsync(std::string ns, std::string deviceId, std::string mark, Budget remainingMs,
                                            task::CancellationToken ct) {
    // Without an id the script has nothing to resolve, so the attempt fails before any backend
    // call. The loop still retries it, reading the id again.
    if (deviceId.empty()) {
        throw IdentityAttemptError(ns == IdentityConfig::NS_IOSKC1 ? "[BootIdentity] no device id: keychain unavailable"
                                                                   : "[BootIdentity] no device id on this platform");
    }
    // These marks hold the budget left, which counts down, so a duration is the earlier value
    // minus the later: 30000 at t0 and 29200 at t1 give 800 ms for the services.
    const long long t0 = remainingMs();
    Step(1);
    co_await EnsureServicesAsync(remainingMs, ct);

    // Subscribed ahead of the sign-in below, so that the sign-in's own event already reaches the
    // handler.
    AttachServerTimeAnchor();
    const long long t1 = remainingMs();
    const bool markMatches = state_.resolvedFor() == mark;
    if (cloud_.isSignedIn() && markMatches) {
        Finish(mark, "already signed in");
        co_return;
    }
    // The profile carries the environment's name. It is changed only while signed out, and before
    // the path is chosen from the session token.
    if (!cloud_.isSignedIn() && cloud_.profile() != environment_) cloud_.SwitchProfile(environment_);

    // A live session counts like a stored token. One whose mark does not match therefore takes
    // RestoreThenBind and goes on to the script without a new sign-in.
    Policy::EPath path = Policy::Decide(cloud_.sessionTokenExists() || cloud_.isSignedIn(), markMatches);
    if (!cloud_.isSignedIn()) {
        Step(2);
        // A flag again stands in for awaiting inside the handler. Only code 10007 sets it; other
        // authentication errors are rethrown to the loop.
        bool discarded = false;
        try {
            co_await SignInAnonymouslyAsync(remainingMs, ct);
        } catch (const platform::cloud::CloudAuthException& e) {
            if (Policy::OnSignInFailed(e.code()) != Policy::EFailureAction::DiscardAndResolve) throw;
            discarded = true;
        }
        if (discarded) {
            platform::Log::Warning("[BootIdentity] cached session rejected, resolving the device instead");
            _outstandingSignIn = {};
            co_await SignInAnonymouslyAsync(remainingMs, ct);
            // The new session is not the one the mark was written for. If the path stayed
            // RestoreCached, the attempt would finish below with a player the script never
            // resolved.
            path = Policy::EPath::TempThenResolve;
        }
    }

    const long long t2 = remainingMs();
    if (path == Policy::EPath::RestoreCached) {
        Finish(mark, fmt::format("restored (services {}ms, sign-in {}ms)", t0 - t1, t1 - t2));
        co_return;
    }

    // With an override armed there is no link token, and the script is called without the token of
    // the current session.
    const auto linkToken = Policy::LinkTokenFor(state_.hasDeviceOverride(), cloud_.accessToken());
    Step(3);
    const ResolveResult answer = co_await CallScriptAsync(ns, deviceId, linkToken.value_or(std::string()), remainingMs, ct);
    const long long t3 = remainingMs();
    platform::Log::Info("[BootIdentity] steps: services {}ms, sign-in {}ms, script {}ms, path {}, ns {}", t0 - t1, t1 - t2,
                        t2 - t3, Policy::NameOf(path), ns);

    // Tested before anything in the answer is acted on: version 9 is accepted for "ssaid1" but not
    // for "ioskc1", which needs 10.
    if (!Policy::ScriptSupports(ns, answer.scriptVersion)) {
        throw IdentityAttemptError(fmt::format("[BootIdentity] resolveDevice v{} does not know namespace {}; needs v{}",
                                               answer.scriptVersion, ns, IdentityConfig::SCRIPT_VERSION_WITH_NAMESPACES));
    }
    const bool hasTokens = !answer.idToken.empty() && !answer.sessionToken.empty();
    switch (Policy::OnScriptResult(answer.linked, hasTokens, cloud_.playerId(), answer.playerId)) {
    case Policy::EResolveOutcome::Error:
        throw IdentityAttemptError(fmt::format("[BootIdentity] resolveDevice answer unusable: linked={} tokens={} script v{}",
                                               TrueFalse(answer.linked), TrueFalse(hasTokens), answer.scriptVersion));
    // Chosen only when both tokens are present and the returned player differs from the current
    // one. The old session is signed out before the new tokens are handed over.
    case Policy::EResolveOutcome::SwapToReturned:
        cloud_.SignOut(false);
        cloud_.ProcessAuthenticationTokens(answer.idToken, answer.sessionToken);
        Finish(mark, "swapped to the device's player");
        co_return;
    case Policy::EResolveOutcome::KeepSession:
        Finish(mark, answer.linked ? "bound" : "resolved to self");
        co_return;
    }
}

task::Task<void> BootIdentity::EnsureServicesAsync(Budget remainingMs, task::CancellationToken ct) {
    // Services that are already up are accepted when their environment matches, or when none was
    // recorded because the start was not made here. A different recorded name is an error.
    if (cloud_.servicesInitialized()) {
        if (_initializedEnvironment.empty() || _initializedEnvironment == environment_) co_return;
        throw IdentityAttemptError("[BootIdentity] services already initialised for '" + _initializedEnvironment +
                                   "', wanted '" + environment_ + "'");
    }
    // One initialisation per process: a run left over from an attempt that ran
    // out of budget is awaited again, never started twice.
    if (!_servicesInit.valid() || _servicesInit.IsFaulted() || _servicesInit.IsCanceled()) {
        // Recorded before the start, so initializedEnvironment() gives the name while the work is
        // still running and also after it fails.
        _initializedEnvironment = environment_;
        _servicesInit = cloud_.InitializeAsync(environment_);
    }
    co_await RaceAsync(_servicesInit, remainingMs, ct, "services init");
}

task::Task<void> BootIdentity::SignInAnonymouslyAsync(Budget remainingMs, task::CancellationToken ct) {
    // A sign-in left running by an attempt that ran out of budget is joined.
    if (!_outstandingSignIn.valid() || _outstandingSignIn.IsCompleted()) _outstandingSignIn = cloud_.SignInAnonymouslyAsync();
    co_await RaceAsync(_outstandingSignIn, remainingMs, ct, "sign in");
}

task::Task<ResolveResult> BootIdentity::CallScriptAsync(std::string ns, std::string deviceId, std::string linkToken,
                                                        Budget remainingMs, task::CancellationToken ct) {
    std::map<std::string, std::string> args{{"deviceId", deviceId}};
    // The namespace is sent only when it is not "ssaid1", the one namespace that ScriptSupports
    // accepts for every script version.
    if (ns != IdentityConfig::NS_SSAID1) args["idNamespace"] = ns;
    if (!linkToken.empty()) args["linkToken"] = linkToken;
    const std::string answer =
        co_await RaceAsync(cloud_.CallScriptAsync(std::string(IdentityConfig::SCRIPT_NAME), std::move(args)), remainingMs,
                           ct, std::string(IdentityConfig::SCRIPT_NAME));
    ResolveResult result = ResolveResult::Parse(answer);
    // Registered as soon as the answer is parsed, before the caller can log anything built from
    // it.
    if (!result.idToken.empty()) platform::Log::AddSecret(result.idToken);
    if (!result.sessionToken.empty()) platform::Log::AddSecret(result.sessionToken);
    co_return result;
}

// Waits for work that the caller has already started. Only work kept in a field can be joined
// later; a script call that times out is not kept, so the next attempt makes a new one.
template <typename T>
task::Task<T> BootIdentity::RaceAsync(task::Task<T> work, Budget remainingMs, task::CancellationToken ct, std::string step) {
    const long long budget = remainingMs();
    if (budget < 1) throw BootTimeoutError(step + ": no budget left");
    // The budget's clock, not the frames, decides when the time is up.
    co_await task::WaitUntil([&] { return work.IsCompleted() || remainingMs() < 1; }, ct, &loop_);
    // Checked before the outcome, so cancellation takes precedence over both a finished result and
    // a time-out.
    ct.ThrowIfCancellationRequested();
    // The work keeps running after a time-out; the next attempt joins it.
    if (!work.IsCompleted()) throw BootTimeoutError(step + ": exceeded the budget");
    // A fault with no stored exception would tell the log nothing, so it gets an error that names
    // the step.
    if (work.IsFaulted() && !work.Exception()) throw IdentityAttemptError(step + " failed");
    if constexpr (std::is_void_v<T>) {
        work.Result();
        co_return;
    } else {
        co_return work.Result();
    }
}

void BootIdentity::AttachServerTimeAnchor() {
    // One subscription serves all attempts; without the flag each retry would add another handler
    // for the same event.
    if (_anchorSubscribed) return;
    _anchorSubscribed = true;
    anchorSubscription_ = cloud_.signedInRx().Subscribe([this](const rx::Unit&) {
        // The monotonic clock is read before the token is decoded, so the decoding time does not
        // shift the pair given to Anchor.
        const int64_t monotonicMs = ServerTime::MonotonicMs();
        const auto issuedAt = AccessTokenClaims::IssuedAtUtc(cloud_.accessToken());
        if (!issuedAt) {
            platform::Log::Warning("[BootIdentity] access token has no readable iat, ServerTime stays on the device clock");
            return;
        }
        ServerTime::Anchor(*issuedAt, monotonicMs);
    });
}

// Must run after any swap of tokens, because it reads the player id from the backend at that
// moment.
void BootIdentity::Finish(const std::string& mark, const std::string& how) {
    state_.setResolvedFor(mark);
    BootDiagnostics::setCloudPlayerId(cloud_.playerId());
    platform::Log::Info("[BootIdentity] {}: player {} env {}", how, cloud_.playerId(), environment_);
}

void BootIdentity::Step(int step) const {
    // Calling an empty std::function throws, and a listener is optional.
    if (onStep) onStep(step);
}

// The authentication case stands first because the first matching handler wins and the general one
// would drop the code. The pointer must not be null.
std::string BootIdentity::Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::cloud::CloudAuthException& e) {
        return fmt::format("auth {} {}", e.code(), e.what());
    } catch (const std::exception& e) {
        return ClassName::Of(typeid(e)) + " " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Orchardy::Scripts::Core::Identity
