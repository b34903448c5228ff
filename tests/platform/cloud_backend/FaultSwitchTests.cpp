/*
 * Switches faults on in the embedded backend and checks what a caller sees: the error code,
 * whether it is an authentication error, the delay in frames, and the state of the session
 * afterwards. Each test then relies on the harness to step frames until a task ends. Faults can be
 * changed on an open backend, so several tests also show it recovering once they are cleared.
 */
#include "BackendHarness.h"

#include "platform/rx/Observable.h"

using namespace cloudtest;

namespace {
class FaultSwitch : public BackendHarness {};
} // namespace

TEST_F(FaultSwitch, EachFaultReachesTheCallerWithItsCode) {
    auto backend = Open();
    SignIn(*backend);
    struct Case {
        const char* what;
        CloudFaults faults;
        int code;
    };
    CloudFaults offline;
    offline.offline = true;
    CloudFaults unavailable;
    unavailable.failCode = CloudErrorCode::kServiceUnavailable;
    CloudFaults custom;
    custom.failCode = 4242;
    const Case cases[] = {
        {"offline", offline, CloudErrorCode::kNetworkFailure},
        {"service unavailable", unavailable, CloudErrorCode::kServiceUnavailable},
        {"any code", custom, 4242},
    };
    for (const auto& c : cases) {
        backend->SetFaults(c.faults);
        // Starts as true so that the false expected below must have been written by the
        // CloudException handler.
        bool wasAuth = true;
        EXPECT_EQ(ErrorCode(backend->SaveItemsAsync({CloudWriteItem::Text("save", "x")}), &wasAuth), c.code) << c.what;
        EXPECT_FALSE(wasAuth) << c.what;
        EXPECT_EQ(ErrorCode(backend->CallScriptAsync("resolveDevice", {})), c.code) << c.what;
    }
    // Default faults switch everything off, and the same session works again without a new
    // sign-in.
    backend->SetFaults({});
    EXPECT_FALSE(Await(backend->SaveItemsAsync({CloudWriteItem::Text("save", "x")})).empty()) << "switched off, all works";
}

TEST_F(FaultSwitch, SignInFailuresAreAuthenticationErrors) {
    auto backend = Open();
    // Initialized before the fault is set, so the failure belongs to the sign-in itself.
    Await(backend->InitializeAsync("dev"));
    CloudFaults faults;
    faults.offline = true;
    backend->SetFaults(faults);
    bool wasAuth = false;
    EXPECT_EQ(ErrorCode(backend->SignInAnonymouslyAsync(), &wasAuth), CloudErrorCode::kNetworkFailure);
    EXPECT_TRUE(wasAuth);
    EXPECT_FALSE(backend->isSignedIn());

    faults = {};
    faults.failCode = CloudErrorCode::kInvalidSessionToken;
    backend->SetFaults(faults);
    EXPECT_EQ(ErrorCode(backend->SignInAnonymouslyAsync(), &wasAuth), CloudErrorCode::kInvalidSessionToken);
    backend->SetFaults({});
    Await(backend->SignInAnonymouslyAsync());
    EXPECT_TRUE(backend->isSignedIn());
}

TEST_F(FaultSwitch, SlowAddsItsMillisecondsOfFrameTime) {
    auto backend = Open();
    SignIn(*backend);
    CloudFaults faults;
    faults.slowMs = 500;
    backend->SetFaults(faults);
    auto load = backend->LoadItemsAsync({"save"});
    // (100 + 500) * 60 / 1000 = 36 frames. The checks fall at 34 and 38, leaving two frames of
    // slack on either side.
    const int frames = (kLatencyMs + 500) * 60 / 1000;
    loop.Step(frames - 2);
    EXPECT_FALSE(load.IsCompleted());
    loop.Step(4);
    EXPECT_TRUE(load.IsCompletedSuccessfully());
}

TEST_F(FaultSwitch, ExpiredTokenIsRenewedOnceThenReported) {
    auto backend = Open();
    SignIn(*backend);
    int signedInEvents = 0;
    // Subscribed after the first sign-in, so the count covers renewals alone.
    auto sub = backend->signedInRx().Subscribe([&](const rx::Unit&) { ++signedInEvents; });
    CloudFaults faults;
    faults.tokenExpired = true;
    backend->SetFaults(faults);
    // The fault persists through the renewal, so the retry fails too and the error reaches the
    // caller instead of looping.
    EXPECT_EQ(ErrorCode(backend->LoadItemsAsync({"save"})), CloudErrorCode::kAccessTokenExpired);
    EXPECT_EQ(signedInEvents, 1) << "one renewal was tried";
    // The failed call does not end the session, so loading works again once the fault is cleared.
    EXPECT_TRUE(backend->isSignedIn());
    backend->SetFaults({});
    Await(backend->LoadItemsAsync({"save"}));
}
