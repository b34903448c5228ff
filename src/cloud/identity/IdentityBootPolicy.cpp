/*
 * Makes the sign-in decisions from its arguments alone, without stored state or backend calls. An
 * attempt uses them in order: Decide picks the path, OnSignInFailed sorts a failed sign-in,
 * LinkTokenFor and ScriptSupports surround the script call, and OnScriptResult says what to do
 * with the session. The device-id functions share one form, 32 hex digits in lower case, on which
 * the marks and overrides are built.
 */
#include "cloud/identity/IdentityBootPolicy.h"

#include "core/identity/IdentityBootPolicy.h"
#include "cloud/identity/IdentityConfig.h"
#include "platform/codec/Hasher.h"

#include <algorithm>
#include <cctype>

namespace Orchardy::Scripts::Core::Identity {

namespace {

std::string_view Trim(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char can hold.
    const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

// The mark counts only when there is a session to restore. Without one, even a matching mark leads
// to a new player and the script.
IdentityBootPolicy::EPath IdentityBootPolicy::Decide(bool sessionTokenExists, bool markMatches) {
    if (!sessionTokenExists) return EPath::TempThenResolve;
    return markMatches ? EPath::RestoreCached : EPath::RestoreThenBind;
}

std::string_view IdentityBootPolicy::NameOf(EPath path) {
    switch (path) {
    case EPath::RestoreCached: return "RestoreCached";
    case EPath::RestoreThenBind: return "RestoreThenBind";
    case EPath::TempThenResolve: return "TempThenResolve";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Unknown";
}

std::optional<std::string> IdentityBootPolicy::LinkTokenFor(bool overrideArmed, std::string_view accessToken) {
    if (overrideArmed || accessToken.empty()) return std::nullopt;
    return std::string(accessToken);
}

IdentityBootPolicy::EFailureAction IdentityBootPolicy::OnSignInFailed(int errorCode) {
    return errorCode == INVALID_SESSION_TOKEN ? EFailureAction::DiscardAndResolve : EFailureAction::Retry;
}

// Linked with the same player keeps the session even without tokens. Otherwise tokens are
// required: the same player then keeps the session and a different one is swapped in. Linked to
// "B" while playing as "A" gives SwapToReturned with tokens and Error without.
IdentityBootPolicy::EResolveOutcome IdentityBootPolicy::OnScriptResult(bool linked, bool hasTokens,
                                                                       std::string_view playerIdNow,
                                                                       std::string_view playerIdReturned) {
    // An empty id must be caught first, or it would equal an empty current id and pass as the same
    // player.
    if (playerIdReturned.empty()) return EResolveOutcome::Error;
    const bool same = playerIdReturned == playerIdNow;
    if (linked && same) return EResolveOutcome::KeepSession;
    if (!hasTokens) return EResolveOutcome::Error;
    return same ? EResolveOutcome::KeepSession : EResolveOutcome::SwapToReturned;
}

long long IdentityBootPolicy::NextBackoffMs(int attempt, long long remainingMs) {
    if (remainingMs < 1) return 0;
    // Attempts are counted from 1. Attempt 3 wants 4000 ms, but with 2500 ms left it gets 2500.
    const long long wanted = attempt < 2 ? 1000 : attempt == 2 ? 2000 : 4000;
    return std::min(remainingMs, wanted);
}

std::optional<std::string> IdentityBootPolicy::CanonicalDeviceId(std::string_view raw) {
    const std::string_view trimmed = Trim(raw);
    if (trimmed.empty()) return std::nullopt;
    if (IsValidDeviceId(trimmed)) return Lower(trimmed);
    // An MD5 in hex has 32 digits, so the result passes IsValidDeviceId as well. The trimmed text
    // is hashed with its case unchanged, so "AB-1" and "ab-1" give different ids.
    return platform::codec::Hasher::Md5Hex(trimmed);
}

bool IdentityBootPolicy::IsValidDeviceId(std::string_view deviceId) {
    if (deviceId.size() != 32) return false;
    return std::all_of(deviceId.begin(), deviceId.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string IdentityBootPolicy::MarkFor(std::string_view ns, std::string_view deviceId, std::string_view environment) {
    return MarkFor(OverrideValueFor(ns, deviceId), environment);
}

// Holding both parts makes a mark written for "dev" fail to match in "production" on the same
// device.
std::string IdentityBootPolicy::MarkFor(std::string_view deviceId, std::string_view environment) {
    return std::string(deviceId) + "|" + std::string(environment);
}

bool IdentityBootPolicy::ScriptSupports(std::string_view ns, int scriptVersion) {
    return ns == IdentityConfig::NS_SSAID1 || scriptVersion >= IdentityConfig::SCRIPT_VERSION_WITH_NAMESPACES;
}

std::string_view IdentityBootPolicy::NamespaceFor(bool isIosDevice) {
    return isIosDevice ? IdentityConfig::NS_IOSKC1 : IdentityConfig::NS_SSAID1;
}

bool IdentityBootPolicy::IsKnownNamespace(std::string_view ns) {
    return ns == IdentityConfig::NS_SSAID1 || ns == IdentityConfig::NS_IOSKC1;
}

std::string IdentityBootPolicy::ExternalIdFor(std::string_view ns, std::string_view deviceId) {
    return Cloud::IdentityBootPolicy::ExternalIdFor(ns, deviceId);
}

// Case and outer blanks are ignored. The outputs are written only on success, so a caller's
// strings stay unchanged when the text is refused.
bool IdentityBootPolicy::TryParseDeviceRef(std::string_view raw, std::string& ns, std::string& deviceId) {
    const std::string text = Lower(Trim(raw));
    if (text.empty()) return false;
    const size_t colon = text.find(':');
    std::string parsedNs = colon == std::string::npos ? std::string(IdentityConfig::NS_SSAID1) : text.substr(0, colon);
    // The split is at the first colon. A second one stays in the id, which then fails because a
    // colon is not a hex digit.
    std::string parsedId = colon == std::string::npos ? text : text.substr(colon + 1);
    if (!IsKnownNamespace(parsedNs) || !IsValidDeviceId(parsedId)) return false;
    ns = std::move(parsedNs);
    deviceId = std::move(parsedId);
    return true;
}

// A bare id is enough for "ssaid1" because TryParseDeviceRef assumes that namespace when there is
// no colon.
std::string IdentityBootPolicy::OverrideValueFor(std::string_view ns, std::string_view deviceId) {
    if (ns == IdentityConfig::NS_SSAID1) return std::string(deviceId);
    return ExternalIdFor(ns, deviceId);
}

} // namespace Orchardy::Scripts::Core::Identity
