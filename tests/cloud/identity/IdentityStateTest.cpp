/*
 * Checks the identity state over an in-memory preferences store: how the platform's raw device id
 * becomes the canonical one, and which keys the setters write and remove. Tests that need a store
 * open their own, and the raw id comes in through a callback, so a test can change what the
 * platform reports.
 */
#include "cloud/identity/IdentityBootPolicy.h"
#include "cloud/identity/IdentityState.h"
#include "platform/prefs/SqlitePreferences.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Identity;

TEST(IdentityState, DeviceIdIsTheCanonicalPlatformId) {
    auto prefs = platform::prefs::SqlitePreferences::OpenInMemory();
    std::string raw = " 0123456789ABCDEF0123456789ABCDEF ";
    // The callback captures raw by reference. Changing raw further down therefore reaches the same
    // state object, which shows that the id is not fixed at construction.
    IdentityState state(*prefs, [&] { return raw; });
    EXPECT_EQ(state.deviceId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(state.idNamespace(), "ssaid1");
    EXPECT_EQ(state.externalId(), "ssaid1:0123456789abcdef0123456789abcdef");
    raw = "  ";
    EXPECT_EQ(state.deviceId(), std::nullopt);
    EXPECT_EQ(state.externalId(), std::nullopt);
}

TEST(IdentityState, MarkIsStoredCommittedAndCleared) {
    auto prefs = platform::prefs::SqlitePreferences::OpenInMemory();
    IdentityState state(*prefs, [] { return std::string(); });
    EXPECT_EQ(state.resolvedFor(), "");
    state.setResolvedFor("id|dev");
    // Read straight from the store, which pins the key name: under another name, marks already
    // stored would no longer be found.
    EXPECT_EQ(prefs->GetString("identity_resolved_for"), "id|dev");
    state.ClearMark();
    // Clearing removes the key and does not store an empty text. The getter could not show the
    // difference, since a missing mark also reads as "".
    EXPECT_FALSE(prefs->HasKey("identity_resolved_for"));
}

TEST(IdentityState, OverridesOfOtherPlatformsReadAsEmptyWhateverIsStored) {
    auto prefs = platform::prefs::SqlitePreferences::OpenInMemory();
    IdentityState state(*prefs, [] { return std::string("0123456789abcdef0123456789abcdef"); });
    state.setDeviceOverride("ioskc1:ffffffffffffffffffffffffffffffff");
    state.setEnvironmentOverride("dev");
    state.setViewOnly(true);
    // The store is checked first, so the empty getters below prove that reading ignores the
    // overrides and not that the writes were lost.
    EXPECT_TRUE(prefs->HasKey("identity_device_override"));
    EXPECT_EQ(prefs->GetInt("identity_view_only"), 1);
    EXPECT_FALSE(state.hasDeviceOverride());
    EXPECT_FALSE(state.viewOnly());
    EXPECT_EQ(state.environmentOverride(), "");
    EXPECT_EQ(state.deviceId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(state.idNamespace(), "ssaid1");
    state.setDeviceOverride("");
    EXPECT_FALSE(prefs->HasKey("identity_device_override"));
}

TEST(IdentityState, NewRandomDeviceIdsAreValidAndDistinct) {
    const std::string a = IdentityState::NewRandomDeviceId();
    EXPECT_TRUE(IdentityBootPolicy::IsValidDeviceId(a));
    // Being equal to its own canonical form means that a new id is already trimmed, in lower case
    // and in no need of hashing.
    EXPECT_EQ(a, IdentityBootPolicy::CanonicalDeviceId(a));
    EXPECT_NE(a, IdentityState::NewRandomDeviceId());
}
