/*
 * Pins the decision functions behind the identity start-up as inputs and expected answers: which
 * path a boot takes, what a failed sign-in or a script reply leads to, how long a retry waits, and
 * how device ids, references, marks and environment names are normalised. The functions are called
 * on their classes, with no backend, store or clock, so the cases share no state and can run in
 * any order.
 */
#include "cloud/identity/IdentityBootPolicy.h"
#include "cloud/identity/IdentityConfig.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Identity;
using Policy = IdentityBootPolicy;

TEST(IdentityBootPolicy, PathFollowsStoredSessionAndMark) {
    EXPECT_EQ(Policy::Decide(true, true), Policy::EPath::RestoreCached);
    EXPECT_EQ(Policy::Decide(true, false), Policy::EPath::RestoreThenBind);
    // Without a stored session the mark makes no difference: both rows give the same path.
    EXPECT_EQ(Policy::Decide(false, true), Policy::EPath::TempThenResolve);
    EXPECT_EQ(Policy::Decide(false, false), Policy::EPath::TempThenResolve);
}

TEST(IdentityBootPolicy, OnlyARejectedSessionTokenIsDiscarded) {
    EXPECT_EQ(Policy::OnSignInFailed(10007), Policy::EFailureAction::DiscardAndResolve);
    EXPECT_EQ(Policy::OnSignInFailed(10002), Policy::EFailureAction::Retry);
    EXPECT_EQ(Policy::OnSignInFailed(1), Policy::EFailureAction::Retry);
}

TEST(IdentityBootPolicy, ScriptOutcomeTable) {
    using O = Policy::EResolveOutcome;
    struct Case {
        bool linked, tokens;
        const char* now;
        const char* returned;
        O outcome;
    };
    // An empty returned id is an error whatever the flags. The id already in use ("a") keeps the
    // session if either flag is set. A different id ("b") needs tokens to swap to, so being linked
    // alone gives an error there.
    const Case cases[] = {
        {true, true, "a", "", O::Error},          {false, false, "a", "", O::Error},
        {true, false, "a", "a", O::KeepSession},  {true, true, "a", "a", O::KeepSession},
        {true, true, "a", "b", O::SwapToReturned}, {true, false, "a", "b", O::Error},
        {false, false, "a", "a", O::Error},       {false, false, "a", "b", O::Error},
        {false, true, "a", "a", O::KeepSession},  {false, true, "a", "b", O::SwapToReturned},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Policy::OnScriptResult(c.linked, c.tokens, c.now, c.returned), c.outcome)
            << "linked=" << c.linked << " tokens=" << c.tokens << " returned=" << c.returned;
}

TEST(IdentityBootPolicy, BackoffDoublesToFourSecondsAndIsCutToTheBudget) {
    EXPECT_EQ(Policy::NextBackoffMs(1, 30000), 1000);
    EXPECT_EQ(Policy::NextBackoffMs(2, 30000), 2000);
    EXPECT_EQ(Policy::NextBackoffMs(3, 30000), 4000);
    EXPECT_EQ(Policy::NextBackoffMs(4, 30000), 4000);
    // The third wait would be 4000 ms, but only 1500 ms of budget remain, so the smaller number
    // wins. A spent budget gives 0.
    EXPECT_EQ(Policy::NextBackoffMs(3, 1500), 1500);
    EXPECT_EQ(Policy::NextBackoffMs(1, 0), 0);
}

TEST(IdentityBootPolicy, CanonicalDeviceId) {
    // Outer blanks and the newline are trimmed and upper case is lowered before the shape is
    // checked, so these 32 hex digits pass through without hashing.
    EXPECT_EQ(Policy::CanonicalDeviceId("  0123456789ABCDEF0123456789abcdef \n"), "0123456789abcdef0123456789abcdef");
    // Anything else is hashed, so what reaches the backend always has the id's shape.
    EXPECT_EQ(Policy::CanonicalDeviceId(" abc "), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Policy::CanonicalDeviceId("0123456789abcdef0123456789abcdeg"), "834c71829565ed763cc46bfdc05b89c3")
        << "one digit short of hex is no id";
    // An input that is blank after trimming gives no id at all, not the hash of an empty text, so
    // callers have to handle the absent value.
    EXPECT_EQ(Policy::CanonicalDeviceId("   "), std::nullopt);
    EXPECT_EQ(Policy::CanonicalDeviceId(""), std::nullopt);
}

TEST(IdentityBootPolicy, DeviceReferencesAndMarks) {
    const std::string id = "0123456789abcdef0123456789abcdef";
    std::string ns, parsed;
    // The prefix is matched after trimming and lowering. Both output strings are reused by the
    // calls below.
    EXPECT_TRUE(Policy::TryParseDeviceRef(" IOSKC1:" + id + " ", ns, parsed));
    EXPECT_EQ(ns, "ioskc1");
    EXPECT_EQ(parsed, id);
    // A bare id without a prefix counts as ssaid1, which also replaces the ioskc1 left in ns by
    // the call above.
    EXPECT_TRUE(Policy::TryParseDeviceRef(id, ns, parsed));
    EXPECT_EQ(ns, "ssaid1");
    EXPECT_FALSE(Policy::TryParseDeviceRef("other:" + id, ns, parsed));
    EXPECT_FALSE(Policy::TryParseDeviceRef("ssaid1:1234", ns, parsed));
    EXPECT_FALSE(Policy::TryParseDeviceRef("  ", ns, parsed));

    // A mark carries its namespace except for ssaid1, where the id stands alone. The environment
    // follows after a bar.
    EXPECT_EQ(Policy::MarkFor("ssaid1", id, "production"), id + "|production");
    EXPECT_EQ(Policy::MarkFor("ioskc1", id, "dev"), "ioskc1:" + id + "|dev");
    EXPECT_EQ(Policy::LinkTokenFor(false, "tok"), "tok");
    EXPECT_EQ(Policy::LinkTokenFor(true, "tok"), std::nullopt);
    EXPECT_EQ(Policy::LinkTokenFor(false, ""), std::nullopt);
}

TEST(IdentityBootPolicy, OnlyScriptVersionTenKnowsOtherNamespaces) {
    EXPECT_TRUE(Policy::ScriptSupports("ssaid1", 1));
    EXPECT_FALSE(Policy::ScriptSupports("ioskc1", 9));
    EXPECT_TRUE(Policy::ScriptSupports("ioskc1", 10));
}

TEST(IdentityConfig, OverrideWinsOnlyWhenItNamesAnEnvironment) {
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(false, false, ""), "production");
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(true, false, ""), "dev");
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(false, true, ""), "dev");
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(false, false, "dev"), "dev");
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(true, false, "production"), "production");
    // A name that is not accepted is ignored and the flags decide, so the first flag still gives
    // dev.
    EXPECT_EQ(IdentityConfig::ResolveEnvironment(true, false, "staging"), "dev");
}
