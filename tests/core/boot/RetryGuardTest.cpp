/*
 * Pins down the retry guard: an accepted attempt runs inside TryRun and keeps the guard busy until
 * Complete or ReleaseStalledAttempt, while a missing or throwing attempt makes TryRun return false
 * and leaves the guard idle.
 */
#include "core/boot/RetryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Orchardy::Scripts::Core::RetryGuard;

TEST(RetryGuardTest, OneAttemptInFlightUntilCompletedOrReleased) {
    RetryGuard guard;
    int runs = 0;
    const auto attempt = [&] { ++runs; };

    EXPECT_TRUE(guard.TryRun(attempt));
    EXPECT_TRUE(guard.isInFlight());
    EXPECT_FALSE(guard.TryRun(attempt));
    EXPECT_EQ(runs, 1) << "a refused attempt must not run";

    guard.Complete();
    EXPECT_FALSE(guard.isInFlight());
    EXPECT_TRUE(guard.TryRun(attempt));

    // The second accepted attempt is still in flight here. Releasing it lets a third one in, so
    // four calls to TryRun give three runs.
    guard.ReleaseStalledAttempt();
    EXPECT_TRUE(guard.TryRun(attempt));
    EXPECT_EQ(runs, 3);
}

TEST(RetryGuardTest, MissingAttemptIsRefusedAndLeavesTheGuardIdle) {
    RetryGuard guard;
    EXPECT_FALSE(guard.TryRun({}));
    EXPECT_FALSE(guard.isInFlight());
}

TEST(RetryGuardTest, ThrowingAttemptIsReportedAndTheGuardIsReadyAgain) {
    std::string reported;
    RetryGuard guard([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported = e.what();
        }
    });

    EXPECT_FALSE(guard.TryRun([] { throw std::runtime_error("sdk refused"); }));
    EXPECT_EQ(reported, "sdk refused");
    EXPECT_FALSE(guard.isInFlight());
    EXPECT_TRUE(guard.TryRun([] {}));
}

TEST(RetryGuardTest, ThrowingAttemptWithoutHandlerIsSwallowed) {
    RetryGuard guard;
    // An int is no std::exception, so the guard has to catch whatever type is thrown.
    EXPECT_FALSE(guard.TryRun([] { throw 42; }));
    EXPECT_FALSE(guard.isInFlight());
}
