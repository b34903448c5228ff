/*
 * Answers which device this is and remembers which device and environment the session was resolved
 * for, backed by the preferences. A readable override replaces both the id and the namespace of
 * the platform; TryReadOverride decides this for each getter, so the two are replaced together.
 * Values are read from the preferences when asked for, and string setters go through Write, which
 * commits at once.
 */
#include "cloud/identity/IdentityState.h"

#include "cloud/identity/IdentityBootPolicy.h"
#include "cloud/identity/IdentityConfig.h"
#include "platform/cloud_backend/SecureRandom.h"
#include "platform/core/Log.h"
#include "platform/prefs/IPreferences.h"

namespace Orchardy::Scripts::Core::Identity {

IdentityState::IdentityState(platform::prefs::IPreferences& prefs, std::function<std::string()> rawDeviceId)
    : prefs_(prefs), rawDeviceId_(std::move(rawDeviceId)) {}

std::optional<std::string> IdentityState::deviceId() const {
    std::string ns, id;
    if (TryReadOverride(ns, id)) return id;
    // A missing source function counts as blank input, for which CanonicalDeviceId gives none.
    auto canonical = IdentityBootPolicy::CanonicalDeviceId(rawDeviceId_ ? rawDeviceId_() : std::string());
    // Whoever holds the id may claim the device's player: keep it out of every log line.
    if (canonical) platform::Log::AddSecret(*canonical);
    return canonical;
}

std::string IdentityState::idNamespace() const {
    std::string ns, id;
    if (TryReadOverride(ns, id)) return ns;
    return platformNamespace();
}

bool IdentityState::hasDeviceOverride() const {
    std::string ns, id;
    return TryReadOverride(ns, id);
}

bool IdentityState::viewOnly() const { return false; }

std::string IdentityState::resolvedFor() const { return prefs_.GetString(IdentityConfig::RESOLVED_FOR_KEY); }

void IdentityState::setResolvedFor(const std::string& mark) { Write(IdentityConfig::RESOLVED_FOR_KEY, mark); }

void IdentityState::ClearMark() { Write(IdentityConfig::RESOLVED_FOR_KEY, {}); }

std::string IdentityState::platformNamespace() const { return std::string(IdentityBootPolicy::NamespaceFor(isIosDevice)); }

// None when there is no device id; otherwise the id is joined with the namespace that the same
// override rule selects.
std::optional<std::string> IdentityState::externalId() const {
    const auto id = deviceId();
    if (!id) return std::nullopt;
    return IdentityBootPolicy::ExternalIdFor(idNamespace(), *id);
}

void IdentityState::setDeviceOverride(const std::string& value) { Write(IdentityConfig::DEVICE_OVERRIDE_KEY, value); }

void IdentityState::setEnvironmentOverride(const std::string& value) {
    Write(IdentityConfig::ENVIRONMENT_OVERRIDE_KEY, value);
}

void IdentityState::setViewOnly(bool value) {
    prefs_.SetInt(IdentityConfig::VIEW_ONLY_KEY, value ? 1 : 0);
    prefs_.Commit();
    viewOnlyThisSession.reset();
}

// An override that does not parse counts as absent here, so the getters fall back to the
// platform's own values.
bool IdentityState::TryReadOverride(std::string& ns, std::string& id) const {
    const std::string value = deviceOverride();
    if (value.empty()) return false;
    return IdentityBootPolicy::TryParseDeviceRef(value, ns, id);
}

// Removes only a value that is present but does not parse, blank text included; a readable
// override stays.
void IdentityState::ClearUnreadableOverride() {
    const std::string value = deviceOverride();
    std::string ns, id;
    if (value.empty() || IdentityBootPolicy::TryParseDeviceRef(value, ns, id)) return;
    const size_t colon = value.find(':');
    // Only the length and the colon's position are logged, as the value itself may contain a
    // device id. Without a colon the position is -1.
    platform::Log::Warning("[IdentityState] device override unreadable ({} chars, colon at {}), cleared", value.size(),
                           colon == std::string::npos ? -1 : static_cast<long long>(colon));
    prefs_.DeleteKey(IdentityConfig::DEVICE_OVERRIDE_KEY);
    prefs_.Commit();
}

std::string IdentityState::NewRandomDeviceId() { return platform::cloud::SecureRandom::Hex(16); }

// An empty value deletes the key, which is how ClearMark works and how a setter given an empty
// string removes its override.
void IdentityState::Write(std::string_view key, const std::string& value) {
    if (value.empty()) prefs_.DeleteKey(key);
    else prefs_.SetString(key, value);
    prefs_.Commit();
}

} // namespace Orchardy::Scripts::Core::Identity
