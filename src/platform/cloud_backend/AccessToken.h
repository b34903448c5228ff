#pragma once
#include "platform/cloud_backend/CloudOutcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::cloud {

// What an access token says: whose it is, of which session and environment,
// when it was issued ("iat", the server's clock, which the game anchors its
// own clock to) and until when it is good ("exp"), both in Unix seconds.
struct AccessClaims {
    std::string playerId;
    std::string sessionId;
    std::string environment;
    int64_t issuedAt = 0;
    int64_t expiresAt = 0;
};

// Access tokens are compact JWTs: Base64url header "." payload "." signature,
// the signature an HMAC-SHA256 of the first two parts under the server key.
class AccessToken {
public:
    static std::string Sign(const AccessClaims& claims, std::string_view key);

    // Checks the form, that the header names HS256, the signature (in
    // constant time) and that `nowSeconds` is before the expiry. Errors carry
    // kInvalidAccessToken or kAccessTokenExpired.
    static CloudOutcome<AccessClaims> Verify(std::string_view token, std::string_view key, int64_t nowSeconds);

    // The claims without checking the signature, for the client, which holds
    // no key: it only learns its player id and the times from them.
    static std::optional<AccessClaims> ReadUnverified(std::string_view token);
};

} // namespace platform::cloud
