/*
 * Signs in a player in one environment, then re-signs the same claims for another environment and
 * checks that the authority refuses the token both as a caller's credential and as a device link
 * token.
 */
#include "platform/cloud_backend/CloudAuthority.h"
#include "platform/cloud_backend/CloudStore.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::cloud;

TEST(CloudAuthority, RefusesATokenWhoseEnvironmentIsNotItsSessions) {
    std::string error;
    auto store = CloudStore::Open({}, &error);
    ASSERT_TRUE(store) << error;
    ManualClock clock{UtcTime(std::chrono::seconds(1735689600))};
    const std::string key(32, 'k');
    CloudAuthority authority(*store, key, clock, {});
    auto signIn = authority.SignInAnonymously("dev");
    ASSERT_TRUE(signIn) << signIn.error().message;
    auto caller = authority.Authenticate(signIn.value().idToken);
    ASSERT_TRUE(caller) << caller.error().message;

    // Signed with the server's own key, so only the environment check can refuse it.
    AccessClaims claims = caller.value();
    // Player, session and times stay as issued, so the environment is the sole difference from an
    // accepted token.
    claims.environment = "prod";
    const std::string otherEnvironment = AccessToken::Sign(claims, key);
    auto refused = authority.Authenticate(otherEnvironment);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, CloudErrorCode::kInvalidAccessToken);

    // The caller is valid here and just the link token is wrong, which is why the code is
    // kForbidden rather than kInvalidAccessToken.
    auto linked = authority.CallScript(caller.value(), CloudAuthority::kResolveDevice,
                                       {{"deviceId", "00112233445566778899aabbccddeeff"}, {"linkToken", otherEnvironment}});
    ASSERT_FALSE(linked) << "a link token of another environment links nothing";
    EXPECT_EQ(linked.error().code, CloudErrorCode::kForbidden);
}
