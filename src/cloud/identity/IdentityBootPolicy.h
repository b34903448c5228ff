#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Identity {

// The boot identity's pure decisions: which path a sign-in takes, what a
// failed sign-in or a script answer leads to, back-off, device-id rules and
// the mark that names the device and environment a session was resolved for.
class IdentityBootPolicy {
public:
    enum class EPath { RestoreCached = 0, RestoreThenBind = 1, TempThenResolve = 2 };
    enum class EFailureAction { DiscardAndResolve = 0, Retry = 1 };
    enum class EResolveOutcome { KeepSession = 0, SwapToReturned = 1, Error = 2 };

    static constexpr int INVALID_SESSION_TOKEN = 10007;

    static EPath Decide(bool sessionTokenExists, bool markMatches);
    static std::string_view NameOf(EPath path);
    // None when an override is armed or there is no token.
    static std::optional<std::string> LinkTokenFor(bool overrideArmed, std::string_view accessToken);
    static EFailureAction OnSignInFailed(int errorCode);
    static EResolveOutcome OnScriptResult(bool linked, bool hasTokens, std::string_view playerIdNow,
                                          std::string_view playerIdReturned);
    static long long NextBackoffMs(int attempt, long long remainingMs);

    // None for blank input; a valid id in lower case; anything else as its MD5 hex.
    static std::optional<std::string> CanonicalDeviceId(std::string_view raw);
    static bool IsValidDeviceId(std::string_view deviceId);

    static std::string MarkFor(std::string_view ns, std::string_view deviceId, std::string_view environment);
    static std::string MarkFor(std::string_view deviceId, std::string_view environment);
    static bool ScriptSupports(std::string_view ns, int scriptVersion);
    static std::string_view NamespaceFor(bool isIosDevice);
    static bool IsKnownNamespace(std::string_view ns);
    static std::string ExternalIdFor(std::string_view ns, std::string_view deviceId);
    // "<ns>:<id>" or a bare id (namespace "ssaid1"); both parts must be valid.
    static bool TryParseDeviceRef(std::string_view raw, std::string& ns, std::string& deviceId);
    static std::string OverrideValueFor(std::string_view ns, std::string_view deviceId);
};

} // namespace Orchardy::Scripts::Core::Identity
